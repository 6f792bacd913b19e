#include <gtest/gtest.h>

#include <cstdio>  // jpeglib.h needs FILE
#include <cstdlib>
#include <jpeglib.h>

#include "runtime/assets/Png.h"
#include "runtime/display/BitmapView.h"
#include "runtime/render/Image.h"
#include "runtime/render/PixmapOps.h"
#include "runtime/render/Renderer.h"

namespace {

using namespace runtime::render;
using runtime::display::Pixmap;

// A 4 x 3 picture with chosen alphas: 0x10 at (0,0), 0x20 at (2,1), 0xFF at (3,2).
std::shared_ptr<Pixmap> sparse() {
  auto p = createPixmap(4, 3);
  std::vector<std::uint32_t> px = p->pixels();
  px[0] = 0x10101010;
  px[1 * 4 + 2] = 0x20202020;
  px[2 * 4 + 3] = 0xFFFF0000;
  p->setPixels(px);
  return p;
}

TEST(PixmapOps, CreateFillsWithPremultipliedColour) {
  auto p = createPixmap(3, 2, 0x80FF0000);
  ASSERT_TRUE(p->decoded());
  EXPECT_EQ(p->pixels()[5], 0x80800000u);
  EXPECT_EQ(p->alphaAt(2, 1), 0x80);
  EXPECT_EQ(p->alphaAt(3, 1), 0);  // outside
  EXPECT_EQ((rgbaAt(*p, 1, 1)), (Rgba{255, 0, 0, 128}));
}

TEST(PixmapOps, ThresholdAndBounds) {
  struct Case {
    std::uint8_t limit;
    std::optional<PixelRect> bounds;
  };
  const Case cases[] = {
      {0, PixelRect{0, 0, 4, 3}},     // nothing cleared
      {0x20, PixelRect{2, 1, 2, 2}},  // 0x10 goes, 0x20 stays (below only)
      {0x21, PixelRect{3, 2, 1, 1}},
      {0xFF, PixelRect{3, 2, 1, 1}},  // 0xFF itself is not below 0xFF
  };
  for (const Case& c : cases) {
    auto p = sparse();
    thresholdAlphaBelow(*p, c.limit);
    EXPECT_EQ(opaqueBounds(*p), c.bounds) << int(c.limit);
  }
  auto p = sparse();
  thresholdAlphaBelow(*p, 0x20);
  EXPECT_EQ(p->pixels()[0], 0u) << "all four channels cleared";
  auto empty = createPixmap(3, 3);
  EXPECT_FALSE(opaqueBounds(*empty));
}

TEST(PixmapOps, CropOfAnEmptyPictureIsOneTransparentPixelAtOrigin) {
  auto faint = createPixmap(10, 8, 0x1FFFFFFF);
  thresholdAlphaBelow(*faint, 0x20);
  const Cropped c = cropToOpaque(*faint);
  EXPECT_EQ(c.pixmap->width(), 1);
  EXPECT_EQ(c.pixmap->height(), 1);
  EXPECT_EQ(c.rect, (PixelRect{0, 0, 1, 1}));
  EXPECT_EQ(c.pixmap->alphaAt(0, 0), 0);
}

TEST(PixmapOps, CropAndCopyRectKeepThePixels) {
  auto p = sparse();
  const Cropped c = cropToOpaque(*p);
  EXPECT_EQ(c.rect, (PixelRect{0, 0, 4, 3}));
  auto part = copyRect(*p, {2, 1, 3, 3});  // runs past the right and bottom edge
  EXPECT_EQ(part->width(), 3);
  EXPECT_EQ(part->pixels()[0], 0x20202020u);
  EXPECT_EQ(part->pixels()[1 * 3 + 1], 0xFFFF0000u);
  EXPECT_EQ(part->pixels()[2], 0u);
  auto copy = copyPixmap(*p);
  EXPECT_EQ(copy->pixels(), p->pixels());
  EXPECT_NE(copy.get(), p.get());
}

TEST(PixmapOps, AReleasedPixmapShowsEmpty) {
  auto p = createPixmap(5, 5, 0xFF00FF00);
  auto view = std::make_shared<runtime::display::BitmapView>(p);
  p->release();
  EXPECT_FALSE(opaqueBounds(*p));
  auto target = createPixmap(5, 5);
  Renderer().draw(*view, *target, {}, Quality::High);
  EXPECT_FALSE(opaqueBounds(*target));
}

TEST(ImageDecode, PngAndGifDecodeBadBytesAndHugeSizesDoNot) {
  auto png = runtime::assets::encodeSolidPng(3, 2, 0xFF102030);
  auto decoded = decodeImage(png.data(), png.size());
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 3);
  EXPECT_EQ(decoded->height, 2);
  EXPECT_EQ(decoded->pixels[4], 0xFF102030u);

  // A 1 x 1 GIF whose one pixel is transparent.
  const std::vector<std::uint8_t> gif = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00,
                                         0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04, 0x01, 0x00,
                                         0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00,
                                         0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
  auto g = decodeImage(gif.data(), gif.size());
  ASSERT_TRUE(g);
  EXPECT_EQ(g->width, 1);
  EXPECT_EQ(g->pixels[0] >> 24, 0u);

  std::vector<std::uint8_t> truncated(png.begin(), png.begin() + 40);
  EXPECT_FALSE(decodeImage(truncated.data(), truncated.size()));
  const std::vector<std::uint8_t> junk = {1, 2, 3, 4, 5};
  EXPECT_FALSE(decodeImage(junk.data(), junk.size()));
  EXPECT_FALSE(decodeImage(nullptr, 0));

  // A header declaring 9000 x 9000 is refused before any pixel is read.
  auto huge = png;
  huge[16] = 0, huge[17] = 0, huge[18] = 0x23, huge[19] = 0x28;
  huge[20] = 0, huge[21] = 0, huge[22] = 0x23, huge[23] = 0x28;
  EXPECT_FALSE(decodeImage(huge.data(), huge.size()));
}

// A Huffman table whose code counts add up to more than 256 symbols cannot
// be built; the file is refused.
TEST(ImageDecode, JpegWithAnOversizedHuffmanTableIsRefused) {
  std::vector<std::uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xC4};
  const std::size_t symbols = 16 * 17;
  const std::size_t length = 2 + 17 + symbols;
  jpeg.push_back(static_cast<std::uint8_t>(length >> 8));
  jpeg.push_back(static_cast<std::uint8_t>(length & 0xFF));
  jpeg.push_back(0x00);  // DC table 0
  for (int i = 0; i < 16; ++i) jpeg.push_back(17);
  for (std::size_t i = 0; i < symbols; ++i) jpeg.push_back(static_cast<std::uint8_t>(i));
  jpeg.push_back(0xFF);
  jpeg.push_back(0xD9);
  EXPECT_FALSE(decodeImage(jpeg.data(), jpeg.size()));
  // The decoder also takes fill bytes before the start marker, and a table
  // cut short by the end of the file.
  jpeg.insert(jpeg.begin(), {0xFF, 0xFF});
  EXPECT_FALSE(decodeImage(jpeg.data(), jpeg.size()));
  const std::vector<std::uint8_t> cutShort = {0xFF, 0xFF, 0xFF, 0xD8, 0xFF, 0xC4, 0x00, 0x56, 0x00, 0x00, 0x04, 0xFF, 0xFF};
  EXPECT_FALSE(decodeImage(cutShort.data(), cutShort.size()));
}

// A width x height JPEG of one colour, as a camera or an editor would write it.
std::vector<std::uint8_t> solidJpeg(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<std::uint8_t> row;
  for (int x = 0; x < width; ++x) row.insert(row.end(), {r, g, b});
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  std::vector<std::uint8_t> out(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

TEST(ImageDecode, JpegDecodesAndItsDeclaredSizeIsChecked) {
  const auto jpeg = solidJpeg(12, 5, 200, 40, 10);
  const auto decoded = decodeImage(jpeg.data(), jpeg.size());
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 12);
  EXPECT_EQ(decoded->height, 5);
  const std::uint32_t pixel = decoded->pixels[12 * 4 + 11];
  EXPECT_EQ(pixel >> 24, 0xFFu);
  EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xFF), 200, 4);
  EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 10, 4);

  std::vector<std::uint8_t> cut(jpeg.begin(), jpeg.end() - 6);  // part of the data and the end marker
  const auto half = decodeImage(cut.data(), cut.size());  // the missing rest shows grey, as in viewers
  ASSERT_TRUE(half);
  EXPECT_EQ(half->pixels.size(), 12U * 5);

  // 9000 x 9000 in the frame header: refused before any pixel memory.
  auto huge = jpeg;
  for (std::size_t i = 0; i + 8 < huge.size(); ++i) {
    if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
      huge[i + 5] = 0x23, huge[i + 6] = 0x28, huge[i + 7] = 0x23, huge[i + 8] = 0x28;
      break;
    }
  }
  EXPECT_FALSE(decodeImage(huge.data(), huge.size()));
}

TEST(ImageDecode, APictureThatDoesNotDecodeIsReleasedAndShowsEmpty) {
  auto bytes = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{9, 9, 9});
  Pixmap p(4, 4, bytes);
  EXPECT_FALSE(ensureDecoded(p));
  EXPECT_EQ(p.encoded(), nullptr);
  auto good = std::make_shared<const std::vector<std::uint8_t>>(runtime::assets::encodeSolidPng(4, 4, 0xFFFFFFFF));
  Pixmap q(4, 4, good);
  EXPECT_TRUE(ensureDecoded(q));
  EXPECT_EQ(q.alphaAt(3, 3), 255);
  Pixmap wrongSize(5, 4, good);  // declared size differs from the bytes
  EXPECT_FALSE(ensureDecoded(wrongSize));
}

}  // namespace

/*
 * Tells a picture's format from its first bytes, hands the data to the matching decoder and moves
 * the decoded pixels into a pixmap. A picture is decoded either at once through pixmapFromImage or
 * later through ensureDecoded; both go through decodeImage, whose nullopt becomes a null handle in
 * the first case and a released pixmap in the second.
 */
#include "runtime/render/Image.h"

#include <cstring>

#include "runtime/Log.h"
#include "runtime/render/ImageDecoders.h"

namespace runtime::render {

// The side limits are tested first, which keeps the product small: 4000 x 4000 just fits, while
// 8192 x 8192 passes the sides and fails on the pixel count.
bool imageSizeFits(long long width, long long height) {
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height <= kMaxImagePixels;
}

// Adding 127 rounds to nearest: 201 at alpha 128 gives 25855 / 255 = 101, where plain truncation
// would give 100.
std::uint32_t premultipliedPixel(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  const auto pm = [a](std::uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (pm(r) << 16) | (pm(g) << 8) | pm(b);
}

std::optional<DecodedImage> decodeImage(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr || size < 4) return std::nullopt;
  static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size >= sizeof kPng && std::memcmp(data, kPng, sizeof kPng) == 0) return decodePng(data, size);
  if (data[0] == 0xFF && data[1] == 0xD8) return decodeJpeg(data, size);
  if (std::memcmp(data, "GIF8", 4) == 0) return decodeGif(data, size);
  return std::nullopt;
}

display::PixmapHandle pixmapFromImage(const std::vector<std::uint8_t>& bytes) {
  auto image = decodeImage(bytes.data(), bytes.size());
  if (!image) return nullptr;
  auto pixmap = std::make_shared<display::Pixmap>(image->width, image->height);
  pixmap->setPixels(std::move(image->pixels));
  return pixmap;
}

bool ensureDecoded(display::Pixmap& pixmap) {
  if (pixmap.decoded()) return true;
  const auto& encoded = pixmap.encoded();
  if (!encoded) return false;
  auto image = decodeImage(encoded->data(), encoded->size());
  if (image && image->width == pixmap.width() && image->height == pixmap.height()) {
    pixmap.setPixels(std::move(image->pixels));
    return pixmap.decoded();
  }
  runtime::trace(LogLevel::Warn, "render: a picture does not decode; it shows empty");
  pixmap.release();
  return false;
}

}  // namespace runtime::render

#include "runtime/render/Image.h"

#include "runtime/Log.h"

#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_GIF
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 8192
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace runtime::render {

namespace {

// Where a JPEG's data begins after its start-of-image marker, or 0 for no
// JPEG. Like the decoder, this accepts fill bytes (0xFF) before the marker.
std::size_t jpegBodyStart(const std::uint8_t* data, std::size_t size) {
  if (size < 2 || data[0] != 0xFF) return 0;
  std::size_t i = 1;
  while (i < size && data[i] == 0xFF) ++i;
  return i < size && data[i] == 0xD8 ? i + 1 : 0;
}

// The system's stb builds a Huffman table without checking that its 16 code
// counts add up to at most 256, and writes past the table when they do. Every
// table of every DHT segment is checked here first; a file that fails is not
// handed to the decoder.
bool jpegHuffmanTablesFit(const std::uint8_t* data, std::size_t size, std::size_t bodyStart) {
  std::size_t i = bodyStart;
  while (i + 1 < size) {
    if (data[i] != 0xFF) {  // entropy-coded data between markers
      ++i;
      continue;
    }
    const std::uint8_t marker = data[i + 1];
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    if (marker == 0x00 || marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7)) {
      i += 2;  // stuffed byte, TEM, SOI, restart: no length follows
      continue;
    }
    if (marker == 0xD9) return true;  // end of image
    if (i + 4 > size) return true;    // cut short: the decoder reports it
    const std::size_t length = (std::size_t{data[i + 2]} << 8) | data[i + 3];
    if (length < 2) return false;
    const std::size_t end = std::min(size, i + 2 + length);
    if (marker == 0xC4) {
      for (std::size_t p = i + 4; p < end;) {
        if (p + 17 > end) return false;
        std::size_t symbols = 0;
        for (std::size_t k = 1; k <= 16; ++k) symbols += data[p + k];
        if (symbols > 256) return false;
        p += 17 + symbols;
      }
    }
    i += 2 + length;
  }
  return true;
}

}  // namespace

std::optional<DecodedImage> decodeImage(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr || size == 0 || size > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
  if (const std::size_t body = jpegBodyStart(data, size); body != 0 && !jpegHuffmanTablesFit(data, size, body))
    return std::nullopt;
  const int length = static_cast<int>(size);
  int w = 0, h = 0, channels = 0;
  // Check the declared size before any pixel memory is taken.
  if (stbi_info_from_memory(data, length, &w, &h, &channels) == 0) return std::nullopt;
  if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide ||
      static_cast<long long>(w) * h > kMaxImagePixels) {
    return std::nullopt;
  }
  std::unique_ptr<stbi_uc, void (*)(void*)> rgba(stbi_load_from_memory(data, length, &w, &h, &channels, 4),
                                                 stbi_image_free);
  if (!rgba || w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) return std::nullopt;
  DecodedImage out;
  out.width = w;
  out.height = h;
  const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  out.pixels.resize(count);
  const stbi_uc* p = rgba.get();
  for (std::size_t i = 0; i < count; ++i, p += 4) {
    const std::uint32_t a = p[3];
    const auto pm = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    out.pixels[i] = (a << 24) | (pm(p[0]) << 16) | (pm(p[1]) << 8) | pm(p[2]);
  }
  return out;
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

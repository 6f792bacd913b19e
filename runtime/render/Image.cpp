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

#include <climits>
#include <memory>

namespace runtime::render {

std::optional<DecodedImage> decodeImage(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr || size == 0 || size > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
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

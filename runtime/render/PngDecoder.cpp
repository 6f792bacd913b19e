// PNG through libpng's simplified reader, which reports errors by return
// value (its long jumps stay inside the library).
#include <png.h>

#include <cstring>
#include <vector>

#include "runtime/render/ImageDecoders.h"

namespace runtime::render {

std::optional<DecodedImage> decodePng(const std::uint8_t* data, std::size_t size) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, data, size) == 0) return std::nullopt;
  // The header is read; no pixel memory yet.
  if (!imageSizeFits(image.width, image.height)) {
    png_image_free(&image);
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return std::nullopt;
  }
  DecodedImage out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  const std::uint8_t* p = rgba.data();
  for (std::uint32_t& pixel : out.pixels) {
    pixel = premultipliedPixel(p[0], p[1], p[2], p[3]);
    p += 4;
  }
  return out;
}

}  // namespace runtime::render

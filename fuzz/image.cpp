// Image decoding on arbitrary bytes: PNG, JPEG or GIF, bounded in size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "runtime/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto image = runtime::render::decodeImage(data, size);
  // An empty result means the bytes were refused, which counts as a pass.
  if (image) {
    if (image->width <= 0 || image->height <= 0 || image->width > runtime::render::kMaxImageSide ||
        image->height > runtime::render::kMaxImageSide ||
        image->pixels.size() != static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height))
      std::abort();
    // Alpha is the top byte and bounds the colours: 0x80FF0000 has 255 over 128 and aborts. Only
    // the byte just below alpha is compared.
    for (std::uint32_t p : image->pixels)
      if (((p >> 16) & 0xFF) > (p >> 24)) std::abort();  // premultiplied
  }
  return 0;
}

#pragma once
// Decoding of PNG, JPEG and GIF bytes (first frame) into pixmap pixels. The
// bytes come from outside: sizes are bounded and bad data gives nullopt.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/display/Pixmap.h"

namespace runtime::render {

inline constexpr int kMaxImageSide = 8192;
inline constexpr long long kMaxImagePixels = 16'000'000;

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // premultiplied 0xAARRGGBB, as Pixmap holds them
};

std::optional<DecodedImage> decodeImage(const std::uint8_t* data, std::size_t size);

// A pixmap made from encoded bytes, or null when they do not decode.
display::PixmapHandle pixmapFromImage(const std::vector<std::uint8_t>& bytes);

// Decodes a pixmap's encoded bytes when its pixels are still missing. A
// picture that does not decode (or not to its declared size) is released, so
// it shows empty and is not tried again.
bool ensureDecoded(display::Pixmap& pixmap);

}  // namespace runtime::render

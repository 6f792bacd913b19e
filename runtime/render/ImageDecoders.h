#pragma once
// The three decoders behind decodeImage, one library each (libpng, libjpeg-turbo,
// giflib). Each reads the declared size first and takes no pixel memory for a
// picture that imageSizeFits refuses; any fault in the data gives nullopt.
// The libraries' messages are kept quiet: a bad picture is the caller's to
// report.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "runtime/render/Image.h"

namespace runtime::render {

bool imageSizeFits(long long width, long long height);

// 0xAARRGGBB premultiplied from straight 8-bit channels.
std::uint32_t premultipliedPixel(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a);

std::optional<DecodedImage> decodePng(const std::uint8_t* data, std::size_t size);
std::optional<DecodedImage> decodeJpeg(const std::uint8_t* data, std::size_t size);
// The first frame, on its logical screen (transparent where the frame is not).
std::optional<DecodedImage> decodeGif(const std::uint8_t* data, std::size_t size);

}  // namespace runtime::render

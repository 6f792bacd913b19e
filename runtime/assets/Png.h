#pragma once
// The little of PNG the bundles need: reading the declared size, and writing
// simple pictures for placeholder art.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace runtime::assets {

struct PngSize {
  int width = 0;
  int height = 0;
};

// Size from the header chunk; nullopt when the bytes are not a PNG.
std::optional<PngSize> readPngSize(const std::vector<std::uint8_t>& bytes);

// A width x height picture filled with one 0xAARRGGBB colour (8-bit RGBA).
std::vector<std::uint8_t> encodeSolidPng(int width, int height, std::uint32_t argb);
// A picture whose every pixel comes from `pixel` (0xAARRGGBB).
std::vector<std::uint8_t> encodePng(int width, int height, const std::function<std::uint32_t(int x, int y)>& pixel);

}  // namespace runtime::assets

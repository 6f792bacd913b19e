#pragma once
// The filters applied to a rendered layer: premultiplied 0xAARRGGBB pixels,
// `width` per row.
#include <cstdint>

#include "runtime/display/Filters.h"

namespace runtime::render {

// How far a filter reaches beyond the pixels it starts from.
int filterMargin(const display::Filter& filter);

void applyFilter(const display::Filter& filter, std::uint32_t* pixels, int width, int height);

void applyColorMatrix(const display::ColorMatrixFilter& f, std::uint32_t* pixels, int width, int height);
void applyBlur(const display::BlurFilter& f, std::uint32_t* pixels, int width, int height);
void applyGlow(const display::GlowFilter& f, std::uint32_t* pixels, int width, int height);

}  // namespace runtime::render

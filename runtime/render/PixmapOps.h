#pragma once
// Pixel operations on pixmaps (premultiplied 0xAARRGGBB): what the bitmap
// cache and the picture helpers need. A released or undecoded pixmap reads
// as fully transparent.
#include <cstdint>
#include <optional>

#include "runtime/display/Pixmap.h"

namespace runtime::render {

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A new w x h pixmap filled with one colour given as straight 0xAARRGGBB
// (0 = fully transparent). Sides are clamped to 0..8192.
display::PixmapHandle createPixmap(int width, int height, std::uint32_t argb = 0);

// The pixels of any pixmap (transparent ones when it holds none).
std::vector<std::uint32_t> pixelsOf(const display::Pixmap& pixmap);

display::PixmapHandle copyPixmap(const display::Pixmap& source);

// Every pixel whose alpha is below `limit` becomes 0 (all four channels).
void thresholdAlphaBelow(display::Pixmap& pixmap, std::uint8_t limit);

// The smallest rectangle holding every pixel of non-zero alpha; nullopt when none.
std::optional<PixelRect> opaqueBounds(const display::Pixmap& pixmap);

// A new pixmap of the rectangle's size holding the source's pixels there
// (parts outside the source are transparent).
display::PixmapHandle copyRect(const display::Pixmap& source, PixelRect rect);

// The crop of a frame picture: the opaque bounds, or a transparent 1 x 1
// picture at (0, 0) when nothing is opaque.
struct Cropped {
  display::PixmapHandle pixmap;
  PixelRect rect;
};
Cropped cropToOpaque(const display::Pixmap& source);

// Straight (not premultiplied) channels of one pixel.
struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};
Rgba rgbaAt(const display::Pixmap& pixmap, int x, int y);
std::uint32_t premultiply(std::uint32_t straightArgb);
Rgba unpremultiply(std::uint32_t premultipliedArgb);

}  // namespace runtime::render

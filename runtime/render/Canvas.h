#pragma once
// A target to render into: a Cairo image of premultiplied 0xAARRGGBB pixels.
#include <cstdint>
#include <string>

#include "runtime/display/Pixmap.h"

using cairo_surface_t = struct _cairo_surface;

namespace runtime::render {

class Canvas {
 public:
  // Sides are clamped to 1..8192; the canvas starts fully transparent.
  Canvas(int width, int height);
  explicit Canvas(const display::Pixmap& start);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  cairo_surface_t* surface() const { return surface_; }

  void clear(std::uint32_t straightArgb = 0);
  std::uint32_t pixel(int x, int y) const;  // premultiplied; 0 outside
  const std::uint32_t* data() const;
  display::PixmapHandle toPixmap() const;
  // Writes a PNG file; false when it cannot be written.
  bool writePng(const std::string& path) const;

 private:
  int width_;
  int height_;
  cairo_surface_t* surface_;
};

}  // namespace runtime::render

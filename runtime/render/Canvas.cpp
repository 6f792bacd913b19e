/*
 * Owns one Cairo ARGB32 image and moves pixels between it, a Pixmap and a PNG file. Drawing comes
 * in through the surface it lends out or through clear. The pixel readers go through data, which
 * flushes Cairo's pending work first, so pixel and toPixmap see finished drawing.
 */
#include "runtime/render/Canvas.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

#include "runtime/render/PixmapOps.h"

namespace runtime::render {

Canvas::Canvas(int width, int height)
    : width_(std::clamp(width, 1, 8192)),
      height_(std::clamp(height, 1, 8192)),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_)) {}

Canvas::Canvas(const display::Pixmap& start) : Canvas(start.width(), start.height()) {
  // A pixmap that is not decoded, or whose size the clamp changed, leaves the canvas transparent:
  // one 9000 wide gives an empty canvas 8192 wide.
  if (!start.decoded() || start.width() != width_ || start.height() != height_) return;
  cairo_surface_flush(surface_);
  unsigned char* dst = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  for (int y = 0; y < height_; ++y)
    std::memcpy(dst + static_cast<std::ptrdiff_t>(y) * stride,
                start.pixels().data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_),
                static_cast<std::size_t>(width_) * 4);
  // Cairo must be told that its memory was written directly, or it may go on using a cached copy.
  cairo_surface_mark_dirty(surface_);
}

Canvas::~Canvas() { cairo_surface_destroy(surface_); }

void Canvas::clear(std::uint32_t argb) {
  cairo_t* cr = cairo_create(surface_);
  // SOURCE replaces what is there; the default operator would blend, so a transparent colour would
  // erase nothing. The colour goes in straight and Cairo premultiplies it: 0x80FF0000 is stored as
  // 0x80800000.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                        (argb >> 24) / 255.0);
  cairo_paint(cr);
  cairo_destroy(cr);
}

const std::uint32_t* Canvas::data() const {
  cairo_surface_flush(surface_);
  // ARGB32 rows are whole pixels with no padding at these widths.
  return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface_));
}

std::uint32_t Canvas::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const int stride = cairo_image_surface_get_stride(surface_) / 4;
  return data()[static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(x)];
}

display::PixmapHandle Canvas::toPixmap() const {
  auto pixmap = std::make_shared<display::Pixmap>(width_, height_);
  // The stride comes in bytes, so a quarter of it is the row length in pixels. Rows are copied one
  // by one to pack them at width_ pixels each.
  const int stride = cairo_image_surface_get_stride(surface_) / 4;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  const std::uint32_t* src = data();
  for (int y = 0; y < height_; ++y)
    std::copy_n(src + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride), width_,
                pixels.begin() + static_cast<std::ptrdiff_t>(y) * width_);
  pixmap->setPixels(std::move(pixels));
  return pixmap;
}

bool Canvas::writePng(const std::string& path) const {
  cairo_surface_flush(surface_);
  return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace runtime::render

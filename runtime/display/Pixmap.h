#pragma once
// A picture shared by every view that shows it. It starts as encoded bytes of
// a known size; the renderer decodes the pixels when it needs them.
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/display/Geometry.h"
#include "runtime/numbers.h"

namespace runtime::display {

class Pixmap {
 public:
  Pixmap(int width, int height, std::shared_ptr<const std::vector<std::uint8_t>> encoded = nullptr)
      : width_(width < 0 ? 0 : width), height_(height < 0 ? 0 : height), encoded_(std::move(encoded)) {}

  int width() const { return width_; }
  int height() const { return height_; }
  const std::shared_ptr<const std::vector<std::uint8_t>>& encoded() const { return encoded_; }

  // Premultiplied 0xAARRGGBB, row by row; empty until decoded.
  bool decoded() const { return !pixels_.empty(); }
  const std::vector<std::uint32_t>& pixels() const { return pixels_; }
  // Ignored unless it holds exactly width x height pixels.
  void setPixels(std::vector<std::uint32_t> pixels) {
    if (pixels.size() == static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) pixels_ = std::move(pixels);
  }
  // Frees the pixel memory (and the encoded bytes); the size stays.
  void release() {
    pixels_ = {};
    encoded_.reset();
  }

  // Alpha at a pixel; 0 outside the picture or while not decoded.
  std::uint8_t alphaAt(int x, int y) const {
    if (!decoded() || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return static_cast<std::uint8_t>(pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                             static_cast<std::size_t>(x)] >> 24);
  }
  // Whether the pixel under a point of the picture has at least `threshold` alpha.
  bool hitTest(Point p, std::uint8_t threshold) const {
    if (!decoded() || !(p.x >= 0 && p.y >= 0 && p.x < width_ && p.y < height_)) return false;
    return alphaAt(runtime::cutInt32(p.x), runtime::cutInt32(p.y)) >= threshold;
  }

 private:
  int width_;
  int height_;
  std::shared_ptr<const std::vector<std::uint8_t>> encoded_;
  std::vector<std::uint32_t> pixels_;
};

using PixmapHandle = std::shared_ptr<Pixmap>;

}  // namespace runtime::display

#pragma once
// Vector drawing of a shape or container: filled rectangles and rounded
// rectangles, each with its colour and alpha, and a rectangle with a rounded
// hole cut out of it (the hole is neither drawn nor hit). A fill of alpha 0 is drawn as
// nothing but still counts for bounds and for the pointer.
#include <cstdint>
#include <vector>

#include "runtime/RecyclingAllocator.h"
#include "runtime/display/Geometry.h"

namespace runtime::display {

class Graphics {
 public:
  struct Fill {
    Rect rect;
    double radiusX = 0;  // corner ellipse radii; 0 for a plain rectangle
    double radiusY = 0;
    std::uint32_t color = 0;  // 0xRRGGBB
    double alpha = 1;
    // A rounded rectangle left out of the fill (none when its size is 0).
    Rect hole{};
    double holeRadiusX = 0;
    double holeRadiusY = 0;
    bool hasHole() const { return hole.width > 0 && hole.height > 0; }
  };

  void clear() {
    fills_.clear();
    filling_ = false;
  }
  void beginFill(std::uint32_t color, double alpha = 1) {
    color_ = color & 0xFFFFFFu;
    alpha_ = alpha;
    filling_ = true;
  }
  void endFill() { filling_ = false; }
  // Shapes drawn outside beginFill/endFill are ignored, as there is no fill.
  void drawRect(double x, double y, double width, double height);
  // `ellipseWidth`/`ellipseHeight` are the corner ellipse's full size; a
  // negative height means the same as the width.
  void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                     double ellipseHeight = -1);

  // The rectangle less a rounded rectangle inside it (corner ellipse as for drawRoundRect).
  void drawRectWithRoundHole(const Rect& outer, const Rect& hole, double ellipseWidth, double ellipseHeight);

  // A list of one fill (a picture's measured box) takes a recycled block.
  using Fills = std::vector<Fill, RecyclingAllocator<Fill>>;
  const Fills& fills() const { return fills_; }
  bool empty() const { return fills_.empty(); }
  bool hit(Point local) const;
  void gatherBounds(const Matrix& toSpace, BoundsBuilder& out) const {
    for (const Fill& f : fills_) out.add(toSpace, f.rect);
  }

 private:
  Fills fills_;
  std::uint32_t color_ = 0;
  double alpha_ = 1;
  bool filling_ = false;
};

}  // namespace runtime::display

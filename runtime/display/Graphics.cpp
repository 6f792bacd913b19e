/*
 * Stores drawing calls as fills and answers whether a point lies on one of them. The draw methods
 * add a fill only while one is open and the numbers are finite, copying the current colour and
 * alpha into it. Rectangles are stored with sizes of zero or more, which the radius clamps and the
 * hit test rely on.
 */
#include "runtime/display/Graphics.h"

#include <algorithm>
#include <cmath>

namespace runtime::display {

namespace {
// A negative size extends left or up from the given corner: x 10 with width -4 becomes x 6 with
// width 4.
Rect normalised(double x, double y, double w, double h) {
  if (w < 0) {
    x += w;
    w = -w;
  }
  if (h < 0) {
    y += h;
    h = -h;
  }
  return {x, y, w, h};
}
bool finite(double a, double b, double c, double d) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}
}  // namespace

void Graphics::drawRect(double x, double y, double width, double height) {
  if (!filling_ || !finite(x, y, width, height)) return;
  fills_.push_back({normalised(x, y, width, height), 0, 0, color_, alpha_});
}

void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                             double ellipseHeight) {
  if (!filling_ || !finite(x, y, width, height) || !std::isfinite(ellipseWidth)) return;
  if (ellipseHeight < 0 || !std::isfinite(ellipseHeight)) ellipseHeight = ellipseWidth;
  const Rect r = normalised(x, y, width, height);
  // Half the ellipse, capped at half the side: an ellipse 40 wide on a rectangle 30 wide gives a
  // radius of 15.
  const double rx = std::clamp(std::abs(ellipseWidth) / 2, 0.0, r.width / 2);
  const double ry = std::clamp(std::abs(ellipseHeight) / 2, 0.0, r.height / 2);
  fills_.push_back({r, rx, ry, color_, alpha_});
}

void Graphics::drawRectWithRoundHole(const Rect& outer, const Rect& hole, double ellipseWidth,
                                     double ellipseHeight) {
  if (!filling_ || !finite(outer.x, outer.y, outer.width, outer.height) ||
      !finite(hole.x, hole.y, hole.width, hole.height) || !std::isfinite(ellipseWidth) ||
      !std::isfinite(ellipseHeight))
    return;
  Fill fill{normalised(outer.x, outer.y, outer.width, outer.height), 0, 0, color_, alpha_};
  fill.hole = normalised(hole.x, hole.y, hole.width, hole.height);
  fill.holeRadiusX = std::clamp(std::abs(ellipseWidth) / 2, 0.0, fill.hole.width / 2);
  fill.holeRadiusY = std::clamp(std::abs(ellipseHeight) / 2, 0.0, fill.hole.height / 2);
  fills_.push_back(fill);
}

namespace {
// Inside the rectangle; outside a corner's ellipse only in the corner squares.
bool inRounded(const Rect& r, double rx, double ry, Point p) {
  if (!r.contains(p)) return false;
  if (rx <= 0 || ry <= 0) return true;
  // The nearest point of the inner rectangle between the corner centres. Outside the corner
  // squares at least one offset is 0 and the other at most one radius, so the ellipse test passes
  // there.
  const double cx = std::clamp(p.x, r.x + rx, r.right() - rx);
  const double cy = std::clamp(p.y, r.y + ry, r.bottom() - ry);
  const double dx = (p.x - cx) / rx;
  const double dy = (p.y - cy) / ry;
  return dx * dx + dy * dy <= 1.0;
}
}  // namespace

bool Graphics::hit(Point p) const {
  for (const Fill& f : fills_) {
    if (!inRounded(f.rect, f.radiusX, f.radiusY, p)) continue;
    // A point in this fill's hole may still lie on another fill, so the search goes on.
    if (f.hasHole() && inRounded(f.hole, f.holeRadiusX, f.holeRadiusY, p)) continue;
    return true;
  }
  return false;
}

}  // namespace runtime::display

#include "runtime/display/Graphics.h"

#include <algorithm>
#include <cmath>

namespace runtime::display {

namespace {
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
  const double rx = std::clamp(std::abs(ellipseWidth) / 2, 0.0, r.width / 2);
  const double ry = std::clamp(std::abs(ellipseHeight) / 2, 0.0, r.height / 2);
  fills_.push_back({r, rx, ry, color_, alpha_});
}

bool Graphics::hit(Point p) const {
  for (const Fill& f : fills_) {
    if (!f.rect.contains(p)) continue;
    if (f.radiusX <= 0 || f.radiusY <= 0) return true;
    // Inside the rectangle; outside a corner's ellipse only in the corner squares.
    const double cx = std::clamp(p.x, f.rect.x + f.radiusX, f.rect.right() - f.radiusX);
    const double cy = std::clamp(p.y, f.rect.y + f.radiusY, f.rect.bottom() - f.radiusY);
    const double dx = (p.x - cx) / f.radiusX;
    const double dy = (p.y - cy) / f.radiusY;
    if (dx * dx + dy * dy <= 1.0) return true;
  }
  return false;
}

}  // namespace runtime::display

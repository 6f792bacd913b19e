#pragma once
// Plane geometry of the display tree: points, rectangles and affine maps
// (x' = a x + c y + tx, y' = b x + d y + ty).
#include <algorithm>
#include <cmath>

namespace runtime::display {

struct Point {
  double x = 0;
  double y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  double right() const { return x + width; }
  double bottom() const { return y + height; }
  bool contains(Point p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

  // outer * inner: first inner, then outer.
  friend Matrix operator*(const Matrix& outer, const Matrix& inner) {
    return {outer.a * inner.a + outer.c * inner.b,   outer.b * inner.a + outer.d * inner.b,
            outer.a * inner.c + outer.c * inner.d,   outer.b * inner.c + outer.d * inner.d,
            outer.a * inner.tx + outer.c * inner.ty + outer.tx,
            outer.b * inner.tx + outer.d * inner.ty + outer.ty};
  }

  // A degenerate map (a scale of 0) inverts to one that sends every point far
  // away, so that nothing inside a zero-scaled node is ever hit.
  Matrix inverse() const {
    const double det = a * d - b * c;
    if (det == 0 || !std::isfinite(det)) return {0, 0, 0, 0, INFINITY, INFINITY};
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
  }

  static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
};

// Running union of transformed rectangles; empty until the first one.
class BoundsBuilder {
 public:
  void add(const Matrix& m, const Rect& r) {
    const Point corners[4] = {m.apply({r.x, r.y}), m.apply({r.right(), r.y}), m.apply({r.x, r.bottom()}),
                              m.apply({r.right(), r.bottom()})};
    for (const Point& p : corners) {
      if (!any_) {
        minX_ = maxX_ = p.x;
        minY_ = maxY_ = p.y;
        any_ = true;
      } else {
        minX_ = std::min(minX_, p.x);
        maxX_ = std::max(maxX_, p.x);
        minY_ = std::min(minY_, p.y);
        maxY_ = std::max(maxY_, p.y);
      }
    }
  }
  // Cuts what was gathered so far down to `clip` (given in the same space).
  void intersect(const Rect& clip) {
    if (!any_) return;
    minX_ = std::max(minX_, clip.x);
    minY_ = std::max(minY_, clip.y);
    maxX_ = std::min(maxX_, clip.right());
    maxY_ = std::min(maxY_, clip.bottom());
    if (maxX_ < minX_ || maxY_ < minY_) any_ = false;
  }
  bool empty() const { return !any_; }
  Rect rect() const { return any_ ? Rect{minX_, minY_, maxX_ - minX_, maxY_ - minY_} : Rect{}; }

 private:
  bool any_ = false;
  double minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
};

}  // namespace runtime::display

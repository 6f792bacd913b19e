#pragma once
#include "runtime/display/Graphics.h"
#include "runtime/display/Node.h"

namespace runtime::display {

// A leaf that only draws. It takes no input itself: a hit on it belongs to
// the nearest ancestor that takes input.
class Shape : public Node {
 public:
  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }

  void gatherBounds(const Matrix& toSpace, BoundsBuilder& out) const override {
    graphics_.gatherBounds(toSpace, out);
  }
  bool shapeHit(Point local) const override { return graphics_.hit(local); }

 private:
  Graphics graphics_;
};

}  // namespace runtime::display

/*
 * Works out a node's transforms, bounds and pointer hits. Bounds run through collectBounds, which
 * applies the clip to what the virtual gatherBounds reports; hits run through hit, which checks
 * visibility, clip and mask before the virtual hitInside. Root points become local ones through
 * the inverse of the matrices multiplied up the parent chain.
 */
#include "runtime/display/Node.h"

#include <cmath>
#include <numbers>

#include "runtime/display/Group.h"

namespace runtime::display {

Point Event::localPoint() const {
  return currentTarget_ != nullptr ? currentTarget_->globalToLocal(stagePoint_) : stagePoint_;
}

const Node& Node::root() const {
  const Node* node = this;
  while (node->parent_ != nullptr) node = node->parent_;
  return *node;
}

void Node::setRotationWrapped(double degrees) {
  if (std::isfinite(degrees)) {
    degrees = std::fmod(degrees, 360.0);  // setRotation keeps angles of less than a turn itself
    if (degrees > 180) degrees -= 360;
    // -180 itself is outside the kept range: -540 leaves -180 here and ends as 180. A non-finite
    // angle skips all this and is stored unchanged.
    if (degrees <= -180) degrees += 360;
  }
  rotation_ = degrees;
  scripted_ = true;
}

const std::any* Node::property(const std::string& key) const {
  auto it = properties_.find(key);
  return it == properties_.end() ? nullptr : &it->second;
}

Matrix Node::localMatrix() const {
  if (rotation_ == 0) return {scaleX_, 0, 0, scaleY_, x_, y_};
  const double radians = rotation_ * std::numbers::pi / 180.0;
  const double cosR = std::cos(radians);
  const double sinR = std::sin(radians);
  return {scaleX_ * cosR, scaleX_ * sinR, -scaleY_ * sinR, scaleY_ * cosR, x_, y_};
}

Matrix Node::concatenatedMatrix() const {
  Matrix m = localMatrix();
  // Each parent goes on the left, so that the node's own map applies first and the root's last.
  for (const Node* p = parent_; p != nullptr; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

void Node::collectBounds(const Matrix& toSpace, BoundsBuilder& out) const {
  if (!clipRect_) {
    gatherBounds(toSpace, out);
    return;
  }
  // Gathered apart, because `out` may already hold the bounds of other nodes, which this clip must
  // not cut.
  BoundsBuilder inner;
  gatherBounds(toSpace, inner);
  if (inner.empty()) return;
  BoundsBuilder clip;
  // Under a rotation this is the upright box around the turned clip, so the result can be larger
  // than what shows.
  clip.add(toSpace, *clipRect_);
  inner.intersect(clip.rect());
  if (!inner.empty()) out.add(Matrix{}, inner.rect());
}

void Node::gatherBounds(const Matrix& toSpace, BoundsBuilder& out) const {
  if (auto rect = contentRect()) out.add(toSpace, *rect);
}

Rect Node::bounds(const Node* space) const {
  Matrix toSpace;
  // Goes up to the root and down into `space`, so both nodes need the same root.
  if (space != nullptr && space != this) toSpace = space->concatenatedMatrix().inverse() * concatenatedMatrix();
  BoundsBuilder builder;
  collectBounds(toSpace, builder);
  return builder.rect();
}

double Node::width() const {
  BoundsBuilder builder;
  collectBounds(localMatrix(), builder);
  return builder.rect().width;
}

double Node::height() const {
  BoundsBuilder builder;
  collectBounds(localMatrix(), builder);
  return builder.rect().height;
}

void Node::setWidth(double w) {
  BoundsBuilder builder;
  // Measured without the node's own scale, so the new scale replaces the old one instead of
  // multiplying it.
  collectBounds(Matrix{}, builder);
  const double unscaled = builder.rect().width;
  if (unscaled <= 0 || !std::isfinite(w)) return;
  // Keeps a mirrored node mirrored: 50 unscaled, a scale of -1 and a width of 100 give -2. The
  // sign of `w` is dropped.
  scaleX_ = std::copysign(w / unscaled, scaleX_);
  scripted_ = true;
}

void Node::setHeight(double h) {
  BoundsBuilder builder;
  collectBounds(Matrix{}, builder);
  const double unscaled = builder.rect().height;
  if (unscaled <= 0 || !std::isfinite(h)) return;
  scaleY_ = std::copysign(h / unscaled, scaleY_);
  scripted_ = true;
}

bool Node::shapeHit(Point local) const {
  auto rect = contentRect();
  return rect && rect->contains(local);
}

bool Node::insideClipAndMask(Point local, Point global) const {
  if (clipRect_ && !clipRect_->contains(local)) return false;
  // The mask may sit elsewhere in the tree, so the point reaches it through root coordinates.
  if (mask_ && !mask_->shapeHit(mask_->globalToLocal(global))) return false;
  return true;
}

bool Node::hitTestPoint(Point global) const {
  const Point local = globalToLocal(global);
  return visible_ && insideClipAndMask(local, global) && shapeHit(local);
}

HitResult Node::hit(Point local, Point global) {
  if (!visible_ || !insideClipAndMask(local, global)) return {};
  return hitInside(local, global);
}

HitResult Node::hitInside(Point local, Point /*global*/) {
  if (interactive()) {
    // A leaf with input off lets the pointer through to what lies below.
    if (!mouseEnabled_ || !shapeHit(local)) return {};
    return {true, this};
  }
  // Pictures and shapes take no input: the nearest ancestor that does takes it.
  return shapeHit(local) ? HitResult{true, nullptr} : HitResult{};
}

void Node::setStage(Stage* stage) { stage_ = stage; }

}  // namespace runtime::display

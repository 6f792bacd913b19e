/*
 * Moves a held node along with the pointer. start() records the pointer's offset from the node in
 * the parent's coordinates and subscribes to the stage's MouseMove; follow() subtracts that offset
 * from each new pointer position, applies the bounds and places the node; stop() drops both the
 * subscription and the node.
 */
#include "runtime/display/PointerDrag.h"

#include <algorithm>

#include "runtime/display/Event.h"
#include "runtime/display/Node.h"
#include "runtime/display/Stage.h"

namespace runtime::display {

namespace {

Point inParent(const Node& node, Point stagePoint) {
  const Node* parent = node.parent();
  return parent ? parent->globalToLocal(stagePoint) : stagePoint;
}

}  // namespace

void PointerDrag::start(const std::shared_ptr<Node>& node, std::optional<Rect> bounds) {
  stop();
  Stage* stage = node ? node->stage() : nullptr;
  if (!stage) return;
  node_ = node;
  bounds_ = bounds;
  const Point at = inParent(*node, stage->pointer());
  grab_ = {at.x - node->x(), at.y - node->y()};
  // Ahead of every other listener, so handlers of the same move see the node where the pointer is.
  move_ = stage->on(EventType::MouseMove, [this](Event& event) { follow(event.stagePoint()); }, 1000);
}

void PointerDrag::stop() {
  move_.reset();
  node_.reset();
}

bool PointerDrag::dragging(const Node* node) const {
  const auto held = node_.lock();
  return held && (node == nullptr || held.get() == node) && held->stage() != nullptr;
}

void PointerDrag::follow(Point stagePoint) {
  const auto node = node_.lock();
  if (!node || !node->stage()) return stop();
  const Point at = inParent(*node, stagePoint);
  double x = at.x - grab_.x;
  double y = at.y - grab_.y;
  if (bounds_) {
    // std::clamp needs its low end no greater than its high end, so a right edge of 4 with x at 10
    // pins the node at 10.
    x = std::clamp(x, bounds_->x, std::max(bounds_->x, bounds_->right()));
    y = std::clamp(y, bounds_->y, std::max(bounds_->y, bounds_->bottom()));
  }
  node->setPosition(x, y);
}

}  // namespace runtime::display

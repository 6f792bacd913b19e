#pragma once
// Dragging a node with the pointer: once started, every pointer move on the
// node's stage moves the node by as much as the pointer moved, so the point
// of the node that was under the pointer at the start stays under it. With
// bounds, the node's position (in its parent's coordinates) is kept inside
// the rectangle. At most one node is dragged per drag object; starting again
// drops the previous one. Stopping, destroying the drag object or the node
// leaving its stage ends the drag; the node stays where it was.
#include <memory>
#include <optional>

#include "runtime/Subscription.h"
#include "runtime/display/Geometry.h"

namespace runtime::display {

class Node;

class PointerDrag {
 public:
  PointerDrag() = default;
  PointerDrag(const PointerDrag&) = delete;
  PointerDrag& operator=(const PointerDrag&) = delete;

  // Starts following the pointer from where the stage last saw it; does
  // nothing for a node that is not on a stage.
  void start(const std::shared_ptr<Node>& node, std::optional<Rect> bounds = std::nullopt);
  void stop();
  bool dragging(const Node* node = nullptr) const;

 private:
  void follow(Point stagePoint);

  std::weak_ptr<Node> node_;
  std::optional<Rect> bounds_;
  Point grab_{};  // the grabbed point in the parent's coordinates, minus the node's position
  Subscription move_;
};

}  // namespace runtime::display

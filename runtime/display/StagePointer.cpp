/*
 * Finds a named node by a depth-first walk from a layer and clicks the middle of its box by
 * sending the stage a move, a press and a release. `findVisible` checks visibility from the layer
 * down and `shown` checks it up to the root, so a hidden ancestor of the layer also rules a match
 * out.
 */
#include "runtime/display/StagePointer.h"

#include "runtime/display/Group.h"
#include "runtime/display/Stage.h"

namespace runtime::display {

namespace {
bool shown(const Node& node) {
  for (const Node* n = &node; n != nullptr; n = n->parent())
    if (!n->visible()) return false;
  return true;
}

Node* findVisible(Node& node, std::string_view name) {
  if (!node.visible()) return nullptr;
  if (node.name() == name) return &node;
  if (const auto* group = node.asGroup()) {
    // Later children are tried first, but a node is matched before its own children.
    for (auto it = group->children().rbegin(); it != group->children().rend(); ++it)
      if (Node* found = findVisible(**it, name)) return found;
  }
  return nullptr;
}
}  // namespace

Node* findShown(Node& layer, std::string_view name) {
  Node* found = findVisible(layer, name);
  return found != nullptr && shown(*found) ? found : nullptr;
}

void clickAt(Stage& stage, double x, double y) {
  stage.pointerMove(x, y);
  stage.pointerDown(x, y);
  stage.pointerUp(x, y);
}

bool clickShown(Stage& stage, Node& layer, std::string_view name) {
  Node* target = findShown(layer, name);
  if (target == nullptr) return false;
  // Measured against the stage because `clickAt` takes stage coordinates.
  const Rect box = target->bounds(&stage);
  clickAt(stage, box.x + box.width / 2, box.y + box.height / 2);
  return true;
}

}  // namespace runtime::display

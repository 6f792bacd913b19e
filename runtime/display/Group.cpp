#include "runtime/display/Group.h"

#include <algorithm>
#include <stdexcept>

namespace runtime::display {

void collectSubtree(Node& node, std::vector<std::shared_ptr<Node>>& out) {
  out.push_back(node.shared_from_this());
  if (const Group* group = node.asGroup()) {
    for (const auto& child : group->children()) collectSubtree(*child, out);
  }
}

Group::~Group() {
  for (const auto& child : children_) {
    child->parent_ = nullptr;
    if (child->stage() != nullptr) setStageBelow(*child, nullptr);
  }
}

Node* Group::childByName(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name() == name) return child.get();
  }
  return nullptr;
}

int Group::childIndex(const Node& child) const {
  // Where the child was last seen: still right unless children before it came
  // or went, and then it is usually a few places lower (children before it
  // left) or higher (children came before it), so the search starts there.
  const std::size_t count = children_.size();
  const std::size_t seen = child.indexHint_;
  if (seen < count && children_[seen].get() == &child) return static_cast<int>(seen);
  const auto found = [&](std::size_t i) {
    child.indexHint_ = static_cast<std::uint32_t>(i);
    return static_cast<int>(i);
  };
  for (std::size_t i = std::min(seen, count); i-- > 0;)
    if (children_[i].get() == &child) return found(i);
  for (std::size_t i = seen + 1; i < count; ++i)
    if (children_[i].get() == &child) return found(i);
  return -1;
}

bool Group::contains(const Node* node) const {
  for (; node != nullptr; node = node->parent()) {
    if (node == this) return true;
  }
  return false;
}

void Group::addChild(std::shared_ptr<Node> child) {
  const std::size_t top = children_.size() - (child && child->parent() == this ? 1 : 0);
  addChildAt(std::move(child), top);
}

void Group::addChildAt(std::shared_ptr<Node> child, std::size_t index) {
  if (!child) throw std::invalid_argument("addChild: no child");
  if (const Group* g = child->asGroup(); g != nullptr && g->contains(this)) {
    throw std::invalid_argument("addChild: a group cannot hold itself or an ancestor");
  }
  if (child->parent() == this) {
    if (index >= children_.size()) throw std::out_of_range("addChildAt: index past the end");
    setChildIndex(*child, index);
    return;
  }
  if (index > children_.size()) throw std::out_of_range("addChildAt: index past the end");
  // A listener of the removal may re-parent the child; take it from wherever it ended up.
  for (int guard = 0; guard < 4 && child->parent() != nullptr; ++guard) child->parent()->removeChild(*child);
  if (child->parent() != nullptr) throw std::logic_error("addChild: child keeps being re-parented");
  insertChild(std::move(child), std::min(index, children_.size()));
}

void Group::insertChild(std::shared_ptr<Node> child, std::size_t index) {
  Node& node = *child;
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
  node.parent_ = this;
  node.indexHint_ = static_cast<std::uint32_t>(index);
  if (stage() != nullptr) announceAdded(node);
}

void Group::announceAdded(Node& child) {
  setStageBelow(child, stage());
  std::vector<std::shared_ptr<Node>> subtree;
  collectSubtree(child, subtree);
  for (const auto& node : subtree) {
    if (node->stage() == nullptr) continue;  // taken off again by an earlier listener
    Event event(EventType::AddedToStage);
    event.setTarget(node.get());
    event.setCurrentTarget(node.get());
    node->invokeListeners(event);
  }
}

std::shared_ptr<Node> Group::removeChild(const Node& child) {
  const int index = childIndex(child);
  if (index < 0) return nullptr;
  std::shared_ptr<Node> kept = children_[static_cast<std::size_t>(index)];
  if (stage() != nullptr) {
    std::vector<std::shared_ptr<Node>> subtree;
    collectSubtree(*kept, subtree);
    for (const auto& node : subtree) {
      if (node->stage() == nullptr) continue;
      Event event(EventType::RemovedFromStage);
      event.setTarget(node.get());
      event.setCurrentTarget(node.get());
      node->invokeListeners(event);
    }
  }
  // A listener may have moved or removed the child already.
  const int now = childIndex(*kept);
  if (now < 0) return kept;
  children_.erase(children_.begin() + now);
  kept->parent_ = nullptr;
  setStageBelow(*kept, nullptr);
  return kept;
}

std::shared_ptr<Node> Group::removeChildAt(std::size_t index) {
  if (index >= children_.size()) return nullptr;
  return removeChild(*children_[index]);
}

void Group::removeChildren() {
  // Bounded by the count at the start, in case listeners keep adding children.
  for (std::size_t n = children_.size(); n > 0 && !children_.empty(); --n) removeChild(*children_.front());
}

bool Group::setChildIndex(const Node& child, std::size_t index) {
  const int from = childIndex(child);
  if (from < 0 || index >= children_.size()) return false;
  auto node = children_[static_cast<std::size_t>(from)];
  children_.erase(children_.begin() + from);
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(node));
  return true;
}

bool Group::swapChildren(const Node& a, const Node& b) {
  const int i = childIndex(a);
  const int j = childIndex(b);
  if (i < 0 || j < 0) return false;
  std::swap(children_[static_cast<std::size_t>(i)], children_[static_cast<std::size_t>(j)]);
  return true;
}

bool Group::exchangePlaces(Node& a, Node& b) {
  Group* pa = a.parent();
  Group* pb = b.parent();
  if (pa == nullptr || pb == nullptr || a.stage() != b.stage()) return false;
  if (&a == &b) return true;
  if (pa == pb) return pa->swapChildren(a, b);
  const Group* ga = a.asGroup();
  const Group* gb = b.asGroup();
  if ((ga != nullptr && ga->contains(pb)) || (gb != nullptr && gb->contains(pa))) return false;
  const auto i = static_cast<std::size_t>(pa->childIndex(a));
  const auto j = static_cast<std::size_t>(pb->childIndex(b));
  std::swap(pa->children_[i], pb->children_[j]);
  a.parent_ = pb;
  b.parent_ = pa;
  return true;
}

bool Group::swapChildrenAt(std::size_t a, std::size_t b) {
  if (a >= children_.size() || b >= children_.size()) return false;
  std::swap(children_[a], children_[b]);
  return true;
}

void Group::gatherBounds(const Matrix& toSpace, BoundsBuilder& out) const {
  graphics_.gatherBounds(toSpace, out);
  for (const auto& child : children_) child->collectBounds(toSpace * child->localMatrix(), out);
}

bool Group::shapeHit(Point local) const {
  if (graphics_.hit(local)) return true;
  for (const auto& child : children_) {
    if (!child->visible()) continue;
    const Point childLocal = child->fromParent(local);
    if (child->insideClipAndMask(childLocal, child->localToGlobal(childLocal)) && child->shapeHit(childLocal)) {
      return true;
    }
  }
  return false;
}

// The one hit rule: a group that passes no input to its children takes every
// hit inside it as its own; a hit on a shape or picture goes to the nearest
// ancestor that takes input; a group with input off for itself and its
// children lets the pointer through with its whole subtree.
HitResult Group::hitInside(Point local, Point global) {
  if (!mouseEnabled() && !mouseChildren_) return {};
  for (std::size_t i = children_.size(); i-- > 0;) {
    Node& child = *children_[i];
    const HitResult r = child.hit(child.fromParent(local), global);
    if (!r.hit) continue;
    if (!mouseChildren_) return {true, this};
    if (r.target != nullptr) return r;
    return {true, mouseEnabled() ? this : nullptr};
  }
  if (graphics_.hit(local)) return {true, mouseEnabled() ? this : nullptr};
  return {};
}

void Group::setStageBelow(Node& node, Stage* stage) {
  node.stage_ = stage;
  if (Group* group = node.asGroup()) {
    for (const auto& child : group->children_) setStageBelow(*child, stage);
  }
}

}  // namespace runtime::display

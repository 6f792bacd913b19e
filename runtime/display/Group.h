#pragma once
// A container: ordered children (the last drawn on top) and its own drawing.
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/RecyclingAllocator.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/Node.h"

namespace runtime::display {

class Group : public Node {
 public:
  // A list of one child (most pictures' inner containers) takes a recycled block.
  using Children = std::vector<std::shared_ptr<Node>, RecyclingAllocator<std::shared_ptr<Node>>>;

  Group() = default;
  // Children that outlive their group lose their back pointers with it.
  ~Group() override;

  Group* asGroup() override { return this; }
  const Group* asGroup() const override { return this; }

  const Children& children() const { return children_; }
  std::size_t numChildren() const { return children_.size(); }
  // Room for that many children, made now rather than as they come.
  void reserveChildren(std::size_t count) { children_.reserve(count); }
  // Null outside the range.
  Node* childAt(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  // The first child of that name, or null.
  Node* childByName(std::string_view name) const;

  // Adds on top (or at `index`, 0 at the bottom), taking the child from its
  // former parent. Throws std::invalid_argument for the group itself or one of
  // its ancestors and std::out_of_range for an index past the end.
  void addChild(std::shared_ptr<Node> child);
  void addChildAt(std::shared_ptr<Node> child, std::size_t index);
  // Removes and returns the child; null when it is not a child of this group.
  std::shared_ptr<Node> removeChild(const Node& child);
  std::shared_ptr<Node> removeChildAt(std::size_t index);
  // Removes children from the front until none is left.
  void removeChildren();

  // -1 when not a child.
  int childIndex(const Node& child) const;
  bool setChildIndex(const Node& child, std::size_t index);
  bool swapChildren(const Node& a, const Node& b);
  bool swapChildrenAt(std::size_t a, std::size_t b);
  // Exchanges the places of two nodes that may have different parents, as
  // one move within the display list: both stay on their stage, so neither
  // hears a removal or an addition. False (and nothing moves) when either has
  // no parent, the two are on different stages, or one holds the other's parent.
  static bool exchangePlaces(Node& a, Node& b);
  // Whether `node` is this group or lies anywhere below it.
  bool contains(const Node* node) const;

  // When false the children take no input of their own: a hit on any of
  // them is the group's.
  bool mouseChildren() const { return mouseChildren_; }
  void setMouseChildren(bool v) { mouseChildren_ = v; }

  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }

  void gatherBounds(const Matrix& toSpace, BoundsBuilder& out) const override;
  bool shapeHit(Point local) const override;

 protected:
  HitResult hitInside(Point local, Point global) override;
  // Insertion without the checks, for timelines.
  void insertChild(std::shared_ptr<Node> child, std::size_t index);

 private:
  friend class Stage;
  void announceAdded(Node& child);
  static void setStageBelow(Node& node, Stage* stage);
  Children children_;
  Graphics graphics_;
  bool mouseChildren_ = true;
};

// Every node of the subtree, the node first, depth first (a snapshot).
void collectSubtree(Node& node, std::vector<std::shared_ptr<Node>>& out);

}  // namespace runtime::display

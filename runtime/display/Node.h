#pragma once
// The base of everything in the display tree. Nodes are owned by shared
// pointers (their parent's child list, or whoever made them); the parent link
// is a plain back pointer that the parent clears when it lets the child go.
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/EventTarget.h"
#include "runtime/display/Filters.h"
#include "runtime/display/Geometry.h"

namespace runtime::display {

class Group;
class Stage;

// Result of a pointer test: `hit` when the point lies on something of the
// subtree; `target` is the node that takes it, or null when the nearest
// ancestor that takes input must.
struct HitResult {
  bool hit = false;
  Node* target = nullptr;
};

class Node : public EventTarget, public std::enable_shared_from_this<Node> {
 public:
  Node() = default;
  ~Node() override = default;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  Group* parent() const { return parent_; }
  // The stage this node is shown on, or null while it is off the stage.
  Stage* stage() const { return stage_; }
  // The topmost ancestor (this node when it has no parent).
  const Node& root() const;

  double x() const { return x_; }
  double y() const { return y_; }
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  double rotation() const { return rotation_; }  // degrees
  double alpha() const { return alpha_; }
  bool visible() const { return visible_; }
  void setX(double v) { x_ = v; scripted_ = true; placed(); }
  void setY(double v) { y_ = v; scripted_ = true; placed(); }
  void setPosition(double x, double y) { x_ = x; y_ = y; scripted_ = true; placed(); }
  // Told after every change of x or y (by code or by a timeline), for an
  // index of where things are. One watcher per node, null for none; whoever
  // sets it clears it before it goes.
  class PlaceWatcher {
   public:
    virtual void placeChanged(Node& node) = 0;

   protected:
    ~PlaceWatcher() = default;
  };
  void setPlaceWatcher(PlaceWatcher* watcher) { placeWatcher_ = watcher; }
  PlaceWatcher* placeWatcher() const { return placeWatcher_; }
  // A negative horizontal scale mirrors the node left-right.
  void setScaleX(double v) { scaleX_ = v; scripted_ = true; }
  void setScaleY(double v) { scaleY_ = v; scripted_ = true; }
  void setScale(double v) { scaleX_ = scaleY_ = v; scripted_ = true; }
  // Kept in (-180, 180]. An angle of less than a turn (most are) needs no
  // division to take whole turns off.
  void setRotation(double degrees) {
    if (degrees >= 0 && degrees < 360) {
      rotation_ = degrees > 180 ? degrees - 360 : degrees;
      scripted_ = true;
    } else {
      setRotationWrapped(degrees);
    }
  }
  void setAlpha(double v) { alpha_ = v; scripted_ = true; }
  void setVisible(bool v) { visible_ = v; }

  // Measured size in the parent's coordinates; setting it scales the node
  // (text boxes override it to set their box instead).
  double width() const;
  double height() const;
  virtual void setWidth(double w);
  virtual void setHeight(double h);

  const std::vector<Filter>& filters() const { return filters_; }
  // Copied into the node's own list, whose room is kept: a node whose
  // filters come and go (a hit blink) allocates only the first time.
  void setFilters(const std::vector<Filter>& filters) { filters_ = filters; }
  // Room for `count` filters, so that the first ones set later allocate nothing.
  void reserveFilters(std::size_t count) { filters_.reserve(count); }
  void setFilters(std::vector<Filter>&& filters) {
    if (filters.empty())
      filters_.clear();
    else
      filters_ = std::move(filters);
  }

  // Only the parts of this node that lie on the mask's shapes show and take input.
  const std::shared_ptr<Node>& mask() const { return mask_; }
  void setMask(std::shared_ptr<Node> mask) { mask_ = std::move(mask); }
  // Nothing of this node outside this rectangle (own coordinates) shows or takes input.
  const std::optional<Rect>& clipRect() const { return clipRect_; }
  void setClipRect(std::optional<Rect> rect) { clipRect_ = rect; }

  // Whether the node itself takes pointer input (containers add mouseChildren).
  bool mouseEnabled() const { return mouseEnabled_; }
  void setMouseEnabled(bool v) { mouseEnabled_ = v; }
  // Whether the pointer shows a hand over this node.
  bool handCursor() const { return handCursor_; }
  void setHandCursor(bool v) { handCursor_ = v; }

  // Asks the renderer to keep this subtree as one cached picture.
  bool cacheAsBitmap() const { return cacheAsBitmap_; }
  void setCacheAsBitmap(bool v) { cacheAsBitmap_ = v; }

  // Named values that code hangs on a node (a list item's entry and flags).
  void setProperty(const std::string& key, std::any value) { properties_[key] = std::move(value); }
  const std::any* property(const std::string& key) const;
  void removeProperty(const std::string& key) { properties_.erase(key); }

  Matrix localMatrix() const;
  // A point of the parent's coordinates in this node's own.
  Point fromParent(Point p) const {
    if (rotation_ == 0 && scaleX_ != 0 && scaleY_ != 0) return {(p.x - x_) / scaleX_, (p.y - y_) / scaleY_};
    return localMatrix().inverse().apply(p);
  }
  // From this node's coordinates to its root's (the stage's when on the stage).
  Matrix concatenatedMatrix() const;
  Point localToGlobal(Point local) const { return concatenatedMatrix().apply(local); }
  Point globalToLocal(Point global) const { return concatenatedMatrix().inverse().apply(global); }

  // Bounds of the node and everything below it in `space`'s coordinates
  // (this node's own when null). Invisible shapes (alpha 0) count.
  Rect bounds(const Node* space) const;
  // Whether the point (root coordinates) lies on a shape of this subtree,
  // regardless of pointer flags.
  bool hitTestPoint(Point global) const;

  // Pointer test at a point in this node's coordinates (`global` is the same
  // point in root coordinates, for masks). Applies the one hit rule.
  HitResult hit(Point local, Point global);

  virtual Group* asGroup() { return nullptr; }
  virtual const Group* asGroup() const { return nullptr; }
  // Leaves that take input themselves (text boxes, buttons); containers are
  // handled by Group.
  virtual bool interactive() const { return false; }
  // The input router tells a node when the pointer enters, leaves or presses it.
  virtual void pointerState(bool /*over*/, bool /*down*/) {}

  // Bounds of this node's subtree through `toSpace` (this node's coordinates
  // to the wanted space), cut to the node's clip rectangle.
  void collectBounds(const Matrix& toSpace, BoundsBuilder& out) const;
  // The same without the clip: own content and children.
  virtual void gatherBounds(const Matrix& toSpace, BoundsBuilder& out) const;
  // Shape test at a local point, ignoring pointer flags and this node's clip.
  virtual bool shapeHit(Point local) const;

 protected:
  // Own content of a leaf in local coordinates; none by default.
  virtual std::optional<Rect> contentRect() const { return std::nullopt; }
  virtual HitResult hitInside(Point local, Point global);
  bool insideClipAndMask(Point local, Point global) const;

 private:
  friend class Group;
  friend class Clip;
  void setStage(Stage* stage);
  void setRotationWrapped(double degrees);
  void placed() {
    if (placeWatcher_) placeWatcher_->placeChanged(*this);
  }

  // What moving and drawing read, at the front, after the bases' few words.
  // A move writes x_, y_ and scripted_ and reads placeWatcher_: kept within
  // 25 bytes from a 16-byte boundary (allocations are 16-aligned), they share
  // one cache line three times in four; a turn adds rotation_ just after.
  Group* parent_ = nullptr;
  double x_ = 0, y_ = 0;
  PlaceWatcher* placeWatcher_ = nullptr;
  // Set once code moves the node; a timeline then leaves its transform alone.
  bool scripted_ = false;
  bool visible_ = true;
  bool mouseEnabled_ = true;
  bool handCursor_ = false;
  bool cacheAsBitmap_ = false;
  double rotation_ = 0, scaleX_ = 1, scaleY_ = 1, alpha_ = 1;
  int timelineId_ = -1;
  // The node's index in its parent when last seen there (Group::childIndex checks it before it searches).
  mutable std::uint32_t indexHint_ = 0;
  Stage* stage_ = nullptr;
  std::string name_;
  std::vector<Filter> filters_;
  std::shared_ptr<Node> mask_;
  std::optional<Rect> clipRect_;
  std::map<std::string, std::any, std::less<>> properties_;
};

}  // namespace runtime::display

/*
 * Builds the layered display tree and turns pointer, wheel, key and text input into events on its
 * nodes. Pointer moves, presses and releases store the position, bring the hover up to date and
 * then look for a target by hit test, while keys and text go to the focus. dispatch() carries an
 * event from its target towards the root, and enterFrame() calls the frame listeners directly
 * before it works out the hover again. Hovered, pressed and focused nodes are held weakly, so code
 * here checks that they still exist.
 */
#include "runtime/display/Stage.h"

#include <algorithm>
#include <array>

#include "runtime/display/TextBox.h"

namespace runtime::display {

namespace {

// The path of an event, taken before any listener runs. Kept on the stack for
// the usual depths so that sending an event allocates nothing.
class Chain {
 public:
  // The first 24 nodes go into the array and the rest into the vector, so index 24 reads
  // overflow_[0].
  void push(std::shared_ptr<Node> node) {
    if (size_ < inline_.size()) {
      inline_[size_] = std::move(node);
    } else {
      overflow_.push_back(std::move(node));
    }
    ++size_;
  }
  std::size_t size() const { return size_; }
  Node& operator[](std::size_t i) { return i < inline_.size() ? *inline_[i] : *overflow_[i - inline_.size()]; }

 private:
  std::array<std::shared_ptr<Node>, 24> inline_;
  std::vector<std::shared_ptr<Node>> overflow_;
  std::size_t size_ = 0;
};

}  // namespace

// A 1000 x 480 screen gives ratios 1.25 and 1, so the scale is 1 and x is 100; 800 x 600 gives 1
// and 1.25, so y is 60. The position is zeroed first because only one axis is set afterwards, and
// an offset from an earlier size would otherwise stay on the other.
double letterbox(Node& object, double w, double h) {
  const double sx = w / kAppWidth;
  const double sy = h / kAppHeight;
  object.setPosition(0, 0);
  double scale = 1;
  if (sx >= sy) {
    scale = sy;
    object.setScale(scale);
    object.setX((w - kAppWidth * scale) / 2);
  } else {
    scale = sx;
    object.setScale(scale);
    object.setY((h - kAppHeight * scale) / 2);
  }
  object.setClipRect(Rect{0, 0, kAppWidth, kAppHeight});
  return scale;
}

// build() waits until a shared pointer owns the stage, since shared_from_this() cannot work inside
// the constructor.
std::shared_ptr<Stage> Stage::make(int deviceWidth, int deviceHeight) {
  std::shared_ptr<Stage> stage(new Stage(deviceWidth, deviceHeight));
  stage->build();
  return stage;
}

// Each side is at least 1 pixel, which keeps the letterbox scale above zero.
Stage::Stage(int deviceWidth, int deviceHeight)
    : width_(std::max(1, deviceWidth)), height_(std::max(1, deviceHeight)), popUpManager_(*this) {}

void Stage::build() {
  setName("stage");
  setStageBelow(*this, this);
  auto layer = [](const char* name) {
    auto g = std::make_shared<Group>();
    g->setName(name);
    return g;
  };
  gameArea_ = layer("gameArea");
  application_ = layer("application");
  parentPopUps_ = layer("parentPopUps");
  popUps_ = layer("popUps");
  toolTips_ = layer("toolTips");
  gameArea_->addChild(application_);
  gameArea_->addChild(parentPopUps_);
  gameArea_->addChild(popUps_);
  gameArea_->addChild(toolTips_);
  addChild(gameArea_);
  scale_ = letterbox(*gameArea_, width_, height_);
}

void Stage::resize(int deviceWidth, int deviceHeight) {
  width_ = std::max(1, deviceWidth);
  height_ = std::max(1, deviceHeight);
  scale_ = letterbox(*gameArea_, width_, height_);
}

Node& Stage::targetAt(Point stagePoint) {
  const HitResult r = hit(stagePoint, stagePoint);
  return r.target != nullptr ? *r.target : *this;
}

Node& Stage::focus() {
  auto node = focus_.lock();
  return node && node->stage() == this ? *node : *this;
}

// A null node, or one that is not on this stage, gives the focus to the stage itself, stored as an
// empty pointer. focus_ changes before the fields and the FocusOut listeners are told, so they
// already see the new focus.
void Stage::setFocus(const std::shared_ptr<Node>& node) {
  Node& old = focus();
  Node* next = node && node->stage() == this ? node.get() : this;
  if (&old == next) return;
  focus_ = next == this ? std::weak_ptr<Node>{} : std::weak_ptr<Node>(node);
  if (auto* field = dynamic_cast<TextBox*>(&old)) field->focusOut();
  if (auto* field = dynamic_cast<TextBox*>(next)) field->focusIn();
  if (&old != this) {
    Event out(EventType::FocusOut);
    out.setRelatedObject(next);
    out.setStagePoint(pointer_);
    dispatch(old, out);
  }
}

// The whole path is collected before the first listener runs, and its shared pointers keep the
// nodes alive. A listener may therefore take nodes off the tree and their former ancestors still
// hear the event. A stop takes effect between nodes, once the current node's invokeListeners() has
// returned.
void Stage::dispatch(Node& target, Event& event) {
  event.setTarget(&target);
  Chain chain;
  chain.push(target.shared_from_this());
  if (event.bubbles()) {
    for (Node* p = target.parent(); p != nullptr; p = p->parent()) chain.push(p->shared_from_this());
  }
  for (std::size_t i = 0; i < chain.size(); ++i) {
    event.setCurrentTarget(&chain[i]);
    chain[i].invokeListeners(event);
    if (event.propagationStopped()) break;
  }
  event.setCurrentTarget(nullptr);
}

void Stage::updateHover() {
  // Listeners called below may send pointer input themselves. The nested call returns here,
  // because it would overwrite the two scratch chains while they are being walked; a later update
  // picks up the new position.
  if (!pointerKnown_ || updatingHover_) return;
  updatingHover_ = true;
  std::shared_ptr<Node> next = targetAt(pointer_).shared_from_this();
  std::shared_ptr<Node> old = hover_.lock();
  if (old && old->stage() != this) old.reset();  // a node that left hears nothing more
  if (old != next) {
    // The old chain is the one recorded at the last change: a hovered node
    // that was taken away leaves its ancestors in it.
    oldChain_.clear();
    for (const auto& weak : hoverChain_) {
      if (auto n = weak.lock(); n && n->stage() == this) oldChain_.push_back(std::move(n));
    }
    newChain_.clear();
    for (Node* n = next.get(); n != nullptr; n = n->parent()) newChain_.push_back(n->shared_from_this());
    auto inChain = [](const std::vector<std::shared_ptr<Node>>& chain, const Node* n) {
      return std::any_of(chain.begin(), chain.end(), [n](const auto& c) { return c.get() == n; });
    };
    hover_ = next;
    hoverChain_.assign(newChain_.begin(), newChain_.end());
    if (old) {
      old->pointerState(false, false);
      Event out(EventType::MouseOut);
      out.setStagePoint(pointer_);
      out.setRelatedObject(next.get());
      dispatch(*old, out);
    }
    // RollOut runs from the deepest node outwards and RollOver from the outermost inwards, both
    // skipping ancestors the two chains share. Moving from A to B inside one panel sends RollOut
    // to A and RollOver to B, and the panel is passed over.
    for (const auto& n : oldChain_) {
      if (inChain(newChain_, n.get())) continue;
      Event rollOut(EventType::RollOut);
      rollOut.setStagePoint(pointer_);
      rollOut.setRelatedObject(next.get());
      dispatch(*n, rollOut);
    }
    for (std::size_t i = newChain_.size(); i-- > 0;) {
      Node& n = *newChain_[i];
      if (inChain(oldChain_, &n)) continue;
      Event rollOver(EventType::RollOver);
      rollOver.setStagePoint(pointer_);
      rollOver.setRelatedObject(old.get());
      dispatch(n, rollOver);
    }
    // Coming back onto the pressed node while the button is still down shows it as pressed again.
    const bool pressedHere = pointerPressed_ && pressed_.lock() == next;
    next->pointerState(true, pressedHere);
    Event over(EventType::MouseOver);
    over.setStagePoint(pointer_);
    over.setRelatedObject(old.get());
    dispatch(*next, over);
    oldChain_.clear();
    newChain_.clear();
  }
  updatingHover_ = false;
}

void Stage::pointerMove(double x, double y) {
  pointer_ = {x, y};
  pointerKnown_ = true;
  updateHover();
  Event move(EventType::MouseMove);
  move.setStagePoint(pointer_);
  // The target is looked up anew, since hover listeners may have changed what lies under the
  // pointer.
  dispatch(targetAt(pointer_), move);
}

void Stage::pointerDown(double x, double y) {
  pointer_ = {x, y};
  pointerKnown_ = true;
  updateHover();
  // The shared pointer keeps the target alive through setFocus(), whose FocusOut listeners may
  // remove it.
  std::shared_ptr<Node> target = targetAt(pointer_).shared_from_this();
  pointerPressed_ = true;
  pressed_ = target;
  setFocus(target);
  target->pointerState(true, true);
  Event down(EventType::MouseDown);
  down.setStagePoint(pointer_);
  dispatch(*target, down);
}

void Stage::pointerUp(double x, double y) {
  pointer_ = {x, y};
  pointerKnown_ = true;
  updateHover();
  std::shared_ptr<Node> target = targetAt(pointer_).shared_from_this();
  // The press is taken over and cleared before any event goes out, so a press begun by a listener
  // is not wiped. If the pressed node has since been destroyed, this is null and matches no
  // target, and no click follows.
  std::shared_ptr<Node> pressed = pressed_.lock();
  pointerPressed_ = false;
  pressed_.reset();
  if (pressed && pressed != target) pressed->pointerState(false, false);
  target->pointerState(true, false);
  Event up(EventType::MouseUp);
  up.setStagePoint(pointer_);
  dispatch(*target, up);
  // A click needs the press and the release on the same node.
  if (pressed == target && target->stage() == this) {
    Event click(EventType::Click);
    click.setStagePoint(pointer_);
    dispatch(*target, click);
    // Only "event:" links are the program's; nothing opens an address.
    const auto* field = dynamic_cast<const TextBox*>(target.get());
    const auto href = field != nullptr && target->stage() == this ? field->linkAt(field->globalToLocal(pointer_))
                                                                  : std::nullopt;
    if (href && href->starts_with("event:")) {
      Event link(EventType::Link);
      // Drops the six characters of the prefix, so "event:open" sends "open".
      link.setText(href->substr(6));
      link.setStagePoint(pointer_);
      dispatch(*target, link);
    }
  }
}

void Stage::pointerWheel(int steps) {
  if (steps == 0) return;
  Node& target = targetAt(pointer_);
  for (Node* node = &target; node != nullptr; node = node->parent()) {
    if (auto* field = dynamic_cast<TextBox*>(node)) {
      if (field->selectable()) field->setScrollV(field->scrollV() - steps);
      break;
    }
  }
  Event wheel(EventType::MouseWheel);
  wheel.setDelta(steps * kWheelDeltaPerStep);
  wheel.setStagePoint(pointer_);
  dispatch(target, wheel);
}

void Stage::keyDown(int keyCode) {
  Node& target = focus();
  if (auto* field = dynamic_cast<TextBox*>(&target); field != nullptr && field->editKey(keyCode)) {
    Event change(EventType::Change);
    dispatch(target, change);
  }
  Event key(EventType::KeyDown);
  key.setKeyCode(keyCode);
  key.setStagePoint(pointer_);
  // The focus is asked for again because a Change listener may have moved it.
  dispatch(focus(), key);
}

void Stage::textInput(std::string_view text) {
  Node& target = focus();
  auto* field = dynamic_cast<TextBox*>(&target);
  // The field takes the text before TextInput is sent, so listeners see it already changed. An
  // empty result from typeText() means nothing was taken, and no Change follows.
  const bool taken = field != nullptr && !field->typeText(text).empty();
  Event typed(EventType::TextInput);
  typed.setText(std::string(text));
  dispatch(target, typed);
  if (taken) {
    Event change(EventType::Change);
    dispatch(focus(), change);
  }
}

void Stage::enterFrame(std::int64_t nowMs) {
  frameTimeMs_ = nowMs;
  frameTargets_.clear();
  // Listeners are gathered before any is called, so they can add or remove children without
  // disturbing the walk. A node added during the frame first hears the event in the next one.
  auto walk = [this](auto& self, Node& node) -> void {
    if (node.hasListener(EventType::EnterFrame)) frameTargets_.push_back(node.shared_from_this());
    if (const Group* group = node.asGroup()) {
      for (const auto& child : group->children()) self(self, *child);
    }
  };
  walk(walk, *this);
  for (const auto& node : frameTargets_) {
    if (node->stage() != this) continue;  // taken off by an earlier listener of this frame
    // Sent to the node alone and not through dispatch(): an ancestor that listens has its own
    // place in the list and would otherwise be called twice.
    Event frame(EventType::EnterFrame);
    frame.setTarget(node.get());
    frame.setCurrentTarget(node.get());
    node->invokeListeners(frame);
  }
  frameTargets_.clear();
  updateHover();
}

}  // namespace runtime::display

/*
 * Ties a scroll bar to a text field in both directions. When the field scrolls, update sizes and
 * places the thumb; when the user moves the thumb, placeThumb turns its position into a line
 * through lineAt. Arrow holds and drags share the release_ and frame_ listeners, which live from
 * mouse down until release. dragging_ separates the two directions, so that the field's scroll
 * events do not move a thumb the user is holding.
 */
#include "features/social/screens/QXTextScrollBar.h"

#include <algorithm>
#include <cmath>

#include "core/QXCoreServices.h"
#include "runtime/Loop.h"
#include "runtime/display/Button.h"
#include "runtime/display/Stage.h"
#include "runtime/numbers.h"

using runtime::display::Event;
using runtime::display::EventType;
using runtime::display::Node;

namespace {
void enable(Node* node, bool on) {
  if (auto* button = dynamic_cast<runtime::display::Button*>(node)) button->setEnabled(on);
}
}  // namespace

QXTextScrollBar::QXTextScrollBar(std::shared_ptr<runtime::display::TextBox> field,
                                 std::shared_ptr<runtime::display::Group> bar, double trackHeight)
    : field_(std::move(field)), bar_(std::move(bar)) {
  up_ = bar_->childByName("mc_upArrow");
  down_ = bar_->childByName("mc_downArrow");
  thumb_ = bar_->childByName("mc_scrollTrack");
  road_ = bar_->childByName("mc_scrollRoad");
  if (road_ != nullptr) road_->setHeight(trackHeight > 0 ? trackHeight : field_->boxHeight());
  if (up_ != nullptr && down_ != nullptr) {
    // The free stretch between the arrows, and below it the thumb's topmost position. With the up
    // arrow at 0 and 10 high and the down arrow at 110, space_ is 100 and highest_ is 10.
    space_ = std::floor(down_->y() - up_->y() - up_->height());
    highest_ = std::floor(up_->y() + up_->height());
    listening_.push_back(up_->on(EventType::MouseDown, [this](Event&) { pressArrow(-1); }));
    listening_.push_back(down_->on(EventType::MouseDown, [this](Event&) { pressArrow(1); }));
  }
  if (road_ != nullptr) listening_.push_back(road_->on(EventType::MouseDown, [this](Event&) { pressTrack(); }));
  if (thumb_ != nullptr) listening_.push_back(thumb_->on(EventType::MouseDown, [this](Event&) { startDrag(); }));
  listening_.push_back(field_->on(EventType::Scroll, [this](Event&) {
    if (!dragging_) update();
  }));
  // Once the bar is off the stage, a hold or drag has to end without waiting for the mouse to come
  // up.
  listening_.push_back(bar_->on(EventType::RemovedFromStage, [this](Event&) { release(); }));
  // A selectable text scrolls itself under the wheel (the stage sees to it).
  listening_.push_back(field_->on(EventType::MouseWheel, [this](Event& e) {
    // Rounding goes downwards, so the directions differ for odd values: a delta of 3 scrolls one
    // line up, -3 two lines down, and 1 does nothing.
    if (!field_->selectable()) field_->setScrollV(field_->scrollV() - static_cast<int>(std::floor(e.delta() / 2.0)));
  }));
  update();
}

QXTextScrollBar::~QXTextScrollBar() = default;

bool QXTextScrollBar::thumbShown() const { return thumb_ != nullptr && thumb_->visible(); }
double QXTextScrollBar::thumbTop() const { return thumb_ ? thumb_->y() : 0; }
double QXTextScrollBar::thumbHeight() const { return thumb_ ? thumb_->height() : 0; }

int QXTextScrollBar::lineAt(double top) const {
  // With no room to travel there is nothing to divide by, so the first line is the answer.
  if (travel_ <= 0) return 1;
  return runtime::cutInt32(1 + (field_->maxScrollV() - 1) * (top - highest_) / travel_);
}

void QXTextScrollBar::update() {
  const int most = field_->maxScrollV();
  const bool scrolls = most > 1;
  enable(up_, scrolls);
  enable(down_, scrolls);
  if (thumb_ == nullptr) return;
  thumb_->setVisible(scrolls);
  // Leaving here also keeps most - 1 from being 0 in the division below.
  if (!scrolls) return;
  const double height = std::floor(space_ * std::pow(1.0 / most, 1.0 / 3.0));
  thumb_->setHeight(height);
  travel_ = std::floor(space_ - height);
  thumb_->setY(std::floor(highest_ + travel_ * (field_->scrollV() - 1) / (most - 1)));
}

void QXTextScrollBar::pressArrow(int step) {
  if (field_->maxScrollV() <= 1) return;
  field_->setScrollV(field_->scrollV() + step);
  held_ = step;
  heldSince_ = static_cast<double>(QXCoreServices::loop().nowMs());
  // The mouse may come up away from the arrow, so the stage is listened to. Without a stage the
  // press scrolls a single line and no repeat starts.
  if (auto* stage = bar_->stage()) {
    release_ = stage->on(EventType::MouseUp, [this](Event&) { release(); });
    frame_ = bar_->on(EventType::EnterFrame, [this](Event&) { frame(); });
  }
}

void QXTextScrollBar::pressTrack() {
  if (thumb_ == nullptr || !thumb_->visible() || bar_->stage() == nullptr) return;
  const double pointer = bar_->globalToLocal(bar_->stage()->pointer()).y;
  const double half = thumb_->height() / 2;
  // Centres the thumb on the pointer and keeps it between the arrows. With the sizes above, a
  // pointer at 60 gives top 35, one at 20 gives 10 instead of -5, and one at 100 gives 60.
  double top = pointer - half;
  if (pointer - half < highest_) top = highest_;
  if (down_ != nullptr && pointer + half > down_->y()) top = down_->y() - thumb_->height();
  placeThumb(top);
}

void QXTextScrollBar::placeThumb(double top) {
  top = std::clamp(top, highest_, highest_ + std::max(0.0, travel_));
  thumb_->setY(top);
  // pressTrack comes here outside a drag and frame during one, so the former value is put back
  // instead of false.
  const bool was = dragging_;
  dragging_ = true;  // the field's answer must not move the thumb back
  field_->setScrollV(lineAt(top));
  dragging_ = was;
}

void QXTextScrollBar::startDrag() {
  auto* stage = bar_->stage();
  if (thumb_ == nullptr || stage == nullptr) return;
  dragging_ = true;
  // Keeps the grabbed point under the pointer: taken at 30 with the thumb at 10, the offset is 20,
  // and a pointer at 45 later puts the top at 25.
  grabOffset_ = bar_->globalToLocal(stage->pointer()).y - thumb_->y();
  release_ = stage->on(EventType::MouseUp, [this](Event&) { release(); });
  frame_ = bar_->on(EventType::EnterFrame, [this](Event&) { frame(); });
}

void QXTextScrollBar::frame() {
  auto* stage = bar_->stage();
  if (stage == nullptr) return release();
  if (dragging_) {
    placeThumb(bar_->globalToLocal(stage->pointer()).y - grabOffset_);
  } else if (held_ != 0 && static_cast<double>(QXCoreServices::loop().nowMs()) - heldSince_ > HOLD_MS) {
    field_->setScrollV(field_->scrollV() + held_);
  }
}

void QXTextScrollBar::release() {
  const bool wasDragging = dragging_;
  dragging_ = false;
  held_ = 0;
  release_.reset();
  frame_.reset();
  // A drag can leave the thumb between two lines; with dragging_ cleared, update moves it to the
  // place of the line now shown.
  if (wasDragging) update();
}

/*
 * Bounds follow the picture shown for the pointer's state, while hits are tested on a fixed area
 * whatever the state.
 */
#include "runtime/display/Button.h"

namespace runtime::display {

void Button::setEnabled(bool v) {
  enabled_ = v;
  // pointerState ignores input while disabled, so a pressed button would otherwise stay Down.
  if (!v) state_ = State::Up;
}

void Button::pointerState(bool over, bool down) {
  if (!enabled_) return;
  // Pressed but no longer over counts as Up.
  state_ = down && over ? State::Down : over ? State::Over : State::Up;
}

const Node* Button::shownState() const {
  const Node* shown = state_ == State::Down ? down_.get() : state_ == State::Over ? over_.get() : up_.get();
  return shown != nullptr ? shown : up_.get();
}

void Button::gatherBounds(const Matrix& toSpace, BoundsBuilder& out) const {
  if (const Node* shown = shownState()) shown->collectBounds(toSpace * shown->localMatrix(), out);
}

bool Button::shapeHit(Point local) const {
  const Node* area = hit_ ? hit_.get() : up_.get();
  if (area == nullptr) return false;
  return area->shapeHit(area->fromParent(local));
}

}  // namespace runtime::display

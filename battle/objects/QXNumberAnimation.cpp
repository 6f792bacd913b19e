/*
 * Floats an HTML text upward and then takes it off the display. Starting it hooks the object to
 * both its container and the shared timer; from then on a newer tick lifts it one step, and the
 * step that reaches the full height disposes it.
 */
#include "battle/objects/QXNumberAnimation.h"

#include "core/QXCoreServices.h"
#include "core/QXProxyTimerManager.h"
#include "runtime/Loop.h"
#include "runtime/display/TextBox.h"

const runtime::display::GlowFilter QXNumberAnimation::HP_FILTER{0x3E0000, 1, 2, 2, 500, 2};

std::shared_ptr<QXNumberAnimation> QXNumberAnimation::play(runtime::display::Group& container, double x, double y,
                                                           const std::string& html) {
  auto text = std::make_shared<QXNumberAnimation>(x, y, html);
  container.addChild(text);
  QXProxyTimerManager::defaultInstance().addTask(*text);
  return text;
}

QXNumberAnimation::QXNumberAnimation(double x, double y, const std::string& html)
    : textField_(std::make_shared<runtime::display::TextBox>()) {
  textField_->setHtmlText(html);
  textField_->setSelectable(false);
  textField_->setFilters({HP_FILTER});
  addChild(textField_);
  setPosition(x, y);
  setMouseEnabled(false);
  setMouseChildren(false);
}

// Covers a text that is destroyed without dispose, so that the timer does not keep calling a dead
// object.
QXNumberAnimation::~QXNumberAnimation() { QXProxyTimerManager::defaultInstance().removeTask(*this); }

void QXNumberAnimation::update(int tick) {
  // In integers 1000 / 25 is 40, so a tick no later than the last one is dropped: a difference of
  // 0 gives 0 < 40, while 1 gives 40 < 40 and moves the text.
  if ((tick - lastPlayTick) * 40 < 1000 / 25) return;
  lastPlayTick = tick;
  setY(y() - moveSpeed);
  currentMoveHeight += moveSpeed;
  if (currentMoveHeight >= maxMoveHeight) dispose();
}

void QXNumberAnimation::dispose() {
  QXProxyTimerManager::defaultInstance().removeTask(*this);
  if (auto* container = parent()) {
    // Leaving the container may end it inside its own tick: keep it to the event's end.
    QXCoreServices::loop().deferRelease(shared_from_this());
    container->removeChild(*this);
  }
  textField_ = nullptr;
  QXSprite::dispose();
}

/*
 * Runs the one pop-up wait window of a context from a shared WaitSlot. open() fills the slot and
 * starts a one-second timer, onWaitTimer() counts down, and close() empties the slot so that the
 * next open() passes its assertion. A window made directly stays out of the slot and has no
 * count-down.
 */
#include "core/QXPlayerWaitWin.h"

#include "core/LOGGER.h"
#include "core/QXContext.h"
#include "core/QXCoreServices.h"
#include "runtime/Loop.h"
#include "runtime/Timer.h"
#include "runtime/display/TextBox.h"
#include "core/QXGlobalFunctionDisplay.h"

namespace {

constexpr double kWaitPeriodMs = 1000;

// The one open window and its count-down.
struct WaitSlot {
  std::shared_ptr<QXPlayerWaitWin> view;
  int waitCount = QXPlayerWaitWin::DELAY_TIME;
  std::shared_ptr<runtime::Timer> waitTimer;
  runtime::Subscription tick;
  std::function<void()> timeOutFunction;
};

WaitSlot& waitSlot() { return QXContext::current().slot<WaitSlot>(); }

}  // namespace

QXPlayerWaitWin::QXPlayerWaitWin(const std::string& text)
    : text_(text.empty() ? QXCoreServices::localMessage("opening") : text) {
  setName("playerWaitWin");
  playerWaitWin_ = QXCoreServices::libraryObject("LoadingBar");
  runtime::display::TextBox* tips = nullptr;
  if (playerWaitWin_) {
    addChild(playerWaitWin_);
    if (auto* clip = playerWaitWin_->asGroup()) tips = dynamic_cast<runtime::display::TextBox*>(clip->childByName("txt_tips"));
    // Its animation runs while the window is up.
    QXGlobalFunction::playClips(playerWaitWin_.get());
  }
  // Also reached when the clip exists but has no "txt_tips" of type TextBox; the new field is then
  // added after the clip.
  if (tips == nullptr) {
    // Without the library clip the text alone, readable.
    auto field = std::make_shared<runtime::display::TextBox>();
    field->setName("txt_tips");
    field->setWidth(260);
    field->setHeight(30);
    field->setFormat(15, 0xFFFFFF, false);
    addChild(field);
    tips = field.get();
  }
  tips->setText(text_);
}

void QXPlayerWaitWin::open(const std::string& text, std::function<void()> timeOutFunction, int seconds) {
  WaitSlot& slot = waitSlot();
  LOGGER_ASSERT(slot.view == nullptr, "[QXPlayerWaitWin.open]a wait window is already open");
  slot.view = std::make_shared<QXPlayerWaitWin>(text);
  QXCoreServices::ui().addPopUp(slot.view, true);
  slot.waitCount = seconds;
  slot.timeOutFunction = std::move(timeOutFunction);
  slot.waitTimer = std::make_shared<runtime::Timer>(QXCoreServices::loop(), kWaitPeriodMs);
  slot.tick = slot.waitTimer->onTimer([] { onWaitTimer(); });
  slot.waitTimer->start();
}

void QXPlayerWaitWin::onWaitTimer() {
  WaitSlot& slot = waitSlot();
  // With 3 seconds the ticks leave 2, 1 and 0, and the third goes on to the time-out. A start of 0
  // or less ends at the first tick.
  if (--slot.waitCount > 0) return;
  // The window is still open while the time-out function runs.
  if (auto timeOut = slot.timeOutFunction) timeOut();
  // The time-out function runs from a copy, so it may call close() itself; this call then finds no
  // view and returns.
  close();
}

void QXPlayerWaitWin::close() {
  WaitSlot& slot = waitSlot();
  if (slot.view == nullptr) return;
  slot.tick.reset();
  if (slot.waitTimer) {
    slot.waitTimer->stop();
    // close() may run inside the timer's own event.
    QXCoreServices::loop().deferRelease(std::move(slot.waitTimer));
  }
  slot.timeOutFunction = nullptr;
  slot.waitCount = DELAY_TIME;
  // Moving the view out empties the slot before the pop-up is removed, and the local pointer keeps
  // the window alive through that call.
  const std::shared_ptr<QXPlayerWaitWin> view = std::move(slot.view);
  QXCoreServices::ui().removePopUp(*view);
}

int QXPlayerWaitWin::waitCount() { return waitSlot().waitCount; }

std::shared_ptr<QXPlayerWaitWin> QXPlayerWaitWin::playerWaitView() { return waitSlot().view; }

/*
 * Two clocks drive the ticker: the tick clock moves the text, and the wait timer looks at the
 * queue again after it was found empty. Both end in the same step, which either shows the next
 * notice or hides the clip and starts the wait. The queue belongs to the caller and is held by
 * pointer, so it must outlive this menu. Initialization has to come first, since it finds the clip
 * and joins the tick clock; disposal undoes both.
 */
#include "features/account/hud/SystemNoticeMenu.h"

#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXProxyTimerManager.h"
#include "runtime/Log.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextBox.h"

using runtime::display::TextBox;

void SystemNoticeMenu::initialize(runtime::display::Group& manor) {
  runtime::display::Node* found = manor.childByName("mc_system_notice");
  auto* clip = dynamic_cast<runtime::display::Clip*>(found);
  if (clip == nullptr) {
    runtime::trace(runtime::LogLevel::Warn, "[ui]main scene has no mc_system_notice");
    return;
  }
  clip_ = std::static_pointer_cast<runtime::display::Clip>(manor.removeChild(*clip));
  text_ = dynamic_cast<TextBox*>(clip_->childByName("txt_system_notice"));
  clip_->setMouseEnabled(false);
  clip_->setMouseChildren(false);
  if (text_ != nullptr) text_->setWordWrap(false);
  auto mask = std::make_shared<runtime::display::Shape>();
  mask->graphics().beginFill(0x000000);
  // The mask is added beside the clip, not inside it, so its rectangle is drawn at the clip's own
  // x and y.
  mask->graphics().drawRect(clip_->x(), clip_->y(), clip_->width(), clip_->height());
  mask->graphics().endFill();
  addChild(clip_);
  addChild(mask);
  clip_->setMask(mask);
  takeNext();
  QXProxyTimerManager::defaultInstance().addTask(*this);
}

void SystemNoticeMenu::takeNext() {
  if (!clip_) return;
  clip_->setVisible(!noticeList_->empty());
  if (noticeList_->empty()) {
    if (text_ != nullptr) text_->setText("");
    if (!wait_) {
      runtime::trace(runtime::LogLevel::Info, "[ui]notice ticker waits");
      wait_ = std::make_unique<runtime::Timer>(QXCoreServices::loop(), WAIT_MS);
      waitTick_ = wait_->onTimer([this] { onWaitTimer(); });
    }
    wait_->start();
    return;
  }
  // Copied, since pop_front destroys the queue's element.
  const std::string notice = noticeList_->front();
  noticeList_->pop_front();
  if (text_ != nullptr) {
    text_->setHtmlText(notice);
    text_->setX(START_POS);
    // The width fits this notice only after setHtmlText. A text 200 px wide gets -13 - 200 = -213,
    // so from 467 it travels 680 px, which is 340 ticks at STEP 2.
    endPos_ = DEFAULT_END_POS - text_->textWidth();
  }
  runtime::trace(runtime::LogLevel::Info, "[ui]notice scrolls " + notice);
  QXFunctionManager::instance().executeFunction(NOTICE_RECEIVED, notice, true);
}

void SystemNoticeMenu::update(int /*tick*/) {
  if (text_ == nullptr) return;
  text_->setX(text_->x() - STEP);
  if (text_->x() > endPos_) return;
  // A text the tick takes ends the wait: the wait timer must not cut it short.
  if (!noticeList_->empty()) endWait();
  takeNext();
}

void SystemNoticeMenu::endWait() {
  if (!wait_) return;
  waitTick_.reset();
  wait_->stop();
  // The timer may be the one calling: it goes at the end of the event.
  QXCoreServices::loop().deferRelease(std::shared_ptr<runtime::Timer>(std::move(wait_)));
}

void SystemNoticeMenu::onWaitTimer() {
  if (noticeList_->empty()) return;
  endWait();
  QXProxyTimerManager& ticks = QXProxyTimerManager::defaultInstance();
  ticks.removeTask(*this);
  takeNext();
  ticks.addTask(*this);
}

void SystemNoticeMenu::dispose() {
  endWait();
  QXProxyTimerManager::defaultInstance().removeTask(*this);
  if (clip_) clip_->setMask(nullptr);
  removeChildren();
  clip_.reset();
  text_ = nullptr;
}

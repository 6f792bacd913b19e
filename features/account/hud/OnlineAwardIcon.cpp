/*
 * Runs the countdown to the next online award and switches the icon between waiting and claimable.
 * The remaining seconds pass through the account: the constructor reads them, less the time since
 * the last icon was disposed, while a press and dispose write the timer's value back. A bus
 * message about a new award time returns the icon to waiting. Both the bus and the timer call into
 * this object, so dispose must close them before it is destroyed.
 */
#include "features/account/hud/OnlineAwardIcon.h"

#include <climits>
#include <cmath>

#include "core/QXByteBlob.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobalFunction.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "features/account/QXUserInfo.h"
#include "features/account/hud/HudMenu.h"
#include "runtime/Loop.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextBox.h"
#include "templates/QXTemplateDataManager.h"
#include "runtime/numbers.h"

using runtime::display::TextBox;

namespace {
// Only the address is used: together with this it forms the id of the bus registration.
const char kNext = 0;
}

bool OnlineAwardIcon::awardRemains(const QXUserInfo& account) {
  const QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  const std::size_t rows = registry && registry->onlineAwardLoader ? registry->onlineAwardLoader->getValues().size() : 0;
  auto blob = QXByteBlob::fromValue(account.onlineAward);
  const auto flags = blob ? QXGlobalFunction::parseByteArray(&*blob) : std::nullopt;
  for (std::size_t i = 0; i < rows; ++i)
    if (!flags || i >= flags->size() || !(*flags)[i]) return true;
  return false;
}

OnlineAwardIcon::OnlineAwardIcon(std::shared_ptr<runtime::display::Clip> clip, QXUserInfo& account)
    : mc_(std::move(clip)), account_(&account) {
  if (!mc_) return;
  mc_->stop();
  // This reward clip sits directly in mc_ and stays hidden until onCountOk shows it.
  if (auto* receive = mc_->childByName("mc_receive_reward")) {
    receive->setMouseEnabled(false);
    receive->setVisible(false);
  }
  if (auto button = HudMenu::clipIn(*mc_, "mc_show_online_award")) button->gotoAndStop("frame_normal");
  press_ = mc_->on(runtime::display::EventType::Click, [this](runtime::display::Event&) { onPress(); });
  hasAward_ = awardRemains(account);
  // This path leaves timer_ null and registers nothing on the bus, which is why the other methods
  // test timer_ first.
  if (!hasAward_) {
    hide();
    return;
  }
  bus_.registerFunction(QXGlobaldef::CHANGE_NEXT_AWARD_TIME, QXFunctionId{this, &kNext},
                        [this](const QXFunctionArgs&) { onNextAwardTime(); });
  double seconds = account.nextAwardTime;
  if (seconds < 0) hide();
  std::int32_t& left = QXSession::enterFightTime();
  // -1 means no leaving time is stored. Otherwise the absence, in milliseconds, is taken off: 60
  // seconds left, gone at 10000 and back at 25500 gives 60 - 15.5 = 44.5, floored to 44.
  if (left != -1) seconds = std::floor(seconds - static_cast<double>(QXCoreServices::loop().nowMs() - left) / 1000);
  timer_ = QXCountDownTimer::create(runtime::cutInt32(seconds), INT_MAX, true, [this](const std::any&) { onCountOk(); });
  if (auto* text = dynamic_cast<TextBox*>(mc_->childByName("txt_online_count_down"))) {
    text->setMouseEnabled(false);
    timer_->setShowObject(std::static_pointer_cast<TextBox>(text->shared_from_this()));
  }
  // left is a reference into the session, so this clears the stored time and the same absence is
  // not subtracted again by a later icon.
  left = -1;
}

void OnlineAwardIcon::hide() {
  if (mc_) mc_->setVisible(false);
}

void OnlineAwardIcon::onCountOk() {
  // The state changes even if there is no clip to show it, so claimable() does not depend on the
  // artwork.
  claimable_ = true;
  if (!mc_) return;
  if (auto button = HudMenu::clipIn(*mc_, "mc_show_online_award")) {
    button->gotoAndStop("frame_finish");
    if (auto* receive = button->childByName("mc_receive")) receive->setMouseEnabled(false);
  }
  if (auto* reward = mc_->childByName("mc_receive_reward")) reward->setVisible(true);
}

void OnlineAwardIcon::onPress() {
  // Nothing to claim when no award remains: the hidden icon takes no press.
  if (!timer_) return;
  // The timer holds the current value while it runs, so the account is brought up to date before
  // the screen opens.
  account_->nextAwardTime = timer_->interval();
  HudMenu::openScreen("componentOnlineAward", "QXOnlineAwardComponent");
}

void OnlineAwardIcon::onNextAwardTime() {
  // A negative time hides the icon, but the timer and the claim state are still updated below.
  if (account_->nextAwardTime < 0) hide();
  if (!timer_) return;
  timer_->addSecond(account_->nextAwardTime);
  claimable_ = false;
  if (!mc_) return;
  if (auto button = HudMenu::clipIn(*mc_, "mc_show_online_award")) button->gotoAndStop("frame_normal");
  if (auto* reward = mc_->childByName("mc_receive_reward")) reward->setVisible(false);
}

void OnlineAwardIcon::dispose() {
  press_.reset();
  bus_.close();
  if (timer_) {
    // The interval has to be read before the timer is closed and released.
    account_->nextAwardTime = timer_->interval();
    timer_->close();
    timer_.reset();
  }
  // The leaving time is stored even when no timer ran; the next icon that builds a timer uses it
  // and clears it.
  QXSession::enterFightTime() = static_cast<std::int32_t>(QXCoreServices::loop().nowMs());
}

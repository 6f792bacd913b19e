/*
 * Launches a princess who is ready and, for one who is not, makes a single paid request to the
 * server. Both click methods note the princess's index, then call her slot's click or go to
 * offerPaidClearing. Agreeing to the price sets the waiting flag, starts the time-out and sends.
 * The reply, a refusal and the time-out all finish through endWait, which clears the flag and the
 * timer, so a new offer can follow.
 */
#include "battle/module/QXPrincessPaidUse.h"

#include <exception>

#include "battle/objects/QXPrincess.h"
#include "battle/scene/QXPrincessUI.h"
#include "core/LOGGER.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobaldef.h"
#include "core/QXProxyTimer.h"
#include "core/QXProxyTimerManager.h"
#include "network/QXDownwardProtocol.h"
#include "runtime/Loop.h"
#include "runtime/numbers.h"
#include "templates/QXGlobalFunction.h"
#include "ui/QXScrollMessage.h"

namespace {
// The addresses of these two go into the function ids, not their values, so the reply and refusal
// handlers of one object have different ids.
const char kReply = 0, kRefused = 0;
}

QXPrincessPaidUse::QXPrincessPaidUse(Hooks hooks, FormulaCall formulas, std::int32_t manorLevel)
    : hooks_(std::move(hooks)), formulas_(std::move(formulas)), manorLevel_(manorLevel) {
  bus_.registerFunction(std::to_string(QXDownwardProtocol::IMMED_USE_PRINCESS), QXFunctionId{this, &kReply},
                        [this](const QXFunctionArgs& args) { onReply(args.get<runtime::amf::Value>(0)); });
  bus_.registerFunction(QXGlobaldef::BUTTON_MOUSEENABLE_STATE, QXFunctionId{this, &kRefused},
                        [this](const QXFunctionArgs&) { onRefused(); });
}

QXPrincessPaidUse::~QXPrincessPaidUse() {
  if (timeout_) timeout_->destroy();
}

// With no formula, or one that throws, the price is 0, for which askGold agrees at once.
std::int32_t QXPrincessPaidUse::getGold() const {
  if (!formulas_) return 0;
  try {
    return runtime::cutInt32(
        formulas_("princess_active_skill_gold", {{"num", double(usedCount_)}, {"user_lv", double(manorLevel_)}}));
  } catch (const std::exception& error) {
    LOGGER_WARN("[QXPrincessPaidUse.getGold]", error.what());
    return 0;
  }
}

void QXPrincessPaidUse::clickPrincessSkillButton(std::size_t index) {
  princessIndex_ = index;
  const auto slot = hooks_.slotAt ? hooks_.slotAt(index) : nullptr;
  if (slot && slot->getPrincess() && slot->getPrincess()->canSkill) {
    slot->click();
    refreshButtons();
    return;
  }
  offerPaidClearing();
}

void QXPrincessPaidUse::clickPrincessFigure(QXPrincessUI& slot) {
  // The slot is matched by address from index 0 up to the first null; a slot not found leaves the
  // remembered index as it was.
  for (std::size_t i = 0; hooks_.slotAt; ++i) {
    const auto at = hooks_.slotAt(i);
    if (!at) break;
    if (at.get() == &slot) {
      princessIndex_ = i;
      break;
    }
  }
  if (!slot.getPrincess() || !slot.getPrincess()->canSkill) return offerPaidClearing();
  refreshButtons();
  slot.click();
}

void QXPrincessPaidUse::offerPaidClearing() {
  if (waiting_ || !hooks_.askGold || !hooks_.send) return;
  hooks_.askGold(getGold(), [this] {
    // Checked again because the player may accept after another confirmation has already begun a
    // wait. The flag is set before the send, since onReply drops an answer that finds no wait.
    if (waiting_) return;
    waiting_ = true;
    startTimeout();
    refreshButtons();
    hooks_.send();
  });
}

void QXPrincessPaidUse::startTimeout() {
  timeout_ = std::make_unique<QXProxyTimer>(QXProxyTimerManager::toolInstance(), REPLY_TIMEOUT_TOOL_TICKS, 1);
  timeout_->setOnTimer([this](QXProxyTimer&) {
    QXScrollMessage::warn(QXGlobalFunction::getLocalMessage("princessPaidUseNoAnswer"));
    endWait();
  });
  timeout_->start();
}

void QXPrincessPaidUse::carryOn(const Carried& from) {
  usedCount_ = from.usedCount;
  princessIndex_ = from.princessIndex;
  // A wait already running here keeps its own timer; the count and the index are taken over in
  // either case.
  if (from.waiting && !waiting_) {
    waiting_ = true;
    startTimeout();
  }
  refreshButtons();
}

void QXPrincessPaidUse::onReply(const runtime::amf::Value& body) {
  if (!waiting_) return;  // a late answer after the wait ended changes nothing more
  endWait();
  usedCount_ = body["usedCount"].toInt();
  if (hooks_.setGold) hooks_.setGold(body["gold"].toInt());
  if (const auto slot = hooks_.slotAt ? hooks_.slotAt(princessIndex_) : nullptr; slot && slot->getPrincess())
    slot->click(true, body["key"].toText());
}

void QXPrincessPaidUse::onRefused() {
  // The bus key is not tied to this request, so a refusal outside a wait is ignored.
  if (waiting_) endWait();
}

void QXPrincessPaidUse::endWait() {
  waiting_ = false;
  if (timeout_) {
    timeout_->destroy();
    // The time-out may end inside its own timer event.
    QXCoreServices::loop().deferRelease(std::shared_ptr<QXProxyTimer>(std::move(timeout_)));
  }
}

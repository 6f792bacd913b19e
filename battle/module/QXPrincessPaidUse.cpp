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

void QXPrincessPaidUse::tap(QXPrincessUI& slot) {
  const auto& figure = slot.getPrincess();
  if (!figure) return;
  if (figure->canSkill) {
    slot.click();
    return;
  }
  if (waiting_ || !hooks_.askGold || !hooks_.send) return;
  std::weak_ptr<QXPrincessUI> weak = slot.shared_from_this();
  hooks_.askGold(getGold(), [this, weak] {
    if (waiting_ || weak.expired()) return;
    waiting_ = true;
    slot_ = weak;
    timeout_ = std::make_unique<QXProxyTimer>(QXProxyTimerManager::toolInstance(), REPLY_TIMEOUT_TOOL_TICKS, 1);
    timeout_->setOnTimer([this](QXProxyTimer&) {
      QXScrollMessage::warn(QXGlobalFunction::getLocalMessage("princessPaidUseNoAnswer"));
      endWait();
    });
    timeout_->start();
    hooks_.send();
  });
}

void QXPrincessPaidUse::onReply(const runtime::amf::Value& body) {
  if (!waiting_) return;  // a late answer after the wait ended changes nothing more
  const auto slot = slot_.lock();
  endWait();
  usedCount_ = body["usedCount"].toInt();
  if (hooks_.setGold) hooks_.setGold(body["gold"].toInt());
  if (slot) slot->click(true, body["key"].toText());
}

void QXPrincessPaidUse::onRefused() {
  if (waiting_) endWait();
}

void QXPrincessPaidUse::endWait() {
  waiting_ = false;
  slot_.reset();
  if (timeout_) {
    timeout_->destroy();
    // The time-out may end inside its own timer event.
    QXCoreServices::loop().deferRelease(std::shared_ptr<QXProxyTimer>(std::move(timeout_)));
  }
}

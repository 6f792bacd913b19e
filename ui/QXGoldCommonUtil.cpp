#include "ui/QXGoldCommonUtil.h"

#include <utility>

#include "core/IUserInfoSource.h"
#include "core/QXContext.h"
#include "core/QXGlobaldef.h"
#include "enum/ComponentType.h"
#include "runtime/Log.h"
#include "templates/QXGlobalFunction.h"
#include "ui/QXAlert.h"
#include "ui/QXComponentClasses.h"
#include "ui/QXCompomentManager.h"

namespace {

struct PendingSpend {
  std::uint64_t token = 0;  // of the latest call; an answer for an older one is ignored
  QXGoldCommonUtil::Callback success;
  QXGoldCommonUtil::Callback cancel;
  bool set = false;
  std::weak_ptr<QXAlert> dialog;  // the question of the pending spend while it is open
};

PendingSpend& pendingSpend() { return QXContext::current().slot<PendingSpend>(); }

// A question whose spend was replaced answers nothing any more: it goes.
void dismissDialog(PendingSpend& p) {
  if (auto open = std::exchange(p.dialog, {}).lock()) open->dismiss();
}

void drop(PendingSpend& p) {
  p.success = nullptr;
  p.cancel = nullptr;
  p.dialog.reset();
  p.set = false;
}

void runSuccess(PendingSpend& p) {
  auto action = std::exchange(p.success, nullptr);
  drop(p);
  if (action) action();
}

void openByClass(std::string_view id, std::string_view className) {
  const auto* make = QXComponentClasses::instance().find(className);
  if (make == nullptr) {
    runtime::trace(runtime::LogLevel::Warn, "[QXGoldCommonUtil] no screen class " + std::string(className));
    return;
  }
  QXCompomentManager::open(id, *make);
}

void answer(std::uint64_t token, int code) {
  PendingSpend& p = pendingSpend();
  if (token != p.token || !p.set) return;  // an answer for a spend that is no longer the pending one
  switch (code) {
    case QXAlert::YES:
      runSuccess(p);
      break;
    case QXAlert::NO: {
      auto cancel = std::exchange(p.cancel, nullptr);
      drop(p);
      if (cancel) cancel();
      break;
    }
    case QXAlert::RECHARGE:
      // The registry answers the recharge id with its own message.
      QXCompomentManager::open(ComponentType::COMPONENT_RECHARGE, {});
      break;
    case QXAlert::CHECK_ACTIVITY:
      openByClass(ComponentType::COMPONENT_ACTIVITY_INFO, "QXActivityInfoComponent");
      break;
    default:
      break;
  }
}

std::int32_t playerGold() {
  const IUserInfoSource* user = IUserInfoSource::current();
  return user != nullptr ? user->gold() : 0;
}

}  // namespace

void QXGoldCommonUtil::consumeGold(std::int32_t cost, const QXGoldConsumTip& prompt, Callback onSuccess,
                                   Callback onCancel) {
  PendingSpend& p = pendingSpend();
  dismissDialog(p);
  const std::uint64_t token = ++p.token;
  p.success = std::move(onSuccess);
  p.cancel = std::move(onCancel);
  p.set = true;
  const std::string title = QXGlobalFunction::getLocalMessage("prompt");
  if (cost <= 0) {
    runSuccess(p);
    return;
  }
  if (playerGold() < cost) {
    QXAlert::showGameAlert(QXAlert::RECHARGE_DIALOG, title, std::string(QXGlobaldef::GOLD_RECHARGE_TEXT),
                           [token](int code) { answer(token, code); });
    p.dialog = QXAlert::lastShown();
    return;
  }
  if (QXGlobalFunction::getIsGoldCostTip(prompt)) {
    // The set stays, as after a question; only its action is used up.
    auto action = std::exchange(p.success, nullptr);
    if (action) action();
    return;
  }
  QXAlert::showGameAlert(QXAlert::GOLD_CONSUMPTION, title,
                         prompt.labelField + QXGlobalFunction::getLocalMessage("needExpend"),
                         [token](int code) { answer(token, code); }, {runtime::amf::Value(cost), prompt.toValue()});
  p.dialog = QXAlert::lastShown();
}

void QXGoldCommonUtil::diposeCallBack() {
  PendingSpend& p = pendingSpend();
  dismissDialog(p);
  ++p.token;
  drop(p);
}

bool QXGoldCommonUtil::pending() { return pendingSpend().set; }

/*
 * Sends the inn's check-in and tax requests and turns their answers into changes of the account
 * record, a countdown and bus events. The constructor registers the handlers, so answers are
 * handled from construction on, while the account record arrives later through setAccounts() and
 * may still be null. A check-in needs that record; a tax answer is announced even without it.
 * Login and check-in share one lazily made timer.
 */
#include "features/account/QXBaseCityProxy.h"

#include <climits>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobalFunction.h"
#include "core/QXGlobaldef.h"
#include "features/account/QXInnGuestInfo.h"
#include "features/account/QXUserInfoManager.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/numbers.h"
#include "templates/QXGlobalFunction.h"
#include "ui/QXFadeMsgTip.h"

using runtime::amf::Value;

namespace {
// Only the addresses count: paired with this, they give each registration its own id although the
// values are equal.
const char kCheckIn = 0, kTax = 0, kLogin = 0;
}

QXBaseCityProxy::QXBaseCityProxy() {
  bus_.registerFunction(std::to_string(QXDownwardProtocol::CHECK_IN), QXFunctionId{this, &kCheckIn},
                        [this](const QXFunctionArgs& args) { onCheckIn(args.get<Value>(0)); });
  bus_.registerFunction(std::to_string(QXDownwardProtocol::TAX), QXFunctionId{this, &kTax},
                        [this](const QXFunctionArgs& args) { onTax(args.get<Value>(0)); });
  bus_.registerFunction(QXGlobaldef::LOGIN_SUCCEEDED, QXFunctionId{this, &kLogin}, [this](const QXFunctionArgs& args) {
    // Adds to the timer without clearing it, unlike the check-in answer, which replaces the
    // remaining time.
    checkInCDTimer()->addSecond(runtime::cutInt32(args.get<Value>(0)["checkoutCountDown"].toNumber()));
  });
}

const std::shared_ptr<QXCountDownTimer>& QXBaseCityProxy::checkInCDTimer() {
  // Made on first use, so whichever of login, check-in or an outside caller comes first gets the
  // same timer as the later ones.
  if (!checkInCDTimer_) checkInCDTimer_ = QXCountDownTimer::create(0, INT_MAX, true);
  return checkInCDTimer_;
}

void QXBaseCityProxy::enterToFriend(const std::string& friendUserId, std::int32_t stayHours) {
  // Without an account record the request still goes out, with an empty guest name.
  const std::string name = accounts_ ? accounts_->userInfo().userName() : std::string();
  BattlePanelRequests::send(QXUpwardProtocol::CHECK_IN,
                            Value::object({{"hostId", friendUserId}, {"guestName", name}, {"stayHours", stayHours}}));
}

void QXBaseCityProxy::collectTax() { BattlePanelRequests::send(QXUpwardProtocol::TAX, Value::object({})); }

void QXBaseCityProxy::onCheckIn(const Value& answer) {
  // Without a record nothing happens at all: no timer change, no guest and no completion event.
  if (accounts_ == nullptr) return;
  QXUserInfo& account = accounts_->userInfo();
  auto guest = std::make_shared<QXInnGuestInfo>();
  guest->figureUrl = account.figureUrl().toText();
  guest->guestId = account.userId;
  guest->guestName = account.userName();
  account.setSilver(answer["silver"].toInt());
  account.userWorkNum = answer["guestNum"].toInt();
  account.userWorkLeftTime = answer["checkoutCountDown"].toNumber();
  // Cleared first because addSecond() adds up: with 100 seconds left and a new stay of 3600, the
  // countdown would otherwise get 3600 on top of the 100.
  checkInCDTimer()->clear();
  checkInCDTimer()->addSecond(runtime::cutInt32(account.userWorkLeftTime));
  guest->stayHours = answer["stayHours"].toInt();
  // Multiplied as double so that a large hour count does not overflow int32 arithmetic. A stay of
  // 8 hours gives 28800 seconds.
  guest->startTimer(runtime::cutInt32(static_cast<double>(guest->stayHours) * SECONDS_PER_HOUR));
  // The guest joins the list before the event below, so listeners already find it there.
  accounts_->friendInfo().innList.push_back(guest);
  QXFunctionManager::instance().executeFunction(ENTER_FRIEND_COMPLETE);
  const std::int32_t award = answer["award"].toInt();
  // The completion event has gone out by now; a zero award only leaves out the tip.
  if (award == 0) return;
  QXFadeMsgTip::normalAwardMsg(
      QXGlobalFunction::getDirectoryVersion(QXGlobaldef::DEFAULT_ASSETS_ID, "silver", QXGlobaldef::ASSET_TYPE_GIF),
      QXCoreServices::localMessage("gainSilverCoin"), QXCoreServices::localMessage("silverCoin") + "+" + std::to_string(award));
}

void QXBaseCityProxy::onTax(const Value& answer) {
  // Silver is updated before the event, so listeners read the new amount.
  if (accounts_ != nullptr) accounts_->userInfo().setSilver(answer["silver"].toInt());
  QXFunctionManager::instance().executeFunction(COLLECT_TAX_COMPLETE, answer["guests"]);
}

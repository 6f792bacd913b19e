#pragma once
// The inn, for the whole run: the answers of checking in as a guest at a
// friend's manor (CHECK_IN 20045) and of collecting the inn's tax (TAX
// 20046), and the countdown of the player's current stay (checkInCDTimer),
// which the login adds its "checkoutCountDown" to. Nothing in the client
// sends the two requests yet; their answers stay live.
#include <cstdint>
#include <memory>
#include <string>

#include "core/QXCountDownTimer.h"
#include "core/QXFunctionScope.h"
#include "runtime/amf/Value.h"

class QXUserInfoManager;

class QXBaseCityProxy {
 public:
  static constexpr const char* ENTER_FRIEND_COMPLETE = "enterFriendComplete";
  static constexpr const char* COLLECT_TAX_COMPLETE = "collectTxtComplete";
  static constexpr std::int32_t SECONDS_PER_HOUR = 3600;

  QXBaseCityProxy();
  void setAccounts(QXUserInfoManager* accounts) { accounts_ = accounts; }

  // The guest's name is the server's to know; the request carries it as documented.
  void enterToFriend(const std::string& friendUserId, std::int32_t stayHours);
  void collectTax();

  void onCheckIn(const runtime::amf::Value& answer);
  void onTax(const runtime::amf::Value& answer);
  const std::shared_ptr<QXCountDownTimer>& checkInCDTimer();

 private:
  QXUserInfoManager* accounts_ = nullptr;
  std::shared_ptr<QXCountDownTimer> checkInCDTimer_;
  QXFunctionScope bus_;
};

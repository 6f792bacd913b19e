#pragma once
// The game program's side of a store purchase of gold. sendPayRequestToSDK
// asks the launcher for the payment on the channel ("app_pay"); a paid
// order is reported to the game server (KERRO_PAY) with the recharge offer
// whose money equals the paid amount; the server's push
// RECHARGE_PAY_KERRO_GOLD (30020) brings the new gold and recharge totals,
// which go to the account. A payment that cannot be made, is cancelled or
// fails shows "充值出错！" (also at once when nobody serves "app_pay": the
// game runs outside the launcher or off a device). Several payments may be
// in flight; each answer is handled once, as it arrives.
#include <cstdint>
#include <functional>
#include <string>

#include "core/QXFunctionScope.h"
#include "runtime/amf/Value.h"

class QXAnyDataEvent;

class KerroPayManager {
 public:
  static constexpr const char* PAY_ERROR = "充值出错！";
  static constexpr const char* AMOUNT_UNKNOWN = "充值数额异常！";

  // What the manager reads and changes outside itself; the entry
  // application wires them once the account exists.
  struct Services {
    // The address kind in use: "ip", "telecomIP" or "unicomIP"; the
    // description names the configured "appServer.<kind>".
    std::function<std::string()> addressKind;
    std::function<void(std::int32_t gold)> setGold;
    std::function<void(std::int32_t state)> setFirstRechargeAwardState;
    // The recharge total: the account's VIP level follows it.
    std::function<void(std::int32_t rechargeGold)> setRechargeGold;
  };

  KerroPayManager();
  ~KerroPayManager();
  // The current context's manager (the registry's), or null.
  static KerroPayManager* instance();
  KerroPayManager(const KerroPayManager&) = delete;
  KerroPayManager& operator=(const KerroPayManager&) = delete;

  void setServices(Services services) { services_ = std::move(services); }

  // Starts a payment of `price` (whole currency units) for the recharge offer `rechargeId`.
  void sendPayRequestToSDK(std::int32_t price, std::int32_t rechargeId);

 private:
  void onPayResult(const QXAnyDataEvent& event);
  void onRechargePush(const runtime::amf::Value& body);

  Services services_;
  QXFunctionScope bus_;
};

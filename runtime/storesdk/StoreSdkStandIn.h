#pragma once
// Our stand-in for the app store's SDK (the native extension
// "com.vindel.ane"), for machines without the store: it draws the store's
// login, pay and exit dialogs in the running program's window and asks the
// store endpoints that the init call names for the token, the user and the
// pay notification. Statuses, as later events:
//   "VindelInit"     "init"                      after every init call
//   "VindelLogin"    "UserInfo=" + the user JSON  then "0*登录成功*" + token
//                    "未从应用服务器获取token"     when no token came
//   "VindelPay"      "errorCode:0;orderId:ID;amount:HUNDREDTHS"   paid and notified
//                    "errorCode:1;orderId:ID"     the player cancelled
//                    "errorCode:2;orderId:ID"     the notification failed
//   "VindelExitGame" "exit" | "back"              the exit dialog's answer
// Calls other than init, login, pay, exitgame and exit do nothing. Without
// a host (between the two programs) a call that needs one does nothing.
#include <functional>
#include <memory>
#include <string>

#include "runtime/extension/ExtensionContext.h"

namespace runtime::storesdk {

class StoreSdkHost;

class StoreSdkStandIn : public extension::ExtensionContext,
                        public std::enable_shared_from_this<StoreSdkStandIn> {
 public:
  static constexpr const char* EXTENSION_ID = "com.vindel.ane";

  using HostSource = std::function<StoreSdkHost*()>;
  // `random` gives the order ids' and login codes' randomness.
  StoreSdkStandIn(HostSource host, std::function<unsigned long long()> random);

  std::string call(const std::string& name, const std::vector<extension::Argument>& args) override;

 private:
  struct Init {
    std::string fixedPay;
    std::string appUserID;
    std::string serverNotifyURL;
    std::string getTokenURL;
    std::string getUserInfoURL;
  };
  void init(const std::vector<extension::Argument>& args);
  void login();
  void fetchUser(const std::string& token);
  void pay(const std::vector<extension::Argument>& args);
  void notifyPaid(const std::string& orderId, const std::string& fixedPay, const std::string& appUserID,
                  const std::string& ext);
  void exitGame();
  // Emits the status as a later event of the host's thread.
  void later(const std::string& code, const std::string& level);
  std::string randomHex();

  HostSource host_;
  std::function<unsigned long long()> random_;
  Init init_;
};

}  // namespace runtime::storesdk

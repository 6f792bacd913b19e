#pragma once
// The launcher's side of the launcher-game channel over the store user
// proxy: "app_login" is answered at once, from inside its dispatch, with
// the proxy's current values; each "app_pay" becomes one store payment, and
// each pay event of the proxy answers one waiting payment with
// "app_pay_result" (code 0 with the store's record, 1 cancelled, 2 failed).
// It serves from start() for as long as it lives: the whole run, the game
// program's included. The SDK's exit quits the application; every other
// proxy event goes on to onLauncherEvent.
#include <functional>
#include <memory>

#include "launcher/UserEvent.h"

class UserProxyVindel;
class QXAnyDataEvent;

class StoreChannelService {
 public:
  explicit StoreChannelService(std::shared_ptr<UserProxyVindel> proxy);
  ~StoreChannelService();
  StoreChannelService(const StoreChannelService&) = delete;
  StoreChannelService& operator=(const StoreChannelService&) = delete;

  UserProxyVindel& proxy() { return *proxy_; }
  // Serves the channel and starts the store SDK.
  void start();

  std::function<void(const UserEvent&)> onLauncherEvent;

 private:
  void onLogin(const QXAnyDataEvent& event);
  void onPay(const QXAnyDataEvent& event);
  void onProxyEvent(const UserEvent& event);
  void answerPay(int code, const UserEvent& event);

  std::shared_ptr<UserProxyVindel> proxy_;
  int waitingPays_ = 0;
};

#pragma once
// The launcher's store user proxy over the store SDK's extension: it starts
// the SDK, logs the player in, holds the player's store id, name and access
// token, pays and runs the SDK's exit flow. It reports to the launcher
// through onUserEvent: SDK_INIT (the first init status only), LOGIN_RESUTL
// (a session id longer than 32 characters), LOGIN_FAILED (the login was
// tried again MAX_LOGIN_RETRIES times in a row without a session), PAY_RESUTL
// (with the store's QXPayRecord), PAY_CANCAL, PAY_ERROR and SDK_EXIT.
//
// Login statuses are read by the first rule that applies: a third
// "*"-separated piece is the session id; the text "未从应用服务器获取" asks
// for another try; exactly one "UserInfo=" is followed by the JSON
// {"data": {"id", "name"}} of the player. Everything acts only on a device
// (QXAppStatus::available).
#include <optional>
#include <string>

#include "launcher/IUserProxy.h"
#include "launcher/QXChannelData.h"
#include "launcher/store/VindelSettings.h"
#include "runtime/extension/ExtensionContext.h"

class VindelExtension;

class UserProxyVindel : public IUserProxy {
 public:
  static constexpr int MAX_LOGIN_RETRIES = 3;

  UserProxyVindel(VindelExtension& extension, VindelSettings settings);
  ~UserProxyVindel() override;
  UserProxyVindel(const UserProxyVindel&) = delete;
  UserProxyVindel& operator=(const UserProxyVindel&) = delete;

  bool available() const override;
  std::string username() const override { return values_.username.value_or(""); }
  std::string sessionId() const override { return values_.sessionId.value_or(""); }
  std::string loginUin() const override { return values_.loginUin.value_or(""); }
  // The three values as the channel's answer carries them (unknown ones empty).
  const QXAppLoginResult& loginValues() const { return values_; }

  void initSDK() override;
  // A login the launcher asks for: the retries count from here.
  void login() override;
  void logout() override {}
  void chechVersion() override {}
  void setDebugModel() override {}
  void pay(const std::string& productId, const std::string& productName, double price, double listPrice,
           double count, const std::string& description) override;

  void onStatus(const runtime::extension::StatusEvent& event);

 private:
  void callLogin();
  void retryLogin();
  void onLoginStatus(const std::string& level);
  void onPayStatus(const std::string& level);
  void onExitStatus(const std::string& level);
  void dispatch(const char* type, std::any data = {});
  void setStatusHooks();

  VindelExtension& extension_;
  VindelSettings settings_;
  QXAppLoginResult values_;
  bool landscape_ = false;
  bool firstInit_ = false;
  int retries_ = 0;
  double pendingPrice_ = 0;
};

#pragma once
// A store adapter: the launcher holds the store login and answers
// "app_login" on the shared channel. Off a device nothing answers, so the
// login check never completes there.
#include <string>

#include "platform/QXBasePlatform.h"

class QXCommonPlatform : public QXBasePlatform {
 public:
  // The launcher's answer to "app_login": the store login's three texts.
  struct StoreLogin {
    runtime::amf::Value sessionId;
    runtime::amf::Value loginUin;
    runtime::amf::Value username;
  };
  // The launcher side of the channel; none outside the launcher.
  using Channel = std::function<void(std::function<void(const StoreLogin&)> answer)>;

  explicit QXCommonPlatform(std::string platform) : platform_(std::move(platform)) {}

  void checkLoginUser(Callback onFail, Callback onDone) override;
  const std::string& platformValue() const { return platform_; }

  // Installed by the launcher that serves "app_login".
  static void setChannel(Channel channel);

 private:
  void onLoginResult(const StoreLogin& login);

  std::string platform_;
  Callback onFail_;
  Callback onDone_;
};

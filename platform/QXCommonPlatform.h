#pragma once
// A store adapter: the launcher holds the store login and answers
// "app_login" on the shared channel (QXCenterEventDispatcher) from inside
// the request's dispatch. Off a device nothing is asked, and where the
// launcher does not serve the channel nothing answers: the login check then
// does not complete.
#include <string>

#include "platform/QXBasePlatform.h"

class QXAnyDataEvent;

class QXCommonPlatform : public QXBasePlatform {
 public:
  explicit QXCommonPlatform(std::string platform) : platform_(std::move(platform)) {}
  ~QXCommonPlatform() override;

  void checkLoginUser(Callback onFail, Callback onDone) override;
  const std::string& platformValue() const { return platform_; }

 private:
  void onLoginResult(const QXAnyDataEvent& event);

  std::string platform_;
  Callback onFail_;
  Callback onDone_;
};

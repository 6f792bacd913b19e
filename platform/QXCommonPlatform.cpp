#include "platform/QXCommonPlatform.h"

#include "launcher/QXAppStatus.h"

using runtime::amf::Value;

namespace {
// Shared by launcher and game program, like the channel it stands for.
QXCommonPlatform::Channel storeChannel;
}  // namespace

void QXCommonPlatform::setChannel(Channel channel) { storeChannel = std::move(channel); }

void QXCommonPlatform::checkLoginUser(Callback onFail, Callback onDone) {
  onFail_ = std::move(onFail);
  onDone_ = std::move(onDone);
  if (!QXAppStatus::available() || !storeChannel) return;
  std::weak_ptr<QXBasePlatform> self = weak_from_this();
  storeChannel([self](const StoreLogin& login) {
    if (auto adapter = self.lock()) static_cast<QXCommonPlatform&>(*adapter).onLoginResult(login);
  });
}

void QXCommonPlatform::onLoginResult(const StoreLogin& login) {
  Value& p = params();
  p.set("platform", Value(platform_));
  p.set("sid", login.sessionId);
  p.set("uid", login.loginUin);
  p.set("name", login.username);
  if (auto done = std::move(onDone_)) done();
}

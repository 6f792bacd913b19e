/*
 * Asks the launcher for the store login over the shared event channel and copies the answer into
 * the LOGIN parameters. The listener lives from the request to its first answer, or until the
 * adapter is destroyed.
 */
#include "platform/QXCommonPlatform.h"

#include "launcher/QXAppStatus.h"
#include "launcher/QXCenterEventDispatcher.h"
#include "launcher/QXChannelData.h"
#include "launcher/QXEventName.h"

using runtime::amf::Value;

namespace {
Value textOrNull(const std::optional<std::string>& text) { return text ? Value(*text) : Value::null(); }
}  // namespace

QXCommonPlatform::~QXCommonPlatform() {
  // The listener holds a bare this, so it must not outlive the adapter.
  QXCenterEventDispatcher::self().removeEventListener(QXEventName::APP_LOGIN_RESULT, this);
}

void QXCommonPlatform::checkLoginUser(Callback onFail, Callback onDone) {
  onFail_ = std::move(onFail);
  onDone_ = std::move(onDone);
  if (!QXAppStatus::available()) return;
  QXCenterEventDispatcher& channel = QXCenterEventDispatcher::self();
  // Registered before the request goes out, because the answer arrives during dispatchEvent.
  channel.addEventListener(QXEventName::APP_LOGIN_RESULT, this,
                           [this](const QXAnyDataEvent& event) { onLoginResult(event); });
  channel.dispatchEvent(QXAnyDataEvent(QXEventName::APP_LOGIN));
}

void QXCommonPlatform::onLoginResult(const QXAnyDataEvent& event) {
  QXCenterEventDispatcher::self().removeEventListener(QXEventName::APP_LOGIN_RESULT, this);
  // A payload of another type gives null here, and a default-constructed result is used instead.
  const auto* login = std::any_cast<QXAppLoginResult>(&event.data);
  const QXAppLoginResult none;
  const QXAppLoginResult& answer = login ? *login : none;
  Value& p = params();
  p.set("platform", Value(platform_));
  p.set("sid", textOrNull(answer.sessionId));
  p.set("uid", textOrNull(answer.loginUin));
  p.set("name", textOrNull(answer.username));
  // Moved out before the call, so a new check started inside it cannot overwrite the callback that
  // is running.
  if (auto done = std::move(onDone_)) done();
}

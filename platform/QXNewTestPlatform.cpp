/*
 * Copies the configured user id into "userIdStr", or an empty string when there is none, and calls
 * onDone before returning.
 */
#include "platform/QXNewTestPlatform.h"

#include "core/QXSession.h"
#include "launcher/QXLoadConfig.h"

void QXNewTestPlatform::checkLoginUser(Callback, Callback onDone) {
  std::string userid;
  if (const auto& config = QXSession::xmlConfig()) {
    const QXConfigElement element = config->getConfigInfoByUrl("platform.userid");
    if (element.found()) userid = element.text();
  }
  params().set("userIdStr", runtime::amf::Value(userid));
  if (onDone) onDone();
}

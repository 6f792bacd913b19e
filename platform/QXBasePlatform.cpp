/*
 * Chooses the platform adapter from the configured name and supplies the default behaviour
 * adapters inherit. getPlatform stores its adapter in the session, while getCurrPlatform builds a
 * new one and stores nothing. The default login and friend-list steps succeed at once, inside the
 * call.
 */
#include "platform/QXBasePlatform.h"

#include "core/QXSession.h"
#include "launcher/QXLoadConfig.h"
#include "platform/QXCommonPlatform.h"
#include "platform/QXKerroPlatform.h"
#include "platform/QXNewTestPlatform.h"
#include "platform/QXTessalPlatform.h"
#include "platform/QXTestPlatform.h"
#include "platform/QXVindelPlatform.h"

using runtime::amf::Value;

namespace {

std::string configuredName() {
  const auto& config = QXSession::xmlConfig();
  if (!config) return {};
  const QXConfigElement element = config->getConfigInfoByUrl("platform.name");
  return element.found() ? element.text() : std::string();
}

}  // namespace

// Matching is exact, so "Kerro" gives the test adapter, as does the empty name that stands for a
// missing configuration.
std::shared_ptr<QXBasePlatform> QXBasePlatform::create(std::string_view name) {
  if (name == "benchrun") return std::make_shared<QXNewTestPlatform>();
  if (name == "kerro") return std::make_shared<QXKerroPlatform>();
  if (name == "vindel") return std::make_shared<QXVindelPlatform>();
  if (name == "tessal") return std::make_shared<QXTessalPlatform>();
  if (name == "quillop" || name == "fennet") return std::make_shared<QXCommonPlatform>(std::string(name));
  return std::make_shared<QXTestPlatform>();
}

std::shared_ptr<QXBasePlatform> QXBasePlatform::getPlatform() {
  auto& current = QXSession::currentPlatform();
  // A name configured after this point does not change the adapter already stored.
  if (!current) current = create(configuredName());
  return current;
}

std::shared_ptr<QXBasePlatform> QXBasePlatform::getCurrPlatform() { return create(configuredName()); }

void QXBasePlatform::checkLoginUser(Callback, Callback onDone) {
  if (onDone) onDone();
}

void QXBasePlatform::loadFriendIdList(Callback, Callback onDone) {
  if (onDone) onDone();
}

Value& QXBasePlatform::params() {
  // Anything that is not an object, including the initial null, is replaced so that callers can
  // set fields.
  if (!initParam.isObject()) initParam = Value::object();
  return initParam;
}

Value QXBasePlatform::getParams() { return params(); }

// Returns a copy of the first match; later players with the same id are not reached.
std::optional<QXPlatformPlayerInfo> QXBasePlatform::getPlayerInfoFromNative(const std::string& id) const {
  for (const auto& player : platformPlayers) {
    if (player.id == id) return player;
  }
  return std::nullopt;
}

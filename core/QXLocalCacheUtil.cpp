/*
 * Keeps values in the store under the id QXSession holds at the moment of each call. A
 * std::exception from the store is caught here: a failed write or removal warns the player, a
 * failed read falls back to the default.
 */
#include "core/QXLocalCacheUtil.h"

#include <exception>

#include "core/IPlayerNotice.h"
#include "core/LOGGER.h"
#include "core/QXContext.h"
#include "core/QXSession.h"

namespace {
constexpr std::string_view kAskAllowCache = "askAllowCache";
}

std::string QXLocalCacheUtil::storedKey(std::string_view key) {
  const std::optional<std::string>& user = QXSession::localUserID();
  if (!user) LOGGER_WARN("[QXLocalCacheUtil.getKey]no user id yet, key = ", key);
  // User "42" and key "music" give "42:music". Values saved under "null:" are not looked up once
  // an id is set.
  std::string stored = user ? *user : std::string("null");
  stored += ':';
  stored += key;
  return stored;
}

void QXLocalCacheUtil::setData(std::string_view key, const runtime::amf::Value& value) {
  try {
    store_->set(storedKey(key), value);
    // Inside the try as well, so a failing flush also raises the warning.
    store_->flush();
  } catch (const std::exception&) {
    QXContext::current().playerNotice().showScrollWarning(kAskAllowCache);
  }
}

runtime::amf::Value QXLocalCacheUtil::getData(std::string_view key, const runtime::amf::Value& defaultValue) const {
  try {
    runtime::amf::Value stored = store_->get(storedKey(key));
    if (!stored.isNullish()) return stored;
  } catch (const std::exception&) {
    // Unreadable counts as not stored.
  }
  return defaultValue;
}

void QXLocalCacheUtil::removeData(std::string_view key) {
  try {
    store_->remove(storedKey(key));
    store_->flush();
  } catch (const std::exception&) {
    QXContext::current().playerNotice().showScrollWarning(kAskAllowCache);
  }
}

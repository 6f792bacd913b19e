/*
 * Links two festival messages to the rest of the game: one push is decoded and passed on over the
 * function bus without being stored, and the answer to a map refresh updates the account's gold.
 * The handlers are registered on construction, while the account is set separately.
 */
#include "features/rewards/QXActivityProxy.h"

#include "battle/module/BattlePanelRequests.h"
#include "core/QXByteBlob.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobalFunction.h"
#include "features/account/QXUserInfo.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"

using runtime::amf::Value;

namespace {
// Used for their addresses, which tell the two registrations apart.
const char kFest = 0, kRefresh = 0;
}

QXActivityProxy::QXActivityProxy() {
  bus_.registerFunction(std::to_string(QXDownwardProtocol::FEST_INFO), QXFunctionId{this, &kFest},
                        [](const QXFunctionArgs& args) {
                          const std::vector<bool> flags = festFlags(args.get<Value>(0)["festInfo"]);
                          runtime::trace(runtime::LogLevel::Info,
                                         "[ui]festival flags " + std::to_string(flags.size()));
                          QXFunctionManager::instance().executeFunction(ACTIVITY_TOLLGATE_COMPLETE, flags);
                        });
  bus_.registerFunction(std::to_string(QXDownwardProtocol::FEST_TYPE_2_REFRESH), QXFunctionId{this, &kRefresh},
                        [this](const QXFunctionArgs& args) {
                          // An answer that arrives while no account is set is dropped.
                          if (account_ != nullptr) account_->setGold(args.get<Value>(0)["gold"].toInt());
                        });
}

void QXActivityProxy::refreshActivityMap(std::int32_t id) {
  BattlePanelRequests::send(QXUpwardProtocol::FEST_TYPE_2_REFRESH, Value::object({{"id", id}}));
}

// The single byte 0xA0 gives true, false, true and then five times false.
std::vector<bool> QXActivityProxy::festFlags(const Value& festInfo) {
  auto blob = QXByteBlob::fromValue(festInfo);
  const auto flags = blob ? QXGlobalFunction::parseByteArray(&*blob) : std::nullopt;
  return flags ? *flags : std::vector<bool>{};
}

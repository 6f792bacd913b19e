/*
 * Two server answers, each heard under its protocol number written as decimal text, are passed on
 * unread to the bus keys that other code listens on.
 */
#include "features/account/QXImposeProxy.h"

#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "runtime/amf/Value.h"
#include "network/QXDownwardProtocol.h"

using runtime::amf::Value;

namespace {
// Only the addresses count: each one, paired with this, is the id of a registration. One shared
// constant would give both handlers the same id.
const char kImpose = 0, kCoolDown = 0;
}

QXImposeProxy::QXImposeProxy() {
  bus_.registerFunction(std::to_string(QXDownwardProtocol::SILVER_IMPOSE), QXFunctionId{this, &kImpose},
                        [](const QXFunctionArgs& args) {
                          const Value& answer = args.get<Value>(0);
                          QXFunctionManager& bus = QXFunctionManager::instance();
                          // Both keys run inside the handling of the one answer, so a handler of
                          // the second key finds whatever the first has already changed.
                          bus.executeFunction(QXGlobaldef::SILVER_IMPOSE_COMPLETE, answer);
                          bus.executeFunction(QXGlobaldef::SILVER_IMPOSE_SEAT_CHANGE, answer);
                        });
  bus_.registerFunction(std::to_string(QXDownwardProtocol::COLLECTION_COOL_DOWN), QXFunctionId{this, &kCoolDown},
                        [](const QXFunctionArgs& args) {
                          QXFunctionManager::instance().executeFunction(QXGlobaldef::COLLECTION_COOL_DOWN_COMPLETE,
                                                                        args.get<Value>(0));
                        });
}

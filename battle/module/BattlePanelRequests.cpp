/*
 * Routes a panel's request either to the sender set for the current context or, without one, to
 * the non-fight game connection. The sender lives in a context slot, so replacing it in one
 * context leaves the others as they were.
 */
#include "battle/module/BattlePanelRequests.h"

#include <string>

#include "core/QXContext.h"
#include "core/QXSession.h"
#include "network/QXConnectionManager.h"
#include "network/QXSendPackage.h"
#include "runtime/Log.h"

namespace {
struct SenderSlot {
  BattlePanelRequests::Sender sender;
};
}  // namespace

bool BattlePanelRequests::send(std::int32_t protocolId, const runtime::amf::Value& body) {
  // A sender in place takes the request whole: the connection is not looked at, and the result is
  // true whatever the sender did with it.
  if (const Sender& sender = QXContext::current().slot<SenderSlot>().sender) {
    sender(protocolId, body);
    return true;
  }
  const auto& link = QXSession::nonFightConnectionManager();
  if (!link) {
    runtime::trace(runtime::LogLevel::Warn, "[BattlePanelRequests] no game connection for " + std::to_string(protocolId));
    return false;
  }
  return QXSendPackage::send(*link, protocolId, body);
}

void BattlePanelRequests::setSender(Sender sender) { QXContext::current().slot<SenderSlot>().sender = std::move(sender); }

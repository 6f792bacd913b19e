#pragma once
// The one road by which the battle's panels send their requests: one object
// on the game connection (QXSession::nonFightConnectionManager). Without a
// connection the request is logged and dropped, never a crash. A test puts
// its own sender in place for the current context and reads what was sent.
#include <cstdint>
#include <functional>

#include "runtime/amf/Value.h"

namespace BattlePanelRequests {
using Sender = std::function<void(std::int32_t protocolId, const runtime::amf::Value& body)>;

// False when nothing went out: no connection, or the repeat guard held a
// request of the same id sent a moment ago.
bool send(std::int32_t protocolId, const runtime::amf::Value& body);
// Replaces the sender of the current context (an empty one restores the game connection).
void setSender(Sender sender);
}  // namespace BattlePanelRequests

#pragma once
// The battle's own messages to the game server, one object body each, sent
// on the game connection. Without a connection nothing is sent (a test or a
// run that has not logged in) and the call says so in the trace. A sink set
// for the current context takes every message instead of the connection.
#include <cstdint>
#include <functional>
#include <optional>

#include "runtime/amf/Value.h"

class QXScene;

namespace BattleMessages {

void send(std::int32_t protocolId, const std::optional<runtime::amf::Value>& body = std::nullopt);

using Sink = std::function<void(std::int32_t protocolId, const std::optional<runtime::amf::Value>& body)>;
void setSink(Sink sink);

// The end of a trials run (CLASS_TRIALS_END): the wave reached (the scene's
// batch index minus 1) and the ticks since the last monster was born.
void endTrialFight(const QXScene& scene);
// Its body: {currentBatch, lastBatchTick} at the default clock's current tick.
runtime::amf::Value trialsEndBody(const QXScene& scene);

}  // namespace BattleMessages

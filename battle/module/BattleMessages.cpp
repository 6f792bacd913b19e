/*
 * Builds the battle's messages and chooses their route: the current context's sink if one is set,
 * otherwise the game connection.
 */
#include "battle/module/BattleMessages.h"

#include <string>

#include "battle/scene/QXScene.h"
#include "core/QXContext.h"
#include "core/QXSession.h"
#include "network/QXSendPackage.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/numbers.h"

namespace BattleMessages {

namespace {
struct SinkSlot {
  Sink sink;
};
}  // namespace

// Setting an empty sink restores the connection route, since send tests the stored function before
// using it.
void setSink(Sink sink) { QXContext::current().slot<SinkSlot>().sink = std::move(sink); }

void send(std::int32_t protocolId, const std::optional<runtime::amf::Value>& body) {
  if (const SinkSlot* slot = QXContext::current().findSlot<SinkSlot>(); slot && slot->sink)
    return slot->sink(protocolId, body);
  const auto& link = QXSession::nonFightConnectionManager();
  if (!link) {
    runtime::trace(runtime::LogLevel::Warn, "[battle]no game connection for " + std::to_string(protocolId));
    return;
  }
  QXSendPackage::send(*link, protocolId, body);
}

runtime::amf::Value trialsEndBody(const QXScene& scene) {
  // With batch index 4, a last birth at tick 900 and the clock at 1020, the body is {currentBatch:
  // 3, lastBatchTick: 120}.
  const std::int32_t batch = runtime::cutInt32(scene.battleSceneData().currentBatchData.getValue()) - 1;
  const std::int32_t ticks = QXScene::currentTick() - scene.getLastBornMonsterTick();
  return runtime::amf::Value::object({{"currentBatch", batch}, {"lastBatchTick", ticks}});
}

void endTrialFight(const QXScene& scene) { send(QXUpwardProtocol::CLASS_TRIALS_END, trialsEndBody(scene)); }

}  // namespace BattleMessages

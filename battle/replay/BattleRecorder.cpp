#include "battle/replay/BattleRecorder.h"

#include "battle/replay/BattleCheckpoint.h"
#include "battle/scene/QXScene.h"

BattleRecorder::BattleRecorder(std::shared_ptr<QXScene> scene, GoldenBattle header, std::function<bool()> ticking)
    : scene_(scene), battle_(std::move(header)) {
  scene->hooks.queued = [this, ticking = std::move(ticking)](const UserOperation& op) {
    battle_.operations.push_back({QXScene::currentTick(), !ticking || !ticking(), op});
  };
}

BattleRecorder::~BattleRecorder() {
  if (const auto scene = scene_.lock()) scene->hooks.queued = nullptr;
}

void BattleRecorder::between(int tick) {
  const auto scene = scene_.lock();
  if (!scene || tick <= 0 || tick % GoldenBattle::CHECKPOINT_TICKS != 0) return;
  if (!battle_.checkpoints.empty() && battle_.checkpoints.back().tick >= tick) return;
  BattleCheckpoint point = BattleCheckpoint::take(*scene, tick);
  battle_.fieldNames = point.names;
  battle_.checkpoints.push_back(std::move(point.mark));
}

GoldenBattle BattleRecorder::finish(bool won, int endTick) {
  battle_.result = won ? "won" : "lost";
  battle_.endTick = endTick;
  if (const auto scene = scene_.lock()) {
    scene->hooks.queued = nullptr;
    BattleCheckpoint point = BattleCheckpoint::take(*scene, endTick);
    battle_.fieldNames = point.names;
    battle_.endState = std::move(point.mark);
  }
  return battle_;
}

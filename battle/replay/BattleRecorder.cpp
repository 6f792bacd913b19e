#include "battle/replay/BattleRecorder.h"

#include <algorithm>

#include "battle/replay/BattleCheckpoint.h"
#include "battle/scene/QXScene.h"
#include "core/QXProxyTimerManager.h"

namespace {
bool battleClockTicking() { return QXProxyTimerManager::defaultInstance().getTimerMamager().ticking(); }
}  // namespace

BattleRecorder::BattleRecorder(std::shared_ptr<QXScene> scene, GoldenBattle header, std::function<bool()> ticking)
    : scene_(scene), ticking_(std::move(ticking)), battle_(std::move(header)) {
  listen(*scene);
}

void BattleRecorder::listen(QXScene& scene) {
  scene.hooks.queued = [this](const UserOperation& op) {
    const bool input = !ticking_ || !ticking_();
    // A repair's fast-forward queues again what the battle queued itself up to
    // its tick: recorded once already. (What the repair plays again it plays unannounced.)
    if (const auto fight = scene_.lock(); fight && fight->battleRepair && battleClockTicking()) return;
    const int at = QXScene::currentTick();
    // A record that comes during a repair is queued at the fast-forward's tick, behind the ones before.
    auto& ops = battle_.operations;
    const auto place = std::upper_bound(ops.begin(), ops.end(), at,
                                        [](int tick, const auto& entry) { return tick < entry.queuedAt; });
    ops.insert(place, {at, input, op});
  };
}

void BattleRecorder::follow(std::shared_ptr<QXScene> scene) {
  if (const auto old = scene_.lock()) old->hooks.queued = nullptr;
  scene_ = scene;
  if (!scene) return;
  listen(*scene);
  auto& ops = battle_.operations;
  for (auto& entry : ops) {
    const int inTime = UserOperation::onTimeQueueTick(entry.queuedAt, entry.op.tickCount);
    if (!entry.input || inTime == entry.queuedAt) continue;
    // As the scene stamps a record queued ahead of its tick.
    entry.queuedAt = inTime;
    entry.op.addToUserOperationTick = inTime;
  }
  std::stable_sort(ops.begin(), ops.end(), [](const auto& a, const auto& b) { return a.queuedAt < b.queuedAt; });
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

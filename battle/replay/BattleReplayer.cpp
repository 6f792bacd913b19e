/*
 * Steps through the recording's checkpoints and operations with one index each, both moving
 * forward only, as the clock calls in between ticks. The scene's queued hook collects what enters
 * the queue, so that an input's effect can be held against its recorded entry. A mismatch does not
 * stop the replay: it goes on playing, and the first divergence is the one that is kept.
 */
#include "battle/replay/BattleReplayer.h"

#include "battle/replay/BattleCheckpoint.h"
#include "battle/replay/BattleInput.h"
#include "battle/scene/QXScene.h"

namespace {
bool sameOperation(const UserOperation& a, const UserOperation& b) {
  return a.type == b.type && a.tickCount == b.tickCount && a.addToUserOperationTick == b.addToUserOperationTick &&
         a.x == b.x && a.y == b.y && a.userId == b.userId && a.userWarriorId == b.userWarriorId &&
         a.targetLevel == b.targetLevel && a.princessId == b.princessId && a.skillId == b.skillId &&
         a.monsterID == b.monsterID && a.lastX == b.lastX && a.lastY == b.lastY;
}
}  // namespace

BattleReplayer::BattleReplayer(std::shared_ptr<QXScene> scene, GoldenBattle golden)
    : scene_(scene), golden_(std::move(golden)) {
  // The hook holds a bare this, so the destructor has to clear it while the scene still lives.
  scene->hooks.queued = [this](const UserOperation& op) { queued_.push_back(op); };
}

BattleReplayer::~BattleReplayer() {
  if (const auto scene = scene_.lock()) scene->hooks.queued = nullptr;
}

void BattleReplayer::diverge(int tick, std::string field) {
  // Later mismatches are mostly consequences of the first, so they do not overwrite it.
  if (!divergence_) divergence_ = Divergence{tick, std::move(field)};
}

void BattleReplayer::between(int tick) {
  const auto scene = scene_.lock();
  if (!scene) return;
  const auto& marks = golden_.checkpoints;
  // The digest is compared before the inputs of this tick are played below, so it does not contain
  // their effects.
  if (nextCheckpoint_ < marks.size() && marks[nextCheckpoint_].tick == tick) {
    const BattleCheckpoint now = BattleCheckpoint::take(*scene, tick);
    const std::string field = now.firstDifference(marks[nextCheckpoint_], golden_.fieldNames);
    if (field.empty()) {
      ++matched_;
    } else {
      diverge(tick, field);
    }
    ++nextCheckpoint_;
  } else if (nextCheckpoint_ < marks.size() && marks[nextCheckpoint_].tick < tick) {
    diverge(marks[nextCheckpoint_].tick, "tick");  // the clock passed a checkpoint without a stop there
    ++nextCheckpoint_;
  }
  const auto& ops = golden_.operations;
  for (; nextOperation_ < ops.size() && ops[nextOperation_].queuedAt <= tick; ++nextOperation_) {
    const GoldenBattle::Operation& entry = ops[nextOperation_];
    if (!entry.input) continue;  // the battle queues its own again
    // An entry whose tick was passed is still played: one queued at 118 and reached at 120 counts
    // as a divergence at 120.
    if (entry.queuedAt < tick) diverge(tick, "operation queue");
    // Drops what the battle queued by itself during the ticks, leaving just the records of this
    // input to check.
    queued_.clear();
    // An online fight's operations came as the server's broadcasts: queued as they stand.
    const bool taken = golden_.online() ? (scene->addUserOperationData(entry.op, entry.op.type), true)
                               : BattleInput::play(*scene, entry.op);
    if (!taken || queued_.size() != 1 || !sameOperation(queued_.front(), entry.op)) diverge(tick, "operation");
    ++inputs_;
  }
}

std::optional<BattleReplayer::Divergence> BattleReplayer::finish(bool won, int endTick) {
  // Noted ahead of the end checks, so a checkpoint that was never reached is what gets reported.
  if (nextCheckpoint_ < golden_.checkpoints.size()) diverge(golden_.checkpoints[nextCheckpoint_].tick, "end");
  const auto scene = scene_.lock();
  if (endTick != golden_.endTick || (won ? "won" : "lost") != golden_.result || !scene) {
    // The earlier end is where the courses part: recorded 900 and replayed 870 gives 870.
    diverge(std::min(endTick, golden_.endTick), "end");
  } else if (const std::string field =
                 BattleCheckpoint::take(*scene, endTick).firstDifference(golden_.endState, golden_.fieldNames);
             !field.empty()) {
    diverge(endTick, field);
  } else {
    ++matched_;
  }
  return divergence_;
}

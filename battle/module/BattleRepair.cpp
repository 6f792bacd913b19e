/*
 * Rebuilds a running battle and feeds the old scene's inputs into the new one while the clock
 * catches up. begin() copies and orders the inputs, swaps the scenes, puts an observer on the
 * battle clock and asks for the supplementary ticks. Before each tick between() plays the inputs
 * that are due, and after the target tick the `reached` hook fires. The repair stays in progress
 * until complete() is called, which plays what is left and puts the session flags back. A single
 * cursor, `next_`, runs through the inputs in both phases.
 */
#include "battle/module/BattleRepair.h"

#include <algorithm>
#include <utility>

#include "battle/replay/BattleInput.h"
#include "battle/scene/QXScene.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "runtime/Log.h"
#include "security/QXRandomSeed.h"

namespace {
void logRepair(const std::string& text) { runtime::trace(runtime::LogLevel::Info, "[battle]repair: " + text); }

QXTimerManager& battleClock() { return QXProxyTimerManager::defaultInstance().getTimerMamager(); }

// The inputs in the order the new scene takes them: a record queued when its
// tick had already run moves to just before that tick.
std::vector<QXScene::RecordedInput> replayOrder(std::vector<QXScene::RecordedInput> inputs) {
  for (auto& input : inputs) input.queuedAt = UserOperation::onTimeQueueTick(input.queuedAt, input.op.tickCount);
  // Stable, because inputs of the same tick must keep the order they were recorded in.
  std::stable_sort(inputs.begin(), inputs.end(),
                   [](const auto& a, const auto& b) { return a.queuedAt < b.queuedAt; });
  return inputs;
}
}  // namespace

BattleRepair::BattleRepair(Hooks hooks) : hooks_(std::move(hooks)) {}

BattleRepair::~BattleRepair() { stopWatching(); }

// The checks before the rebuild refuse without touching the session or the clock. A rebuild that
// returns null is refused as well, and does not count towards MAX_REPAIRS.
bool BattleRepair::begin(const std::shared_ptr<QXScene>& scene, bool online) {
  const auto refuse = [](const std::string& why) {
    logRepair("refused: " + why);
    return false;
  };
  if (repairing_) return refuse("one is running");
  if (!scene || scene->disposed() || QXSession::battleEnd()) return refuse("no battle running");
  if (!scene->inputRecordComplete()) return refuse("the inputs were not all kept");
  if (repairs_ >= MAX_REPAIRS) return refuse(std::to_string(MAX_REPAIRS) + " repairs already");
  if (!hooks_.rebuildScene) return refuse("nothing to build a scene");
  QXProxyTimerManager& clock = QXProxyTimerManager::defaultInstance();
  const int tick = clock.getCurrentTick();
  // Taken before the rebuild, which disposes the scene that holds the record.
  inputs_ = replayOrder(scene->inputRecord());
  next_ = 0;
  online_ = online;
  targetTick_ = tick;
  QXSession::battleDelayToolTimerTick() = QXProxyTimerManager::toolInstance().getCurrentTick();
  // Keeps the old scene alive past the rebuild: `scene` is only a reference to the caller's
  // pointer, and the server ticks are still to be read from the old scene below.
  const std::shared_ptr<QXScene> old = scene;
  // Before the new scene is built: building it draws already, as the first one's building did.
  if (const auto& seed = QXSession::fightRandomSeed()) seed->resetCount();
  const std::shared_ptr<QXScene> fresh = hooks_.rebuildScene();
  if (!fresh) return refuse("the scene could not be built again");
  ++repairs_;
  repairing_ = true;
  scene_ = fresh;
  fresh->adoptServerTicks(*old);
  QXSession::isBattleReplay() = true;
  fresh->gameDelayTick = tick;
  fresh->battleRepair = true;
  logRepair("from tick 0 to " + std::to_string(tick) + " with " + std::to_string(inputs_.size()) + " inputs");
  if (hooks_.showBattle) hooks_.showBattle(false);
  // Whoever watched the clock before (a recording of the battle) goes on seeing its ticks.
  watching_ = true;
  handedOver_ = battleClock().tickObserver();
  // Inputs go in before the earlier observer hears of the tick, and `reached` fires after that
  // observer has seen the target tick.
  battleClock().setTickObserver({[this](int lastTick) {
                                   between(lastTick);
                                   if (handedOver_.before) handedOver_.before(lastTick);
                                 },
                                 [this](int ran) {
                                   if (handedOver_.after) handedOver_.after(ran);
                                   if (ran == targetTick_ && repairing_ && hooks_.reached) hooks_.reached();
                                 }});
  fresh->playGame();
  clock.setSupplementTick(tick);
  if (tick == 0 && hooks_.reached) hooks_.reached();
  return true;
}

// Plays every input queued up to and including `lastTick`. With inputs queued at 10, 10 and 12,
// the call for 10 plays two and the call for 11 none. The scene is held weakly, so if it is gone
// the clock is simply given back.
void BattleRepair::between(int lastTick) {
  const auto scene = scene_.lock();
  if (!scene) return stopWatching();
  for (; next_ < inputs_.size() && inputs_[next_].queuedAt <= lastTick; ++next_) play(*scene, inputs_[next_].op);
}

void BattleRepair::play(QXScene& scene, const UserOperation& op) const {
  const std::size_t before = scene.userOperations().size();
  // Queued once already, where a recording of the battle saw it: not announced again.
  auto queued = std::exchange(scene.hooks.queued, nullptr);
  if (online_) {
    scene.addUserOperationData(op, op.type);
  } else {
    BattleInput::play(scene, op);
  }
  // The hook returns only to an empty place, so one set during the play is not overwritten.
  if (!scene.hooks.queued) scene.hooks.queued = std::move(queued);
  const auto& queue = scene.userOperations();
  // Exactly one operation of the same type and tick must have joined the end of the queue. A
  // difference is logged and the repair goes on.
  if (queue.size() != before + 1 || queue.back()->type != op.type || queue.back()->tickCount != op.tickCount)
    runtime::trace(runtime::LogLevel::Warn, "[battle]repair: operation " + std::to_string(op.type) + " for tick " +
                                                std::to_string(op.tickCount) + " not queued again alike at tick " +
                                                std::to_string(QXScene::currentTick()));
}

// The flag falls first, so a second call does nothing, and the clock is given back before the
// remaining inputs are played.
void BattleRepair::complete() {
  if (!repairing_) return;
  repairing_ = false;
  stopWatching();
  // The inputs queued after the tick the repair ran to (the completion may come before the next tick).
  if (const auto scene = scene_.lock())
    for (; next_ < inputs_.size(); ++next_) play(*scene, inputs_[next_].op);
  inputs_.clear();
  // Cleared only after the remaining inputs are in, so they are played in the same replay mode as
  // the earlier ones.
  QXSession::isBattleReplay() = false;
  QXSession::battleDelayToolTimerTick() = 0;
  if (const auto scene = scene_.lock()) {
    scene->battleRepair = false;
    logRepair("complete at tick " + std::to_string(QXScene::currentTick()));
  }
  if (hooks_.showBattle) hooks_.showBattle(true);
}

// Runs once per watch: a second pass would install the emptied `handedOver_` and lose the earlier
// observer. The destructor needs it too, since the installed callbacks hold `this`.
void BattleRepair::stopWatching() {
  if (!watching_) return;
  watching_ = false;
  battleClock().setTickObserver(std::exchange(handedOver_, {}));
}

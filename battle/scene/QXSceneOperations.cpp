// The scene's operation queue and its exchange with the server: stamping and
// queueing records, running them at their tick, the broadcast handlers and
// the requests.
#include <algorithm>
#include <limits>

#include "battle/scene/QXScene.h"
#include "battle/scene/QXSceneRecordedInput.h"
#include "battle/scene/UserOperation.h"
#include "core/QXFunctionScope.h"
#include "network/QXUpwardProtocol.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "network/QXConnectionManager.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXSendPackage.h"
#include "runtime/Log.h"

using Down = QXDownwardProtocol;
using Op = UserOperation;

namespace {
// The bus files its entries under text, so a protocol id is used in its decimal form.
std::string key(std::int32_t protocolId) { return std::to_string(protocolId); }
// The method half of the scene's bus entries: one per key is enough.
const char kSceneEntry = 0;
// `ticks` before `tick`, held at the lowest tick: a wire tick may be any int.
std::int32_t ticksBefore(std::int32_t tick, std::int32_t ticks) {
  // Tick 100 less 2 gives 98. The lowest int is first raised by 2 and then lowered by 2, so it
  // stays where it is instead of overflowing.
  return std::max(tick, std::numeric_limits<std::int32_t>::min() + ticks) - ticks;
}
}  // namespace

// A full queue drops the new operation and keeps those already waiting. Both ways into the queue
// ask here first.
bool QXScene::hasRoomForOperation(int type) const {
  if (sceneData_.userOperationDataList.size() < MAX_QUEUED_OPERATIONS) return true;
  runtime::trace(runtime::LogLevel::Warn, "[QXScene] operation " + std::to_string(type) + " dropped: " +
                                              std::to_string(MAX_QUEUED_OPERATIONS) + " wait already");
  return false;
}

// The common way in for broadcasts and local operations: stamp, check the room, let the type's
// hook react, then report, record and queue. The operation itself is not run here;
// onExecuteUserOperation does that at its tick.
void QXScene::addUserOperationData(UserOperation op, int type) {
  // During a repair the fight's own time runs on the tool clock from where the repair began.
  const int realTick = battleRepair ? QXProxyTimerManager::toolInstance().getCurrentTick() -
                                          QXSession::battleDelayToolTimerTick() + gameDelayTick
                                    : currentTick();
  // An operation for tick 120 arriving at tick 100 is stamped 100. One for tick 95 arriving at 100
  // is already late and is stamped 93, so the stamp lies before the operation's own tick in both
  // cases.
  op.addToUserOperationTick = op.tickCount > realTick ? realTick : ticksBefore(op.tickCount, 2);
  op.type = type;
  // A record that comes during a repair is kept: it waits for its tick as any other.
  if (!hasRoomForOperation(type)) return;
  // The hook gets the operation by reference before it is recorded and queued, so a change it
  // makes reaches both. It also runs before the test for the battle's end, so it can react to an
  // operation that is then not queued.
  if (const auto pre = hooks.preApply.find(type); pre != hooks.preApply.end() && pre->second) pre->second(op);
  if (QXSession::battleEnd()) return;
  if (hooks.queued) hooks.queued(op);
  // Must come before the push, which moves the operation's contents away.
  recordInput(op);
  sceneData_.userOperationDataList.push_back(std::make_shared<UserOperation>(std::move(op)));
}

void QXScene::recordInput(const UserOperation& op) {
  // Operations queued while the timer is inside a tick are not recorded; only those arriving
  // between ticks are kept.
  if (!inputRecordComplete_ || QXProxyTimerManager::defaultInstance().getTimerMamager().ticking()) return;
  if (inputRecord_.size() >= MAX_RECORDED_INPUTS) {
    runtime::trace(runtime::LogLevel::Warn, "[QXScene] more than " + std::to_string(MAX_RECORDED_INPUTS) +
                                                " inputs: no longer kept, no repair possible");
    // A record with a gap could not rebuild the fight, so the whole list is given up and the
    // lowered flag turns later calls away at the top.
    inputRecord_.clear();
    inputRecordComplete_ = false;
    return;
  }
  // Kept with the tick at which it arrived, which may differ from the tick it is to run at.
  inputRecord_.push_back({currentTick(), op});
}

// With no server to stamp the operation, its tick is the current one plus a delay that depends on
// the type.
void QXScene::addOfflineUserOperation(UserOperation op, int type) {
  op.tickCount = currentTick() + UserOperation::offlineDelay(type);
  addUserOperationData(std::move(op), type);
}

// Queues an operation as it stands, with its own type, tick and stamp. Unlike addUserOperationData
// it calls no preApply hook and writes nothing to the input record.
void QXScene::appendUserOperation(UserOperation op) {
  if (QXSession::battleEnd() || !hasRoomForOperation(op.type)) return;
  if (hooks.queued) hooks.queued(op);
  sceneData_.userOperationDataList.push_back(std::make_shared<UserOperation>(std::move(op)));
}

void QXScene::addAddObstacleUserOperationData(UserOperation op) {
  // Set for the next tick, because the queue runs an operation only when its tick equals the one
  // being executed.
  op.tickCount = currentTick() + 1;
  addUserOperationData(std::move(op), Op::USER_OPERATION_TIYE_ADD_OBSTACLE);
}

void QXScene::addRemoveObstacleUserOperationData(UserOperation op) {
  op.tickCount = currentTick() + 1;
  addUserOperationData(std::move(op), Op::USER_OPERATION_TIYE_REMOVE_OBSTACLE);
}

void QXScene::addPrincessUserOperationData(UserOperation op) {
  addUserOperationData(std::move(op), Op::USER_OPERATION_TIYE_USE_PRINCESS_SKILL);
}

// Only sends the request and queues nothing; the operation runs when its broadcast comes back. Any
// type other than the level-up goes out as a tower removal, so callers must pass one of these two.
// False means that it was not sent.
bool QXScene::sendTowerOperation(UserOperation op, int type) {
  op.type = type;
  op.tickCount = currentTick();
  op.addToUserOperationTick = ticksBefore(op.tickCount, 2);
  return sendRequest(type == Op::USER_OPERATION_TIYE_TOWER_LEVEL_UP ? QXUpwardProtocol::TOWER_LVL_UP
                                                              : QXUpwardProtocol::REMOVE_TOWER,
              op.toWire());
}

// Walks the queue once in order: operations of this tick run, older ones are moved forward, later
// ones wait. At tick 50 a queue with ticks 50, 49, 50 runs the first and third, and the second is
// set to 50 plus the late delay.
void QXScene::onExecuteUserOperation(int tick) {
  auto& queue = sceneData_.userOperationDataList;
  // By index: an operation run here may queue another behind it (it waits for its own tick).
  std::vector<std::size_t> executed;
  for (std::size_t i = 0; i < queue.size(); ++i) {
    UserOperation& op = *queue[i];
    if (op.tickCount == tick) {
      // Only noted here and erased after the loop, since erasing now would shift the indices still
      // to be visited.
      executed.push_back(i);
      const auto running = queue[i];  // the queue may grow while it runs
      if (running->type == Op::USER_OPERATION_TIYE_FIGHT_IMMEDIATE) {
        doFightImmediate();
      } else if (running->type == Op::USER_OPERATION_TIYE_NEXT_BATCH) {
        doNextBatch();
      } else if (const auto run = hooks.execute.find(running->type); run != hooks.execute.end() && run->second) {
        run->second(*running);
      }
      // An operation can end the scene, and then neither the rest of the queue nor the erasing
      // below may go on.
      if (disposed_) return;
    } else if (op.tickCount < tick) {
      // A late operation is counted as a desync and put off, not run at once.
      ++desyncCount_;
      runtime::trace(runtime::LogLevel::Warn, "[QXScene] operation " + std::to_string(op.type) + " for tick " +
                                                  std::to_string(op.tickCount) + " found at tick " +
                                                  std::to_string(tick) + ": runs at " +
                                                  std::to_string(tick + LATE_OPERATION_DELAY_TICK));
      // Called before the tick is overwritten, so the hook still sees the tick the operation was
      // meant for.
      if (hooks.lateOperation) hooks.lateOperation(op);
      op.tickCount = tick + LATE_OPERATION_DELAY_TICK;
    }
  }
  // From the back, so the smaller indices stay valid: erasing 0 before 2 would move the third
  // entry to 1.
  for (auto it = executed.rbegin(); it != executed.rend(); ++it) {
    queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(*it));
  }
}

// Turns a broadcast into a queued operation. Refused placements and ticks too far ahead are
// dropped before anything is stamped, recorded or shown.
void QXScene::queueFromBroadcast(const runtime::amf::Value& body, int type, bool obstacle) {
  UserOperation op = UserOperation::fromWire(body);
  if (type == Op::USER_OPERATION_TIYE_ADD_TOWER) {
    if (const auto why = refusedPlacement(op)) {
      runtime::trace(runtime::LogLevel::Warn, "[QXScene] placement broadcast dropped: " + *why);
      return;
    }
  }
  // Obstacle broadcasts of our server carry their tick; others run at this client's next tick.
  if (obstacle && !body.has("tickCount")) op.tickCount = currentTick() + 1;
  // The first comparison also guards the subtraction, which could overflow for a wire tick near
  // the lowest int.
  if (op.tickCount > currentTick() && op.tickCount - currentTick() > MAX_OPERATION_LEAD_TICK) {
    ++desyncCount_;
    runtime::trace(runtime::LogLevel::Warn, "[QXScene] operation " + std::to_string(type) + " for tick " +
                                                std::to_string(op.tickCount) + " at tick " +
                                                std::to_string(currentTick()) + ": further ahead than any server stamps, dropped");
    return;
  }
  // Only reported: the operation is queued all the same, and one whose tick has passed is moved
  // forward by onExecuteUserOperation.
  if (op.tickCount <= currentTick()) {
    runtime::trace(runtime::LogLevel::Warn, "[QXScene] network delay: operation " + std::to_string(type) +
                                                " for tick " + std::to_string(op.tickCount) + " arrived at tick " +
                                                std::to_string(currentTick()));
  }
  addUserOperationData(std::move(op), type);
}

void QXScene::registerBroadcasts() {
  struct Route {
    std::int32_t id;
    int type;
    bool obstacle;
  };
  // Every operation runs from its broadcast on every client, the acting one
  // included (its own sell and level-up too): nothing runs early.
  static constexpr Route routes[] = {
      {Down::CREATE_WARRIOR_SUCCEED, Op::USER_OPERATION_TIYE_ADD_TOWER, false},
      {Down::REMOVE_TOWER_SUCCEED, Op::USER_OPERATION_TIYE_REMOVE_TOWER, false},
      {Down::TOWER_LVL_UP_SUCCEED, Op::USER_OPERATION_TIYE_TOWER_LEVEL_UP, false},
      {Down::USE_PRINCESS_SKILL_SUCCEED, Op::USER_OPERATION_TIYE_USE_PRINCESS_SKILL, false},
      {Down::PLAYER_FIGHT_FOCUS, Op::USER_OPERATION_TIYE_FOCUS_MONSTER, false},
      {Down::IMMEDIATE_FIGHT_SUCCEED, Op::USER_OPERATION_TIYE_FIGHT_IMMEDIATE, false},
      {Down::NEXT_BATCH, Op::USER_OPERATION_TIYE_NEXT_BATCH, false},
      {Down::CREATE_OBSTACLE_SUCCESS, Op::USER_OPERATION_TIYE_ADD_OBSTACLE, true},
      {Down::REMOVE_OBSTACLE_SUCCEED, Op::USER_OPERATION_TIYE_REMOVE_OBSTACLE, true},
      {Down::WAKE_UP_TOWER_SUCCEED, Op::USER_OPERATION_TIYE_WAKE_UP_TOWER, false},
      {Down::WATER_MONSTER_SUCCEED, Op::USER_OPERATION_TIYE_WATER_MONSTER, false},
  };
  for (const Route& route : routes) {
    // The scene's address is part of the id, which tells its entries from those of other owners
    // under the same key.
    bus_->registerFunction(key(route.id), QXFunctionId{this, &kSceneEntry},
                          [this, route](const QXFunctionArgs& args) {
                            if (disposed_) return;
                            queueFromBroadcast(args.get<runtime::amf::Value>(0), route.type, route.obstacle);
                          });
  }
  bus_->registerFunction(key(Down::CREATE_WARRIOR_FAILED), QXFunctionId{this, &kSceneEntry},
                        [this](const QXFunctionArgs& args) {
                          const auto& body = args.get<runtime::amf::Value>(0);
                          // Everyone may hear of the failure, but only the player who asked holds
                          // a reservation to give back.
                          if (disposed_ || body["userId"].toText() != QXSession::localUserID().value_or("")) return;
                          if (hooks.createWarriorFailed)
                            hooks.createWarriorFailed(body["userWarriorId"].toInt(), body["cost"].toInt());
                        });
  bus_->registerFunction(key(Down::TICK_TOO_QUICKLY), QXFunctionId{this, &kSceneEntry},
                        [this](const QXFunctionArgs& args) {
                          if (!disposed_) onTickTooQuickly(args.get<runtime::amf::Value>(0));
                        });
  bus_->registerFunction(key(Down::SYNCHRONIZED_TICK), QXFunctionId{this, &kSceneEntry},
                        [this](const QXFunctionArgs& args) {
                          // A replay runs from its record, not from the server's ticks; a
                          // repair's replay runs on in the fight and keeps hearing them.
                          if (disposed_ || !isOnlineFight() || (QXSession::isBattleReplay() && !battleRepair)) return;
                          onServerTick(args.get<runtime::amf::Value>(0));
                        });
  // A member leaving changes nothing in the fight: their towers fight on.
  // When the leader leaves, our server names who has the leader's rights now.
  bus_->registerFunction(key(Down::USER_LEAVE_BATTLE), QXFunctionId{this, &kSceneEntry},
                        [this](const QXFunctionArgs& args) {
                          const auto& body = args.get<runtime::amf::Value>(0);
                          // A message without this field leaves the leader as it is.
                          if (disposed_ || !isOnlineFight() || !body.has("leaderUserId")) return;
                          takeLeader(body["leaderUserId"].toText());
                        });
}

// False when there is no link lets a caller undo what it did in advance, as addTower does with its
// reserved energy. An undefined body selects the send without a body.
bool QXScene::sendRequest(std::int32_t protocolId, const runtime::amf::Value& body) const {
  const auto& link = QXSession::nonFightConnectionManager();
  if (!link) {
    runtime::trace(runtime::LogLevel::Warn, "[QXScene] request " + std::to_string(protocolId) + " not sent: no link");
    return false;
  }
  return body.isUndefined() ? QXSendPackage::send(*link, protocolId) : QXSendPackage::send(*link, protocolId, body);
}

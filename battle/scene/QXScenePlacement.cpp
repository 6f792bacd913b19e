// The local player's placement requests: the limits, the energy reserved
// until the placement joins, the operation or the request to the server, and
// the release of a placement the server refused.
#include <algorithm>

#include "battle/module/QXFightData.h"
#include "battle/objects/QXBattleWarriorInfo.h"
#include "battle/objects/QXTower.h"
#include "battle/scene/QXGrid.h"
#include "battle/scene/QXScene.h"
#include "battle/scene/UserOperation.h"
#include "core/QXSession.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "templates/QXGlobalFunction.h"
#include "ui/QXScrollMessage.h"

using Op = UserOperation;

// Without the participant's fight data the cost carries no bonuses.
std::int32_t QXScene::placementCost(const QXBattleWarriorInfo& warrior, std::int32_t same,
                                    const std::string& userID) const {
  if (const auto data = fightDataOf(userID)) return warrior.getPowerCost(same, *data);
  return warrior.getPowerCost(same, QXFightTerms{});
}


// Reserved placements whose tower is not made yet (online, until the echo is
// queued). Once made, a pending tower stands in the scene's towers and
// `getSelfWarriorCount` counts it already.
std::int32_t QXScene::getUnmadePlacementCount() const {
  const std::string local = QXSession::localUserID().value_or("");
  std::int32_t unmade = 0;
  for (const auto& [userWarriorID, pending] : sceneData_.preWarriorCountMap) {
    const std::int32_t id = userWarriorID;  // clang 14's lambdas take no structured binding
    const auto made = std::count_if(playCreatingTowerList_.begin(), playCreatingTowerList_.end(), [&](const auto& tower) {
      const auto& record = tower->getBattleWarriorInfo();
      return tower->userID() == local && record && !record->isNPC() && !record->addBySkill() &&
             record->userWarriorID() == id;
    });
    unmade += std::max<std::int32_t>(0, pending - static_cast<std::int32_t>(made));
  }
  return unmade;
}

bool QXScene::hasCreateTowerFood(const std::string& userID, const QXBattleWarriorInfo& warrior) const {
  const std::int32_t id = warrior.userWarriorID();
  const std::int32_t same = sceneData_.getLocalUserWarriorCount(id) + sceneData_.getPreLocalUserWarriorCount(id);
  return placementCost(warrior, same, userID) <= fightPower();
}

bool QXScene::addTower(QXGrid* cell, const QXBattleWarriorInfo* warrior) {
  if (!cell || !warrior || !cell->canCreateTower()) return false;
  // Requests not made into towers yet count too, so a burst of requests cannot pass the limit.
  if (getSelfWarriorCount() + getUnmadePlacementCount() >= BattleData::WARRIOR_MAX_COUNT) {
    QXScrollMessage::warn(QXGlobalFunction::getLocalMessage("maxWarriorCount"));
    return false;
  }
  const std::int32_t id = warrior->userWarriorID();
  const std::int32_t placed = sceneData_.getLocalUserWarriorCount(id);
  const std::int32_t pending = sceneData_.getPreLocalUserWarriorCount(id);
  if (placed + pending >= BattleData::SAME_WARRIOR_MAX) {
    QXScrollMessage::warn(QXGlobalFunction::getLocalMessage("sameWarriorCount"));
    return false;
  }
  const std::string local = QXSession::localUserID().value_or("");
  const std::int32_t cost = placementCost(*warrior, placed + pending, local);
  // Tested against the energy shown (reservations taken off), so the join never overdraws.
  if (cost > shownFood()) {
    QXScrollMessage::warn(QXGlobalFunction::getLocalMessage("notEnoughEnergyToCreate"));
    return false;
  }
  setPreCostPower(preCostPower_ + cost);
  sceneData_.addPreLocalUserWarriorCount(id);
  updateFood();
  UserOperation op;
  op.x = cell->colIndex;
  op.y = cell->rowIndex;
  op.userWarriorId = id;
  op.userId = local;
  if (isOnlineFight()) {
    const bool sent = sendRequest(QXUpwardProtocol::CREATE_WARRIOR,
                                  runtime::amf::Value::object({{"userWarriorId", id},
                                                               {"tickCount", currentTick()},
                                                               {"cost", cost},
                                                               {"x", op.x},
                                                               {"y", op.y}}));
    if (!sent) {  // no broadcast will come: give back what was reserved
      onCreateWarriorFailed(id, cost);
      return false;
    }
  } else {
    addOfflineUserOperation(op, Op::USER_OPERATION_TIYE_ADD_TOWER);
  }
  return true;
}

void QXScene::onCreateWarriorFailed(std::int32_t userWarriorId, std::int32_t cost) {
  sceneData_.removePreLocalUserWarriorCount(userWarriorId);
  setPreCostPower(preCostPower_ - cost);
  updateFood();
}

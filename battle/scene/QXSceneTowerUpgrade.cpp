// Star-ups and sales of towers that have joined the fight: the requests (the
// energy reserved, the operation queued offline or the request sent online)
// and their execution at the operation's tick; the scene's tower lists.
#include <algorithm>

#include "enum/BattleGuideType.h"
#include "battle/objects/QXBattleWarriorInfo.h"
#include "battle/objects/QXTower.h"
#include "battle/objects/QXTowerBattle.h"
#include "battle/scene/QXGrid.h"
#include "battle/scene/QXScene.h"
#include "battle/scene/QXSceneHud.h"
#include "battle/scene/UserOperation.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "runtime/Log.h"
#include "templates/QXGlobalFunction.h"
#include "ui/QXScrollMessage.h"

using Op = UserOperation;

bool QXScene::isLocalUser(const std::string& userID) const {
  return userID == QXSession::localUserID().value_or("");
}

std::shared_ptr<QXTower> QXScene::operationTower(const UserOperation& op) const {
  const auto cell = gridOf(op);
  if (!cell || !cell->tower) return nullptr;
  const std::string owner = op.userId.empty() ? QXSession::localUserID().value_or("") : op.userId;
  if (cell->tower->userID() != owner) {
    runtime::trace(runtime::LogLevel::Warn, "[QXScene] operation " + std::to_string(op.type) + " of user " + owner +
                                                " names a tower of user " + cell->tower->userID() + ": ignored");
    return nullptr;
  }
  return cell->tower;
}

void QXScene::installTowerOperations() {
  hooks.placeNpcTowers = [this] { addNPCTower(); };
  hooks.execute[Op::USER_OPERATION_TIYE_TOWER_LEVEL_UP] = [this](const UserOperation& op) {
    const auto tower = operationTower(op);
    if (!tower) return;
    // Only up, and not beyond the tower's table: a level out of it would cost what no star is worth.
    if (op.targetLevel <= tower->getCurrentStarLevel() || op.targetLevel > tower->getMaxStarLevel()) {
      runtime::trace(runtime::LogLevel::Warn, "[QXScene] star level " + std::to_string(op.targetLevel) +
                                                  " for a tower of level " +
                                                  std::to_string(tower->getCurrentStarLevel()) + ": ignored");
      return;
    }
    // Charged from the owner's own energy: a star-up it cannot pay for (a repeated broadcast) is refused.
    if (isLocalUser(tower->userID())) {
      const std::int32_t cost = tower->getUpToTargetLevelCost(op.targetLevel);
      if (cost > fightPower()) {
        runtime::trace(runtime::LogLevel::Warn, "[QXScene] star level " + std::to_string(op.targetLevel) + " costs " +
                                                    std::to_string(cost) + " of " + std::to_string(fightPower()) +
                                                    ": refused");
        setPreCostPower(preCostPower_ - cost);
        updateFood();
        return;
      }
    }
    doTowerStartLevelUp(tower->getCurrentGrid(), op.targetLevel);
  };
  hooks.execute[Op::USER_OPERATION_TIYE_REMOVE_TOWER] = [this](const UserOperation& op) {
    const auto tower = operationTower(op);
    if (!tower) return;
    const auto cell = tower->getCurrentGrid();
    doRemoveTower(cell);
    placeAfterSale(cell);
  };
  hooks.execute[Op::USER_OPERATION_TIYE_START_MOVE_TOWER] = [this](const UserOperation& op) {
    doStartMoveTower(gridOf(op));
  };
  hooks.preApply[Op::USER_OPERATION_TIYE_END_MOVE_TOWER] = [this](UserOperation& op) {
    UserOperation last = op;
    last.x = op.lastX;
    last.y = op.lastY;
    preEndMoveTower(gridOf(op), gridOf(last));
  };
  hooks.execute[Op::USER_OPERATION_TIYE_END_MOVE_TOWER] = [this](const UserOperation& op) {
    doEndMoveTower(gridOf(op));
  };
}

std::shared_ptr<QXTower> QXScene::getAddedTowerById(std::int32_t warriorID, const std::string& userID,
                                                    const QXTower* tower) const {
  if (!tower) return nullptr;
  for (const auto& placed : sceneTowerList_) {
    const auto& record = placed->getBattleWarriorInfo();
    if (placed.get() == tower && record && record->warriorID() == warriorID && placed->userID() == userID)
      return placed;
  }
  return nullptr;
}

void QXScene::addTowerToTowerList(const std::shared_ptr<QXTower>& tower) {
  if (std::find(towerList_.begin(), towerList_.end(), tower) == towerList_.end()) towerList_.push_back(tower);
}

void QXScene::removeTowerFromTowerList(const QXTower& tower) {
  std::erase_if(towerList_, [&](const auto& t) { return t.get() == &tower; });
}

// ---- star-up ---------------------------------------------------------------

bool QXScene::canTowerStarLevelUp(const QXTower* tower, std::int32_t targetLevel) const {
  if (!tower || tower->getUpToTargetLevelCost(targetLevel) > fightPower()) return false;
  return !tower->isMaxLevel();
}

bool QXScene::towerStarLevelUp(QXGrid* cell, std::int32_t targetLevel) {
  if (!cell || !cell->tower) return false;
  const auto& tower = cell->tower;
  const std::int32_t cost = tower->getUpToTargetLevelCost(targetLevel);
  if (cost > shownFood()) {
    QXScrollMessage::normal(QXGlobalFunction::getLocalMessage("notEnoughEnergyToUpgrade"));
    return false;
  }
  if (tower->isMaxLevel()) {
    QXScrollMessage::normal(QXGlobalFunction::getLocalMessage("youHaveReachedTheHighestLevel"));
    return false;
  }
  // The run would ignore it (see the execute hook); queued, it would hold the tower's level-up lock for good.
  if (targetLevel <= tower->getCurrentStarLevel() || targetLevel > tower->getMaxStarLevel()) {
    runtime::trace(runtime::LogLevel::Warn, "[QXScene] star-up to level " + std::to_string(targetLevel) +
                                                " asked for a tower of level " +
                                                std::to_string(tower->getCurrentStarLevel()) + ": refused");
    return false;
  }
  setPreCostPower(preCostPower_ + cost);
  updateFood();
  UserOperation op;
  op.x = cell->colIndex;
  op.y = cell->rowIndex;
  op.targetLevel = targetLevel;
  op.userId = QXSession::localUserID().value_or("");
  if (isOnlineFight()) {
    if (!sendTowerOperation(op, Op::USER_OPERATION_TIYE_TOWER_LEVEL_UP)) {
      setPreCostPower(preCostPower_ - cost);  // no broadcast will come: nothing stays reserved or locked
      updateFood();
      return false;
    }
  } else {
    addOfflineUserOperation(op, Op::USER_OPERATION_TIYE_TOWER_LEVEL_UP);
  }
  return true;
}

void QXScene::doTowerStartLevelUp(const std::shared_ptr<QXGrid>& cell, std::int32_t targetLevel) {
  if (!cell || !cell->tower) return;
  const auto tower = cell->tower;
  tower->stopStarLevelUping();
  tower->playStarLevelUpComplete();
  if (isLocalUser(tower->userID())) {
    // Computed again from the star level the tower has now.
    const std::int32_t cost = tower->getUpToTargetLevelCost(targetLevel);
    setPreCostPower(preCostPower_ - cost);
    addFightPower(-cost);
  }
  for (const auto& raised : {tower, tower->getCopyTower()}) {
    if (!raised) continue;
    if (raised != tower) {
      raised->stopStarLevelUping();
      raised->playStarLevelUpComplete();
    }
    raised->setStarLevel(targetLevel);
    raised->changeAttack();
    if (raised->isSelect() && towerBattle_ && towerBattle_->updateWarriorInfo) towerBattle_->updateWarriorInfo(*raised);
  }
  hud().updateTowerStarLevelUpButton();
  reportBattleGuide(BattleGuideType::BATTLE_GUIDE_TYPE_CLICK_TOWER_LVL_UP, true);
}

// ---- selling -----------------------------------------------------------------

bool QXScene::removeTower(const std::shared_ptr<QXGrid>& cell) {
  if (!cell || !cell->tower) return false;
  const auto tower = cell->tower;
  const auto& record = tower->getBattleWarriorInfo();
  if (record && record->addBySkill()) {
    doRemoveTower(cell);
    return true;
  }
  UserOperation op;
  op.x = cell->colIndex;
  op.y = cell->rowIndex;
  op.userId = tower->userID();
  if (isOnlineFight()) {
    if (!sendTowerOperation(op, Op::USER_OPERATION_TIYE_REMOVE_TOWER)) return false;  // still the player's own tower
  } else {
    addOfflineUserOperation(op, Op::USER_OPERATION_TIYE_REMOVE_TOWER);
  }
  std::erase(sceneTowerList_, tower);  // no longer an own tower; it shoots on until the sale runs
  return true;
}

void QXScene::doRemoveTower(const std::shared_ptr<QXGrid>& cell, bool refund) {
  if (!cell || !cell->tower || !cell->tower->activity()) return;
  const auto tower = cell->tower;
  tower->setActivity(false);
  const auto& record = tower->getBattleWarriorInfo();
  // Only a tower that has joined was counted (a strike may hit one still fading in).
  const bool joined = tower->isCreateTowerComplete();
  if ((!record || !record->addBySkill()) && isLocalUser(tower->userID())) {
    if (record && joined) sceneData_.removeLocalUserWarriorCount(record->userWarriorID());
    addFightPower(refund ? tower->getTowerRemoveReturnFood() : 0);
  }
  // Every tower that joined counted for its owner, a summoned warrior too.
  if (joined) sceneData_.removeUserTowerCount(tower->userID());
  if (towerBattle_) {
    if (towerBattle_->hideTowerCompoments) towerBattle_->hideTowerCompoments(*tower);
    if (towerBattle_->hideTowerShootRange) towerBattle_->hideTowerShootRange(*tower);
  }
  cell->tower = nullptr;
  auto& clock = QXProxyTimerManager::defaultInstance();
  removeSceneObject(*tower);
  clock.removeTask(*tower);
  removeTowerFromTowerList(*tower);
  // A tower struck away leaves the list as well: it no longer stands for an own tower.
  std::erase(sceneTowerList_, tower);
  std::erase(playCreatingTowerList_, tower);
  if (const auto copy = tower->getCopyTower()) {
    removeSceneObject(*copy);
    clock.removeTask(*copy);
    copy->dispose();
    removedTowerList_.push_back(copy);
  }
  tower->dispose();
  removedTowerList_.push_back(tower);
  if (hud_) hud_->updateBottomWarriorList();
}

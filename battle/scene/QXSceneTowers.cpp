// Towers from their creation on the cell to their joining: made and fading
// in when the add operation is queued, joining (and charged, for the local
// player's own) at the operation's tick.
#include <algorithm>

#include "battle/module/QXBattleWarriorInfoManager.h"
#include "battle/module/QXFightData.h"
#include "battle/objects/QXBattleWarriorInfo.h"
#include "battle/objects/QXTower.h"
#include "battle/scene/QXGrid.h"
#include "battle/scene/QXScene.h"
#include "battle/scene/QXSceneTowerBattle.h"
#include "core/QXSession.h"
#include "runtime/Log.h"

namespace {
// The warrior the summoning skill places: never an own tower.
constexpr std::int32_t kSummonedWarriorID = 50001;
}  // namespace

std::int32_t QXScene::getSelfWarriorCount() const {
  const std::string local = QXSession::localUserID().value_or("");
  std::int32_t count = 0;
  for (const auto& tower : sceneTowerList_) {
    const auto& record = tower->getBattleWarriorInfo();
    if (tower->userID() != local || !record || record->isNPC() || record->warriorID() == kSummonedWarriorID) continue;
    ++count;
  }
  return count;
}

std::shared_ptr<QXTower> QXScene::createTower(const std::string& userID, const std::shared_ptr<QXGrid>& cell,
                                              const std::shared_ptr<QXBattleWarriorInfo>& warrior,
                                              std::int32_t createTick, std::int32_t lifeTime) {
  if (!towerBattle_) towerBattle_ = QXSceneTowerBattle::make(*this, mapData_.get());
  std::shared_ptr<const QXFightTerms> terms = fightDataOf(userID);
  if (!terms) terms = std::make_shared<QXFightTerms>();  // no participant record: no bonuses
  auto tower = std::make_shared<QXTower>(towerBattle_, userID, cell, warrior, terms, createTick, lifeTime);
  tower->initTower();
  return tower;
}

void QXScene::preAddTower(const std::string& userID, const std::shared_ptr<QXGrid>& cell,
                          const std::shared_ptr<QXBattleWarriorInfo>& warrior, std::int32_t createTick,
                          std::int32_t lifeTime) {
  if (QXSession::battleEnd() || disposed_ || !cell || !warrior) return;
  auto tower = createTower(userID, cell, warrior, createTick, lifeTime);
  addSceneObject(tower);
  cell->tower = tower;
  playCreatingTowerList_.push_back(tower);
  sceneTowerList_.push_back(tower);
}

// Queueing an add operation creates its tower, from the owner's record.
void QXScene::preApplyAddTower(const UserOperation& op) {
  const auto record = battleWarriorInfos_ ? battleWarriorInfos_->getBattleWarriorInfo(op.userId, op.userWarriorId)
                                          : nullptr;
  if (!record) {
    runtime::trace(runtime::LogLevel::Warn, "[QXScene] no battle warrior " + std::to_string(op.userWarriorId) +
                                                " of user " + op.userId + ": the placement is ignored");
    return;
  }
  preAddTower(op.userId, gridOf(op), record, op.tickCount, 0);
}

void QXScene::onTowerCreateAnimation() {
  for (const auto& tower : std::vector<std::shared_ptr<QXTower>>(playCreatingTowerList_)) tower->playCreatingAnimation();
}

void QXScene::stopPlayTowerCreatingAnimation(const std::shared_ptr<QXTower>& tower) {
  std::erase(playCreatingTowerList_, tower);
  tower->stopCreatingAnimation();
}

void QXScene::doAddTower(const std::shared_ptr<QXGrid>& cell) {
  if (QXSession::battleEnd() || !cell || !cell->tower) return;
  const auto tower = cell->tower;
  stopPlayTowerCreatingAnimation(tower);
  addTowerToTowerList(tower);
  const auto& record = tower->getBattleWarriorInfo();
  if (record && record->isNPC()) tower->showNPCDescription();
  sceneData_.addUserTowerCount(tower->userID());
  if (!record || tower->userID() != QXSession::localUserID().value_or("") || record->isNPC() || record->addBySkill())
    return;
  const std::int32_t id = record->userWarriorID();
  const std::int32_t cost = placementCost(*record, sceneData_.getLocalUserWarriorCount(id), tower->userID());
  setPreCostPower(preCostPower_ - cost);
  addFightPower(-cost);
  sceneData_.addLocalUserWarriorCount(id);
  sceneData_.removePreLocalUserWarriorCount(id);
  if (hooks.enabledTowerList) hooks.enabledTowerList();
}

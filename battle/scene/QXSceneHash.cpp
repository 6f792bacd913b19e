// The battle state digest of the scene. The order of the sections and of the
// fields in each is part of the digest: append, never reorder.
#include "battle/objects/QXMonster.h"
#include "battle/objects/QXBattleWarriorInfo.h"
#include "battle/objects/QXTower.h"
#include "battle/scene/BattleContext.h"
#include "battle/scene/BattleStateHash.h"
#include "battle/scene/QXScene.h"
#include "battle/scene/UserOperation.h"
#include "battle/skills/QXMonsterSkillTask.h"
#include "security/QXRandomSeed.h"

std::uint64_t QXScene::stateHash() const {
  BattleStateHash hash(BattleStateHash::Fields::none);
  hashState(hash);
  return hash.value();
}

void QXScene::hashState(BattleStateHash& into) const {
  // Fed on a local of this function, which nothing it calls can reach, so
  // the running digest can stay in registers through the whole walk.
  BattleStateHash hash = std::move(into);
  const BattleData& d = sceneData_;
  // A client holds only its own player's energy, and what a broadcast
  // operation does never depends on it: the digest that clients of one online
  // fight compare leaves energy out; offline it is the player's state.
  const bool ownEnergy = !isOnlineFight();
  hash.tag("tick").add(currentTick());
  hash.tag("counters")
      .add(ownEnergy ? d.fightPowerData.getValue() : 0.0)
      .add(d.lossLifeData.getValue())
      .add(d.maxLifeData.getValue())
      .add(d.currentObstacleData.getValue())
      .add(d.currentBatchData.getValue());
  hash.tag("time")
      .add(d.delay)
      .add(d.lastTick)
      .add(d.startGame)
      .add(isAddObstacleTime)
      .add(startBornMonster)
      .add(sceneMouseEnabled);
  hash.tag("waves").add(d.batchSum).add(d.bornMonsterFinished).add(d.forceNextBatch).add(d.lastBornMonsterTick);
  hash.add(isCanDoNextBatch);
  for (const auto& [wave, finished] : d.monsterBatchFinishedMap) hash.add(wave).add(finished);
  hash.tag("queue").add(static_cast<std::int64_t>(d.userOperationDataList.size()));
  for (const auto& op : d.userOperationDataList) {
    hash.add(op->type).add(op->tickCount).add(op->x).add(op->y).add(std::string_view(op->userId));
    hash.add(op->userWarriorId).add(op->targetLevel).add(op->princessId).add(op->skillId).add(op->monsterID);
    hash.add(op->lastX).add(op->lastY);
  }
  hash.tag("towers").add(static_cast<std::int64_t>(towerList_.size()));
  for (const auto& tower : towerList_) {
    hash.add(std::string_view(tower->userID())).add(tower->x()).add(tower->y()).add(tower->activity());
    hash.add(tower->damageStatistics()).add(tower->effectiveDamageStatistics());
    hash.add(tower->isTowerCannotAttack());
  }
  // What every client shares of the towers' placement: the lists, stars, attacks, copies and owners' counts.
  hash.tag("tower placement").add(static_cast<std::int64_t>(sceneTowerList_.size()));
  hash.add(static_cast<std::int64_t>(playCreatingTowerList_.size()));
  for (const auto& tower : towerList_) {
    const auto& copy = tower->getCopyTower();
    const auto& copyRecord = copy ? copy->getBattleWarriorInfo() : nullptr;
    hash.add(tower->getCurrentStarLevel()).add(tower->getAttack());
    hash.add(copyRecord ? copyRecord->warriorID() : 0).add(copyRecord ? copyRecord->copyTowerAdd() : 0);
  }
  for (const auto& [user, count] : sceneData_.userTowerCountMap) hash.add(std::string_view(user)).add(count);
  hash.tag("monsters").add(static_cast<std::int64_t>(monsterList_.size()));
  for (const auto& monster : monsterList_) {
    hash.add(monster->getMonsterID()).add(monster->x()).add(monster->y()).add(monster->activity());
    hash.add(monster->getCurrentHP()).add(monster->getCurrentRoadPathIndex()).add(monster->getSpeed());
  }
  hash.tag("damage");
  for (const auto& [user, amount] : d.userDamageStatisticsMap) hash.add(std::string_view(user)).add(amount);
  hash.tag("boxes").add(goldMonsterDead).add(silverMonsterDead).add(copperMonsterDead);
  if (const BattleContext* battle = BattleContext::find(); battle && battle->scene().get() == this) {
    hash.tag("random").add(battle->fightRandomSeed().getCount());
  }
  hash.tag("spawning").add(d.getBatchIndex()).add(monsterIDIndex_).add(static_cast<std::int64_t>(spawnTimers_.size()));
  hash.add(goldBoxCounter_).add(silverBoxCounter_).add(copperBoxCounter_);
  for (const auto& [wave, info] : d.batchMonsterInfos) {
    hash.add(wave).add(info->monsterShowCount).add(info->monsterDeadCount).add(info->monsterTotalCount);
    hash.add(static_cast<std::int64_t>(info->batchMonsters.size()));
    for (const auto& monster : info->batchMonsters) hash.add(monster->getMonsterID());
  }
  hash.tag("monster detail");
  for (const auto& monster : monsterList_) {
    hash.add(monster->getMaxHP()).add(monster->boxType()).add(monster->batchIndex).add(monster->armor());
    hash.add(monster->isAttackFocus()).add(monster->getDropFood());
  }
  hash.tag("focus").add(static_cast<std::int64_t>(focusMonsterList_.size()));
  for (const auto& monster : focusMonsterList_) hash.add(monster->getMonsterID());
  hash.tag("energy").add(ownEnergy ? preCostPower_ : 0).add(static_cast<std::int64_t>(paidKills_.size()));
  hash.tag("monster skills");
  for (const auto& monster : monsterList_) {
    hash.add(monster->skillTaskIndex()).add(static_cast<std::int64_t>(monster->skillTasks().size()));
    for (const auto& task : monster->skillTasks())
      hash.add(task->lastActiveSkillTick()).add(task->monsterHPFirstLessThanValue());
  }
  hash.tag("tower timing");
  for (const auto& tower : towerList_) {
    hash.add(tower->towerCreatedTick()).add(tower->lastShootTick()).add(tower->castingTick());
    hash.add(tower->waitTickCount());
  }
  hash.tag("bullets").add(static_cast<std::int64_t>(bullets_->numChildren()));
  for (const auto& bullet : bullets_->children()) hash.add(bullet->x()).add(bullet->y());
  into = std::move(hash);
}

/*
 * Keeps a slowing debuff on exactly the monsters found at the latest settlement, by comparing each
 * range search with the list of debuffs it has handed out.
 */
#include "battle/skills/summons/QXWhirlpool.h"

#include <algorithm>

#include "battle/skills/QXDebuff.h"
#include "core/QXGlobaldef.h"
#include "enum/BuffConst.h"
#include "runtime/RecyclingAllocator.h"

QXWhirlpool::QXWhirlpool(std::string user, const std::string& assetName) : QXSummons(std::move(user), assetName) {
  setLayerType(QXGlobaldef::BATTLE_CHILD_TYPE_BELOW_SCENE_OBJECT);
}

void QXWhirlpool::onCreateComplete() {
  playStandAnimation();
  startSettlementTimer(SKILL_SETTLEMENT_TIME);
}

void QXWhirlpool::onSettlementTimer() {
  const auto found = monstersInRange(getGravityPoint(true), range_);
  auto listed = [this](const std::shared_ptr<QXSceneObject>& m) {
    return std::find_if(lastMonsterBuffMap_.begin(), lastMonsterBuffMap_.end(),
                        [&](const auto& entry) { return entry.first == m; });
  };
  for (const auto& monster : found) {
    if (listed(monster) != lastMonsterBuffMap_.end()) continue;
    auto debuff = runtime::makeRecycledShared<QXDebuff>(BuffConst::BUFF_ID_18, userID, monster, clip(BUFF_CLIP));
    // Effect and life are filled in before addBuff, so the monster receives a complete debuff.
    debuff->effectValue = monsterSpeedEffect_;
    debuff->setLastTime(SLOW_LIFE);
    monster->addBuff(debuff);
    lastMonsterBuffMap_.emplace_back(monster, debuff);
  }
  // Example: with A and B listed and B and C found, C has just been added above, B keeps its
  // debuff and A loses it here.
  std::erase_if(lastMonsterBuffMap_, [&](const auto& entry) {
    if (std::find(found.begin(), found.end(), entry.first) != found.end()) return false;
    entry.first->removeBuff(entry.second);
    return true;
  });
}

void QXWhirlpool::dispose() {
  if (isDisposed()) return;
  // The debuffs last far longer than the foam, so they must be taken back here or the monsters
  // would stay slowed.
  for (const auto& [monster, debuff] : lastMonsterBuffMap_) monster->removeBuff(debuff);
  lastMonsterBuffMap_.clear();
  QXSummons::dispose();
}

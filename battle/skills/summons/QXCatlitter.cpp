/*
 * Walks down a road and deals its damage from a settlement timer with a period of one tick. The
 * walk, the life timer and the settlement timer are all started in endCreate, after the object has
 * been put on its grid.
 */
#include "battle/skills/summons/QXCatlitter.h"

#include "battle/objects/QXMonster.h"
#include "battle/skills/QXDebuff.h"
#include "core/QXGlobaldef.h"
#include "enum/BuffConst.h"
#include "runtime/RecyclingAllocator.h"

QXCatlitter::QXCatlitter(std::string user, const std::string& assetName) : QXRoadSummons(std::move(user), assetName) {
  setLayerType(QXGlobaldef::BATTLE_CHILD_TYPE_SCENE_OBJECT);
  currentAnimationName_ = M_TR;
  currentAnimationType_ = 0;
}

void QXCatlitter::endCreate() {
  keepInBattle();
  locateToGrid();  // its first settlement runs before its first step
  startLastTimeToolTimer();
  startMove();
  startSettlementTimer(QXCellWalk::TICK_MS);
}

void QXCatlitter::playAnmation() { playFrame(currentAnimationName_, currentAnimationType_); }

void QXCatlitter::onSettlementTimer() {
  for (const auto& object : newlyInRange(range)) {
    // Full HP is tested before the attack below, which could lower it.
    if (object->isMonster() && static_cast<QXMonster&>(*object).isFullHP()) {
      auto debuff = runtime::makeRecycledShared<QXDebuff>(BuffConst::BUFF_ID_63, userID, object, nullptr);
      debuff->effectValue = speedEffectValue;
      debuff->setLastTime(speedEffectListTime);
      object->addBuff(debuff);
    }
    // Without an attacker the debuff is still given, but no damage is dealt.
    if (const auto& attacker = getAttacker()) attacker->attackSceneObject(*object, attack, 0);
  }
}

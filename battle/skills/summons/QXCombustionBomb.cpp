/*
 * Deals area damage at a fixed period once the creation is complete. The creating clip's label or
 * the base class completes the creation, and onCreateComplete then starts the settlement timer.
 */
#include "battle/skills/summons/QXCombustionBomb.h"

#include "battle/objects/BaseAnimation.h"
#include "core/QXGlobaldef.h"
#include "runtime/numbers.h"

QXCombustionBomb::QXCombustionBomb(std::string user, const std::string& assetName)
    : QXSummons(std::move(user), assetName) {
  setLayerType(QXGlobaldef::BATTLE_CHILD_TYPE_BELOW_SCENE_OBJECT);
}

void QXCombustionBomb::setAttack(std::int32_t perSecond) {
  // 75 per second gives 75 x 500 / 1000 = 37.5, stored as 37.
  attack_ = runtime::cutInt32(static_cast<double>(perSecond) * SKILL_SETTLEMENT_TIME / 1000);
}

void QXCombustionBomb::playCreatingAnimation() {
  QXSummons::playCreatingAnimation();
  const auto& creating = creatingAnimation();
  if (!creating) return;
  if (creating->getFrameIndex(DEFAULT_NAME, CREATE_COMPLETE_FRAME_NAME) <= 0) return;
  // Held weakly, since the bomb holds the clip that owns this script.
  std::weak_ptr<QXCombustionBomb> self = std::static_pointer_cast<QXCombustionBomb>(shared_from_this());
  // The label counts on the frame that carries it, as it is drawn.
  creating->addEnterFrame([self](BaseAnimation& played) {
    if (played.getCurrentFrameName() != CREATE_COMPLETE_FRAME_NAME) return;
    if (auto bomb = self.lock()) bomb->completeCreation();
  });
}

void QXCombustionBomb::onCreateComplete() {
  started_ = true;
  playStandAnimation();
  startSettlementTimer(SKILL_SETTLEMENT_TIME);
}

void QXCombustionBomb::onSettlementTimer() {
  // The search is repeated each period, so a monster that stays in range is hit again.
  const auto found = monstersInRange(getGravityPoint(true), range_);
  if (const auto& attacker = getAttacker()) attacker->attackSceneObjectList(found, attack_, 0);
}

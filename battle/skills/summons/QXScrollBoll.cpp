/*
 * Turns the shared road walk into a weapon: once the creation clip ends, walking and a settlement
 * timer run side by side, and each settlement strikes the monsters newly reached.
 */
#include "battle/skills/summons/QXScrollBoll.h"

#include "core/QXGlobaldef.h"
#include "runtime/numbers.h"

QXScrollBoll::QXScrollBoll(std::string user, const std::string& assetName) : QXRoadSummons(std::move(user), assetName) {
  setLayerType(QXGlobaldef::BATTLE_CHILD_TYPE_ABOVE_SCENE_OBJECT);
}

void QXScrollBoll::setAttack(std::int32_t value) {
  attack_ = runtime::cutInt32(static_cast<double>(value) * SKILL_SETTLEMENT_TIME / 1000);
}

void QXScrollBoll::onCreateComplete() {
  startMove();
  // Starting the timer also settles at once, so monsters around the begin cell are hit without
  // waiting a period.
  startSettlementTimer(QXCellWalk::TICK_MS);
}

void QXScrollBoll::onSettlementTimer() {
  for (const auto& monster : newlyInRange(range_)) {
    if (const auto& attacker = getAttacker()) attacker->attackSceneObject(*monster, attack_, 0);
    playExplodeAnimation(*monster);
  }
}

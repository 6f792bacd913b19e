/*
 * Damages monsters as they step into the outer band of a burning ring, with one ring per battle.
 * The factory takes a flag on the battle context and dispose gives it back, while each settlement
 * compares distances with a remembered hit list.
 */
#include "battle/skills/summons/QXFireCircle.h"

#include <algorithm>

#include "battle/scene/BattleContext.h"
#include "battle/scene/QXGlobalFunctionTargeting.h"
#include "runtime/numbers.h"

QXFireCircle::QXFireCircle(std::string user, const std::string& assetName)
    : QXSummons(std::move(user), assetName) {}

std::shared_ptr<QXFireCircle> QXFireCircle::createCreateFireCircle(const std::string& userID,
                                                                   const std::string& assetName) {
  BattleContext* battle = BattleContext::find();
  if (!battle || battle->fireCircle) return nullptr;
  battle->fireCircle = true;
  auto circle = std::make_shared<QXFireCircle>(userID, assetName);
  // Marks this circle as the flag's owner, so disposing one built straight from the constructor
  // leaves the flag alone.
  circle->holdsFlag_ = true;
  return circle;
}

void QXFireCircle::onCreateComplete() {
  playStandAnimation();
  startSettlementTimer(2);
}

void QXFireCircle::onSettlementTimer() {
  const auto centre = getGravityPoint(true);
  // With range 100, a monster at 95 is hit and listed, at 80 or 130 it is unlisted, and back at 95
  // it is hit again.
  for (const auto& monster : monstersInRange(centre, 2.0 * range_)) {
    const std::int32_t d =
        runtime::cutInt32(QXGlobalFunction::getTowPointDistance(centre, monster->getGravityPoint(true)));
    const auto listed = std::find(hitList_.begin(), hitList_.end(), monster);
    if (range_ - 10 <= d && d <= range_) {
      if (listed != hitList_.end()) continue;
      hitList_.push_back(monster);
      if (const auto& attacker = getAttacker()) attacker->attackSceneObject(*monster, attack_, 0);
    } else if (listed != hitList_.end()) {
      hitList_.erase(listed);
    }
  }
}

void QXFireCircle::dispose() {
  if (isDisposed()) return;
  if (holdsFlag_) {
    holdsFlag_ = false;
    if (BattleContext* battle = BattleContext::find()) battle->fireCircle = false;
  }
  hitList_.clear();
  QXSummons::dispose();
}

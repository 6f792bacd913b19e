/*
 * Applies a negative buff to its owner, undoes it, and runs the types that act over time or at the
 * end. Plain amounts and flags go through one signed routine, called first both on taking effect
 * and on leaving; a second switch then adds timers, stored speed or a parting hit. Timer ticks
 * enter the same settlement routine as settlements from outside, which drops those of the wrong
 * kind before it picks the action. Damage goes through the attacker, so those actions do nothing
 * once it is gone.
 */
#include "battle/skills/QXDebuff.h"

#include <algorithm>

#include "battle/objects/QXAttacker.h"
#include "battle/objects/QXMonster.h"
#include "battle/objects/QXTower.h"
#include "battle/scene/QXGlobalFunctionTargeting.h"
#include "battle/skills/BuffOwnerKind.h"
#include "battle/skills/QXBuffImage.h"
#include "core/QXGlobaldef.h"
#include "core/QXProxyTimerManager.h"
#include "enum/BuffConst.h"
#include "runtime/RecyclingAllocator.h"
#include "runtime/numbers.h"

namespace {
using QXGlobalFunction::SceneObjectList;

// The search is for monsters only, which is what lets bump cast its results without a check. No
// result at all comes back as an empty list, so callers can loop over it directly.
SceneObjectList monstersAround(QXSceneObject& centre, std::int32_t range, const SceneObjectList* exclude = nullptr) {
  auto found = QXGlobalFunction::getObjectListInObjectRange(&centre, range, QXGlobaldef::IN_RANGE_OBJECT_TYPE_MONSTER,
                                                            exclude);
  return found ? std::move(*found) : SceneObjectList{};
}
}  // namespace

std::int32_t QXDebuff::getBuffLastTimeEffect(QXSceneObject& owner) const { return owner.getDeBuffLastTimeEffect(); }

void QXDebuff::change(QXSceneObject& object, int sign) {
  // Most amounts below are negated again: effectValue 30 on a tower's attack adds -30 on taking
  // effect and 30 on leaving. The types that raise something use v as it is.
  const std::int32_t v = sign * effectValue;
  const bool on = sign > 0;
  const BuffOwnerKind kind(object);
  QXTower* const tower = kind.tower;
  QXMonster* const monster = kind.monster;
  switch (buffType()) {
    case BuffConst::BUFF_TYPE_WARRIOR_ATTACK_EFFECT: if (tower) tower->addAttackEffect(-v); break;
    case BuffConst::BUFF_TYPE_WARRIOR_SPEED_EFFECT: if (tower) tower->addSpeedEffect(-v); break;
    case BuffConst::BUFF_TYPE_STOP_WARRIOR_ATTACK: if (tower) tower->setCannotAttack(on); break;
    case BuffConst::BUFF_TYPE_MONSTER_SPEED_EFFECT:
    // Shares only the slowdown here; the explosion belongs to leaving and is in onDisActive.
    case BuffConst::BUFF_TYPE_MONSTER_SPEED_EFFECT_AND_EXPLOD:
      if (monster) monster->addSpeedEffect(-v);
      break;
    case BuffConst::BUFF_TYPE_MONSTER_HP_EFFECT: if (monster) monster->addHPEffect(-v); break;
    case BuffConst::BUFF_TYPE_MONSTER_ARMOR_EFFECT: if (monster) monster->addArmorEffect(-v); break;
    case BuffConst::BUFF_TYPE_STOP_MONSTER_MOVE: if (monster) monster->setStopMove(on); break;
    case BuffConst::BUFF_TYPE_PETRIFACTION_MONSTER: if (monster) monster->setPetrifaction(on); break;
    case BuffConst::BUFF_TYPE_GO_BACK_MONSTER: if (monster) monster->setGoBack(on); break;
    // This flag means "may use skills", so it is the inverse of on.
    case BuffConst::BUFF_TYPE_SILENT_MONSTER: if (monster) monster->setCanActiveSkill(!on); break;
    case BuffConst::BUFF_TYPE_MONSTER_DAMAGE_EFFECT: if (monster) monster->addmonsterDamageEffect(v); break;
    case BuffConst::BUFF_TYPE_MONSTER_DEBUFF_MULTIPLE_EFFECT: if (monster) monster->addDeBuffMultipleEffect(v); break;
    case BuffConst::BUFF_TYPE_BUFF_LAST_TIME_EFFECT: object.addBuffLastTimeEffect(-v); break;
    case BuffConst::BUFF_TYPE_DEBUFF_LAST_TIME_EFFECT: object.addDeBuffLastTimeEffect(v); break;
    case BuffConst::BUFF_TYPE_CHANGE_MONSTER_IMAGE:
      if (on) QXBuffImage::change(object, assetsClassName);
      else QXBuffImage::restore(object);
      break;
    default: break;
  }
}

void QXDebuff::onActive(QXSceneObject& object) {
  change(object, 1);
  switch (buffType()) {
    case BuffConst::BUFF_TYPE_MONSTER_POISON_HURT:
    case BuffConst::BUFF_TYPE_HURT_AROUND_MONSTER:
    case BuffConst::BUFF_TYPE_HURT_MONSTER_IN_RANGE:
      startSettlementTimer(settlementTime);
      break;
    case BuffConst::BUFF_TYPE_SUSTAINED_EFFECT_MONSTER_BASE_SPEED:
      if (auto* monster = dynamic_cast<QXMonster*>(&object)) {
        // The step is the base speed spread over the buff's life in timer ticks: speed 60 and 20
        // ticks give 3 per settlement. A life shorter than one tick would divide by zero, so the
        // whole speed becomes a single step. The duration must therefore be set before the buff
        // takes effect.
        const int ticks = QXProxyTimerManager::defaultInstance().timeTransformTick(runtime::cutInt32(lastTime()));
        speedStep_ = ticks > 0 ? monster->getBaseSpeed() / ticks : monster->getBaseSpeed();
        monster->setBaseSpeed(0);
        startSettlementTimer(settlementTime);
      }
      break;
    default: break;
  }
}

void QXDebuff::onDisActive(QXSceneObject& object) {
  change(object, -1);
  switch (buffType()) {
    case BuffConst::BUFF_TYPE_MONSTER_POISON_HURT:
    case BuffConst::BUFF_TYPE_HURT_MONSTER_IN_RANGE:
      destroySettlementTimer();
      break;
    case BuffConst::BUFF_TYPE_SUSTAINED_EFFECT_MONSTER_BASE_SPEED:
      if (auto* monster = dynamic_cast<QXMonster*>(&object)) monster->restoreBaseSpeed();
      break;
    case BuffConst::BUFF_TYPE_MONSTER_SPEED_EFFECT_AND_EXPLOD:
      // The explosion needs the attacker, so it has to come before forgetAttacker.
      if (attacker()) QXGlobalFunction::hurtMonsterListInRange(*attacker(), userID, object, range, effectValue);
      forgetAttacker();
      break;
    case BuffConst::BUFF_TYPE_HURT_MONSTER_AFTER_TIME:
      if (attacker()) attacker()->attackSceneObject(object, effectValue, 0);
      break;
    default: break;
  }
}

// The owner may be gone when the timer fires; the tick then does nothing.
void QXDebuff::onSettlementTimer() {
  if (auto object = getSceneObject()) settlementBuff(*object, BuffConst::BUFF_SETTLEMENT_TIME_TYPE_EVERY_SEVERAL_TIME);
}

void QXDebuff::settlementBuff(QXSceneObject& object, int settlementType) {
  // The parameter hides the method of the same name, hence this->. A timer tick counts only if the
  // row's own settlement type is the periodic one.
  if (settlementType != this->settlementType()) return;
  switch (buffType()) {
    case BuffConst::BUFF_TYPE_ADD_IN_RANGE_MONSTER_GO_BACK_BUFF: spreadGoBack(object); break;
    case BuffConst::BUFF_TYPE_MONSTER_POISON_HURT: poison(object); break;
    case BuffConst::BUFF_TYPE_HURT_AROUND_MONSTER: bump(object); break;
    case BuffConst::BUFF_TYPE_SUSTAINED_EFFECT_MONSTER_BASE_SPEED: regainSpeed(object); break;
    case BuffConst::BUFF_TYPE_HURT_MONSTER_IN_RANGE: hurtInRange(object); break;
    default: break;
  }
}

void QXDebuff::poison(QXSceneObject& object) {
  if (object.isMonster() && object.activity() && attacker()) attacker()->attackSceneObject(object, getHurtValue(), 0);
}

void QXDebuff::bump(QXSceneObject& object) {
  if (!attacker()) return;
  // The owner is excluded from its own bump. shared_from_this needs an owner already held by a
  // shared pointer.
  const SceneObjectList self{std::static_pointer_cast<QXSceneObject>(object.shared_from_this())};
  for (const auto& other : monstersAround(object, range, &self)) {
    // The list holds weak pointers, so remembering a victim does not keep it alive. An expired
    // entry locks to null and cannot match a monster just found.
    const bool hurtBefore = std::any_of(hurtMonsterList_.begin(), hurtMonsterList_.end(),
                                        [&](const auto& gone) { return gone.lock() == other; });
    if (!other->activity() || hurtBefore) continue;
    const auto& monster = static_cast<const QXMonster&>(*other);
    // Max HP 250 at 15 percent gives 37.5, cut to 37; with maxAttack 30 the hit is 30. Multiplying
    // as double keeps a large max HP from overflowing an integer.
    const double share = runtime::cutInt32(static_cast<double>(monster.getMaxHP()) * hurtMonsterHPPercent / 100);
    attacker()->attackSceneObject(*other, std::min<double>(share, maxAttack), 0);
    hurtMonsterList_.push_back(other);
  }
}

// Adds to the current base speed, which onActive set to 0, so steps of 3 give 3, 6, 9 and so on.
void QXDebuff::regainSpeed(QXSceneObject& object) {
  if (auto* monster = dynamic_cast<QXMonster*>(&object))
    monster->setBaseSpeed(monster->getCurrentBaseSpeed() + speedStep_);
}

void QXDebuff::hurtInRange(QXSceneObject& object) {
  if (!attacker()) return;
  // Unlike bump, this passes no exclude list and remembers no victims, so the same monsters can be
  // hit at each settlement.
  const SceneObjectList targets = monstersAround(object, range);
  if (!targets.empty()) attacker()->attackSceneObjectList(targets, getHurtValue(), 0);
}

void QXDebuff::spreadGoBack(QXSceneObject& object) {
  for (const auto& other : monstersAround(object, range)) {
    if (!other->activity()) continue;
    // Each monster needs its own buff object, because a buff is built for one owner. The duration
    // is set before addBuff starts it.
    auto goBack = runtime::makeRecycledShared<QXDebuff>(SPREAD_GO_BACK_BUFF_ID, userID, other);
    goBack->setLastTime(lastTime());
    other->addBuff(goBack);
  }
}

void QXDebuff::dispose() {
  hurtMonsterList_.clear();
  QXBaseBuff::dispose();
}

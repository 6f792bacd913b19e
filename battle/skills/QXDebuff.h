#pragma once
// The negative family of buffs: refused by an invincible owner, one that
// takes no debuffs or (monsters) one that resists the type; removed together
// by removeObjectAllDebuff; its duration changed by the owner's
// debuff-duration bonus. Per type, on taking effect (leaving undoes it
// exactly unless said): a tower's attack (1) and shoot speed (2) effects
// lowered, no attacking (16); a monster's speed (6), HP (7) and armour (8)
// effects lowered, walking stopped (10), petrified (11), walking back (12),
// silenced (14), damage effect (25) and debuff multiple (27) raised, its
// clip set changed (28); the owner's buff-duration bonus lowered (23) and
// debuff-duration bonus raised (24). And the types that act over time:
//   9  poison: every settlementTime the attacker hits the (active) owner
//      with getHurtValue;
//   15 speed drop, then on leaving every active monster within range (the
//      owner too) is hit with effectValue; the buff then forgets its attacker;
//   17 bumping: every period, each other active monster within range not
//      yet hurt by this buff takes int(max HP x percent / 100), at most
//      maxAttack, once;
//   18 base speed to 0, regained by row speed / life ticks every period;
//   19 area damage: the active monsters within range are hit together with
//      getHurtValue each settlement of the row's kind;
//   20 at the owner's death every active monster within range walks back
//      (a new buff 38 with this buff's user and duration);
//   21 on leaving, the attacker hits the (active) owner with effectValue.
// Only settlements whose kind is the row's settlement_type act. Nothing is
// undone on an owner that is no longer active (a dead monster keeps its
// values, does not explode and takes no delayed hit).
#include <memory>
#include <vector>

#include "battle/skills/QXBaseBuff.h"

class QXDebuff : public QXBaseBuff {
 public:
  using QXBaseBuff::QXBaseBuff;
  bool isDebuff() const override { return true; }

  void settlementBuff(QXSceneObject& object, int settlementType) override;
  void dispose() override;

  // The go-back buff that type 20 spreads at the owner's death.
  static constexpr std::int32_t SPREAD_GO_BACK_BUFF_ID = 38;

 protected:
  std::int32_t getBuffLastTimeEffect(QXSceneObject& owner) const override;
  void onActive(QXSceneObject& object) override;
  void onDisActive(QXSceneObject& object) override;
  void onSettlementTimer() override;

 private:
  // The accumulator and flag types (sign +1 taking effect, -1 leaving).
  void change(QXSceneObject& object, int sign);
  void poison(QXSceneObject& object);
  void bump(QXSceneObject& object);
  void regainSpeed(QXSceneObject& object);
  void hurtInRange(QXSceneObject& object);
  void spreadGoBack(QXSceneObject& object);

  std::vector<std::weak_ptr<QXSceneObject>> hurtMonsterList_;
  double speedStep_ = 0;
};

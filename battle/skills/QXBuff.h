#pragma once
// The positive family of buffs: never refused, removed together by
// removeObjectAllBuff, its duration lengthened by the owner's buff-duration
// bonus. What it changes per type, on taking effect (undone exactly on
// leaving it): a tower's attack (1), shoot speed (2), range (4), skill
// multiple (5) and princess trigger (22) effects; a monster's speed (6), HP
// (7) and armour (8) effects; the owner's buff-duration bonus (23, +v) and
// debuff-duration bonus (24, -v); a monster's clip set (28); invincible (29)
// and refusing debuffs (30). Other types only take their key, show their
// clip and last. It answers no settlement.
#include "battle/skills/QXBaseBuff.h"

class QXBuff : public QXBaseBuff {
 public:
  using QXBaseBuff::QXBaseBuff;
  bool isDebuff() const override { return false; }

 protected:
  std::int32_t getBuffLastTimeEffect(QXSceneObject& owner) const override;
  void onActive(QXSceneObject& object) override;
  void onDisActive(QXSceneObject& object) override;

 private:
  // The type's amount on its accumulator (sign +1 taking effect, -1 leaving).
  void change(QXSceneObject& object, int sign);
};

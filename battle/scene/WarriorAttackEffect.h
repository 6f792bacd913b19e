#pragma once
// The battle's combo meter: every hit of a list attack counts once. The
// counts belong to the battle (BattleContext) and start at 0 with each one.
#include <cstdint>

#include "battle/scene/BattleContext.h"

class WarriorAttackEffect {
 public:
  WarriorAttackEffect() = delete;
  static void addAttackCount() {
    if (BattleContext* battle = BattleContext::find()) ++battle->attackCount;
  }
  static void addComboCount() {
    if (BattleContext* battle = BattleContext::find()) ++battle->comboCount;
  }
  static std::int32_t attackCount() {
    BattleContext* battle = BattleContext::find();
    return battle ? battle->attackCount : 0;
  }
};

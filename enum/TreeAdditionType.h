#pragma once
// Bonus kinds of the truth tree's leaves and ranks; the value is also the
// 1-based place of the kind's display name in the leaf list.
#include <cstdint>

class TreeAdditionType {
 public:
  // princess skill trigger
  static constexpr std::int32_t TREE_PRINCESS_TRIGGER = 1;
  // warrior skill strength
  static constexpr std::int32_t TREE_WARRRIOR_SKILL_STRENGTH = 2;
  // princess skill strength
  static constexpr std::int32_t TREE_PRINCESS_SKILL_STRENGTH = 3;
  // energy saved when placing warriors
  static constexpr std::int32_t TREE_SAVE_ENERGY = 4;
  // attack range
  static constexpr std::int32_t TREE_ATTACK_RANGE = 5;
  // princess active-skill cool-down (shown with "-", all others with "+")
  static constexpr std::int32_t TREE_PRINCESS_COOL_DOWN = 6;
  // attack speed
  static constexpr std::int32_t TREE_ATTACK_SPEED = 7;
  // attack strength
  static constexpr std::int32_t TREE_ATTACK_STRENGTH = 8;
  // energy gain
  static constexpr std::int32_t TREE_ENERGY_ADD = 9;
  // critical rate
  static constexpr std::int32_t TREE_CRIT_RATE = 10;
};

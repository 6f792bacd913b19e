/*
 * Names seven type values as plain int constants for comparison with the table's type column.
 */
#pragma once
// Princess halo kinds among the type values of princess_skill_info.txt.

class PrincessHaloSkillType {
 public:
  PrincessHaloSkillType() = delete;

  // The values run from 10 to 28 in steps of 3, so they cannot serve directly as consecutive array
  // indexes.
  static constexpr int PRINCESS_HALO_SKILL_TYPE_WARRIOR_ATTACK_ADD = 10;
  static constexpr int PRINCESS_HALO_SKILL_TYPE_WARRIOR_SPEED_ADD = 13;
  static constexpr int PRINCESS_HALO_SKILL_TYPE_PRINCESS_SKILL_PROBABILITY_ADD = 16;
  static constexpr int PRINCESS_HALO_SKILL_TYPE_WARRIOR_SKILL_ADD = 19;
  static constexpr int PRINCESS_HALO_SKILL_TYPE_MONSTER_SPEED_DOWN = 22;
  static constexpr int PRINCESS_HALO_SKILL_TYPE_BUFF_EFFECT = 25;
  static constexpr int PRINCESS_HALO_SKILL_TYPE_MONSTER_DEFENCE_PERCENT_EFFECT = 28;
};

/*
 * Gives the talent kinds names for comparison with the type read from a talent row. The values run
 * from 1 to 24 without a gap, and the class only scopes them.
 */
#pragma once
// Warrior talent kinds: the type column of warrior_talent_info.txt.

class WarriorTalentType {
 public:
  WarriorTalentType() = delete;

  // The same numbers mean other things in WarriorSkillType: 1 is a talent here and a skill there.
  // Both sets are plain int, so the compiler does not notice when one is passed for the other.
  static constexpr int WARRIOR_TALENT_TYPE_ZHUI_JI = 1;
  static constexpr int WARRIOR_TALENT_TYPE_SHUN_PI = 2;
  static constexpr int WARRIOR_TALENT_TYPE_ZHENG_DANG = 3;
  static constexpr int WARRIOR_TALENT_TYPE_ZHANG_BI = 4;
  static constexpr int WARRIOR_TALENT_TYPE_FAN_KUI = 5;
  static constexpr int WARRIOR_TALENT_TYPE_YING_HUN = 6;
  static constexpr int WARRIOR_TALENT_TYPE_JU_LING = 7;
  static constexpr int WARRIOR_TALENT_TYPE_YING_JIE = 8;
  static constexpr int WARRIOR_TALENT_TYPE_HUI_YAO = 9;
  static constexpr int WARRIOR_TALENT_TYPE_GONG_MING = 10;
  static constexpr int WARRIOR_TALENT_TYPE_ZHE_SHE = 11;
  static constexpr int WARRIOR_TALENT_TYPE_PO_KONG = 12;
  static constexpr int WARRIOR_TALENT_TYPE_YONG_QI = 13;
  static constexpr int WARRIOR_TALENT_TYPE_KUANG_BAO = 14;
  static constexpr int WARRIOR_TALENT_TYPE_ZHI_HUI = 15;
  static constexpr int WARRIOR_TALENT_TYPE_AI_XIN = 16;
  static constexpr int WARRIOR_TALENT_TYPE_WU_WEI = 17;
  static constexpr int WARRIOR_TALENT_TYPE_ZHU_FU = 18;
  static constexpr int WARRIOR_TALENT_TYPE_PO_JUN = 19;
  static constexpr int WARRIOR_TALENT_TYPE_ZHONG_CHUANG = 20;
  static constexpr int WARRIOR_TALENT_TYPE_ZHI_SHANG = 21;
  static constexpr int WARRIOR_TALENT_TYPE_TIAO_XIN = 22;
  static constexpr int WARRIOR_TALENT_TYPE_WU_YAN = 23;
  // Highest value at present; code that sizes an array by talent type needs 25 places if it
  // indexes by the value itself.
  static constexpr int WARRIOR_TALENT_TYPE_YI_JIE = 24;
};

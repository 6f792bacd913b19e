/*
 * Gives the skill kinds names for comparison with the type read from a skill row. The constants
 * are plain int values and the class has no behaviour of its own.
 */
#pragma once
// Warrior skill kinds: the type column of warrior_skill_info.txt (there is no 10).

class WarriorSkillType {
 public:
  WarriorSkillType() = delete;

  // Numbering starts at 1, so 0 matches none of the kinds.
  static constexpr int SKILL_TYPE_XULIJIAN = 1;
  static constexpr int SKILL_TYPE_FENLIYIJI = 2;
  static constexpr int SKILL_TYPE_JIANBURONGFA = 3;
  static constexpr int SKILL_TYPE_DU = 4;
  static constexpr int SKILL_TYPE_HUOQIUSHU = 5;
  static constexpr int SKILL_TYPE_JIANRENFENGBAO = 6;
  static constexpr int SKILL_TYPE_SHANDIANLIAN = 7;
  static constexpr int SKILL_TYPE_GUWU = 8;
  static constexpr int SKILL_TYPE_ZHENFEN = 9;
  // The numbering resumes here after 9. A loop or an array over 1 to 31 therefore meets one value
  // without a name, and the 30 constants do not equal the highest number.
  static constexpr int SKILL_TYPE_JUSHI = 11;
  static constexpr int SKILL_TYPE_CANFEI = 12;
  static constexpr int SKILL_TYPE_JIANSUYOUWU = 13;
  static constexpr int SKILL_TYPE_KONGJU = 14;
  static constexpr int SKILL_TYPE_CHUOZHIKONGHOU = 15;
  static constexpr int SKILL_TYPE_ZHAOHUANYONGSHI = 16;
  static constexpr int SKILL_TYPE_QULINGSHU = 17;
  static constexpr int SKILL_TYPE_WUDU = 18;
  static constexpr int SKILL_TYPE_HUNDUNYIJI = 19;
  static constexpr int SKILL_TYPE_BINSHUANGXINGXING = 20;
  static constexpr int SKILL_TYPE_GUANGMINGZHUFU = 21;
  static constexpr int SKILL_TYPE_HUOYANXINXING = 22;
  static constexpr int SKILL_TYPE_COPY = 23;
  static constexpr int SKILL_TYPE_LIANHUANFEISHAN = 24;
  static constexpr int SKILL_TYPE_MEIHUO = 25;
  static constexpr int SKILL_TYPE_MENGJI = 26;
  static constexpr int SKILL_TYPE_SHIHUANINGSHI = 27;
  static constexpr int SKILL_TYPE_EMENGCANSHEN = 28;
  static constexpr int SKILL_TYPE_MA_LA_SONG = 29;
  static constexpr int SKILL_TYPE_HEI_AN_XUAN_WO = 30;
  static constexpr int SKILL_TYPE_DE_GU_LA_ZHI_LI = 31;
};

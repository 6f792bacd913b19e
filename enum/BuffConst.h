/*
 * Compile-time numbers and clip names for battle buffs. Four independent sets share one class, and
 * three of them are plain int, so the compiler accepts a value from one set where another is
 * meant: 3 alone is a kind, a row id and a settlement moment. Only the prefix of the constant
 * tells which set a number belongs to. Kinds and ids mirror the data table, so code and table have
 * to change together.
 */
#pragma once
// Buff kinds (the type column of buff_info.txt; there is no kind 13), buff ids
// (rows of buff_info.txt), settlement kinds and default buff animations.
#include <string_view>

// Holds only static constexpr members. Since C++17 these are implicitly inline, so many source
// files can include the header without a separate definition anywhere.
class BuffConst {
 public:
  // No object can be built; the constants are read through the class name.
  BuffConst() = delete;

  // Buff kinds
  static constexpr int BUFF_TYPE_WARRIOR_ATTACK_EFFECT = 1;
  static constexpr int BUFF_TYPE_WARRIOR_SPEED_EFFECT = 2;
  static constexpr int BUFF_TYPE_WARRIOR_SKILL_PROBABILITY_EFFECT = 3;
  static constexpr int BUFF_TYPE_WARRIOR_RANGE_EFFECT = 4;
  static constexpr int BUFF_TYPE_WARRIOR_SKILL_MULTIPLE_EFFECT = 5;
  static constexpr int BUFF_TYPE_MONSTER_SPEED_EFFECT = 6;
  static constexpr int BUFF_TYPE_MONSTER_HP_EFFECT = 7;
  static constexpr int BUFF_TYPE_MONSTER_ARMOR_EFFECT = 8;
  static constexpr int BUFF_TYPE_MONSTER_POISON_HURT = 9;
  static constexpr int BUFF_TYPE_STOP_MONSTER_MOVE = 10;
  static constexpr int BUFF_TYPE_PETRIFACTION_MONSTER = 11;
  static constexpr int BUFF_TYPE_GO_BACK_MONSTER = 12;
  // 14 comes straight after 12, so the 29 kinds reach up to 30. An array indexed by kind needs 31
  // slots, of which 0 and 13 stay empty.
  static constexpr int BUFF_TYPE_SILENT_MONSTER = 14;
  // A kind of its own beside the speed kind 6: a test for 6 does not match 15, nor the base speed
  // kind 18. Code meant to cover several of them has to name each one.
  static constexpr int BUFF_TYPE_MONSTER_SPEED_EFFECT_AND_EXPLOD = 15;
  static constexpr int BUFF_TYPE_STOP_WARRIOR_ATTACK = 16;
  static constexpr int BUFF_TYPE_HURT_AROUND_MONSTER = 17;
  static constexpr int BUFF_TYPE_SUSTAINED_EFFECT_MONSTER_BASE_SPEED = 18;
  static constexpr int BUFF_TYPE_HURT_MONSTER_IN_RANGE = 19;
  static constexpr int BUFF_TYPE_ADD_IN_RANGE_MONSTER_GO_BACK_BUFF = 20;
  static constexpr int BUFF_TYPE_HURT_MONSTER_AFTER_TIME = 21;
  static constexpr int BUFF_TYPE_PRINCESS_PASSIVE_SKILL_TRIGGER_EFFECT = 22;
  static constexpr int BUFF_TYPE_BUFF_LAST_TIME_EFFECT = 23;
  static constexpr int BUFF_TYPE_DEBUFF_LAST_TIME_EFFECT = 24;
  static constexpr int BUFF_TYPE_MONSTER_DAMAGE_EFFECT = 25;
  static constexpr int BUFF_TYPE_WARRIOR_BUFF_MULTIPLE_EFFECT = 26;
  static constexpr int BUFF_TYPE_MONSTER_DEBUFF_MULTIPLE_EFFECT = 27;
  static constexpr int BUFF_TYPE_CHANGE_MONSTER_IMAGE = 28;
  static constexpr int BUFF_TYPE_MONSTER_INVINCIBLE = 29;
  static constexpr int BUFF_TYPE_MONSTER_MIAN_YI_DEBUFF = 30;

  // Buff ids
  static constexpr int BUFF_ID_1 = 1;
  // Each id constant has the number in its name as its value, from 1 to 73 without a gap. It picks
  // a row, not a kind: BUFF_ID_6 means row 6, whose kind is whatever that row's type column says.
  static constexpr int BUFF_ID_2 = 2;
  static constexpr int BUFF_ID_3 = 3;
  static constexpr int BUFF_ID_4 = 4;
  static constexpr int BUFF_ID_5 = 5;
  static constexpr int BUFF_ID_6 = 6;
  static constexpr int BUFF_ID_7 = 7;
  static constexpr int BUFF_ID_8 = 8;
  static constexpr int BUFF_ID_9 = 9;
  static constexpr int BUFF_ID_10 = 10;
  static constexpr int BUFF_ID_11 = 11;
  static constexpr int BUFF_ID_12 = 12;
  static constexpr int BUFF_ID_13 = 13;
  static constexpr int BUFF_ID_14 = 14;
  static constexpr int BUFF_ID_15 = 15;
  static constexpr int BUFF_ID_16 = 16;
  static constexpr int BUFF_ID_17 = 17;
  static constexpr int BUFF_ID_18 = 18;
  static constexpr int BUFF_ID_19 = 19;
  static constexpr int BUFF_ID_20 = 20;
  static constexpr int BUFF_ID_21 = 21;
  static constexpr int BUFF_ID_22 = 22;
  static constexpr int BUFF_ID_23 = 23;
  static constexpr int BUFF_ID_24 = 24;
  static constexpr int BUFF_ID_25 = 25;
  static constexpr int BUFF_ID_26 = 26;
  static constexpr int BUFF_ID_27 = 27;
  static constexpr int BUFF_ID_28 = 28;
  static constexpr int BUFF_ID_29 = 29;
  static constexpr int BUFF_ID_30 = 30;
  static constexpr int BUFF_ID_31 = 31;
  static constexpr int BUFF_ID_32 = 32;
  static constexpr int BUFF_ID_33 = 33;
  static constexpr int BUFF_ID_34 = 34;
  static constexpr int BUFF_ID_35 = 35;
  static constexpr int BUFF_ID_36 = 36;
  static constexpr int BUFF_ID_37 = 37;
  static constexpr int BUFF_ID_38 = 38;
  static constexpr int BUFF_ID_39 = 39;
  static constexpr int BUFF_ID_40 = 40;
  static constexpr int BUFF_ID_41 = 41;
  static constexpr int BUFF_ID_42 = 42;
  static constexpr int BUFF_ID_43 = 43;
  static constexpr int BUFF_ID_44 = 44;
  static constexpr int BUFF_ID_45 = 45;
  static constexpr int BUFF_ID_46 = 46;
  static constexpr int BUFF_ID_47 = 47;
  static constexpr int BUFF_ID_48 = 48;
  static constexpr int BUFF_ID_49 = 49;
  static constexpr int BUFF_ID_50 = 50;
  static constexpr int BUFF_ID_51 = 51;
  static constexpr int BUFF_ID_52 = 52;
  static constexpr int BUFF_ID_53 = 53;
  static constexpr int BUFF_ID_54 = 54;
  static constexpr int BUFF_ID_55 = 55;
  static constexpr int BUFF_ID_56 = 56;
  static constexpr int BUFF_ID_57 = 57;
  static constexpr int BUFF_ID_58 = 58;
  static constexpr int BUFF_ID_59 = 59;
  static constexpr int BUFF_ID_60 = 60;
  static constexpr int BUFF_ID_61 = 61;
  static constexpr int BUFF_ID_62 = 62;
  static constexpr int BUFF_ID_63 = 63;
  static constexpr int BUFF_ID_64 = 64;
  static constexpr int BUFF_ID_65 = 65;
  static constexpr int BUFF_ID_66 = 66;
  static constexpr int BUFF_ID_67 = 67;
  static constexpr int BUFF_ID_68 = 68;
  static constexpr int BUFF_ID_69 = 69;
  static constexpr int BUFF_ID_70 = 70;
  static constexpr int BUFF_ID_71 = 71;
  static constexpr int BUFF_ID_72 = 72;
  // Last of the 73 row ids. A further one continues at 74, so that name and value keep agreeing.
  static constexpr int BUFF_ID_73 = 73;

  // When a buff settles its effect
  static constexpr int BUFF_SETTLEMENT_TIME_TYPE_EVERY_SEVERAL_TIME = 1;
  static constexpr int BUFF_SETTLEMENT_TIME_TYPE_MONSTER_DEAD = 2;
  // A separate value, not a flag added to 2: a check for the plain monster-dead value is false for
  // 3, so code that handles both deaths must test both.
  static constexpr int BUFF_SETTLEMENT_TIME_TYPE_MONSTER_DEAD_BY_CURRENT_TOWER = 3;

  // Default animations (clip class names of the common battle assets)
  static constexpr std::string_view DEFAULT_BUFF_ASSETS_POISON = "common.DefaultPoisonBuff";
  // The "common." part belongs to the class name; without it the string names a different class.
  static constexpr std::string_view DEFAULT_BUFF_ASSETS_PETROCHEMICAL = "common.DefaultPetrochemicalBuff";
  static constexpr std::string_view DEFAULT_BUFF_ASSETS_STOP_MOVE = "common.DefaultStopMoveBuff";
  static constexpr std::string_view DEFAULT_BUFF_ASSETS_SILENT = "common.DefaultSilentBuff";
  static constexpr std::string_view DEFAULT_BUFF_ASSETS_GO_BACK = "common.DefaultGoBackBuff";
  static constexpr std::string_view DEFAULT_BUFF_ASSETS_SPEED_REDUCE = "common.DefaultSpeedReduceBuff";
  // There are seven default clips against 29 kinds, so a kind number cannot serve as an index into
  // them.
  static constexpr std::string_view DEFAULT_BUFF_ASSETS_ARMOR_REDUCE = "common.DefaultArmorReduceBuff";
};

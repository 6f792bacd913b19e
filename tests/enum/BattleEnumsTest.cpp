// The battle enumerations name by name: every constant against the value its
// document gives, written out here by hand, so that a wrong or swapped value
// fails, and no constant outside the documented list is missed.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "enum/BattleGuideType.h"
#include "enum/BuffConst.h"
#include "enum/GameConst.h"
#include "enum/KeyPointNames.h"
#include "enum/MoveDirection.h"
#include "enum/PrincessHaloSkillType.h"
#include "enum/WarriorSkillType.h"
#include "enum/WarriorTalentType.h"

namespace {

// One row of a table: a constant as compiled into the program beside the value it ought to have.
// It is a plain aggregate, so the order of the fields is the order in which the NAMED macro and
// the hand-written rows fill them. T is int for kinds and steps, std::string_view for asset and
// anchor names, and double for measures.
template <class T>
struct Named {
  // Views a string literal, either made from the constant's identifier by the macro or written by
  // hand, so it stays valid for the whole run. It appears only in failure messages and is not
  // compared.
  std::string_view name;
  // Read from the class itself, so a change in the header reaches the test without an edit here.
  T inProgram;
  // Typed in by hand and never derived from the constant; otherwise the comparison would hold
  // whatever the header says.
  T documented;
};

// The name is written once: the program's constant of that name beside the
// documented value.
#define NAMED(Class, constant, value) \
  { #constant, Class::constant, value }

// Values run from 1 to 30 with 13 left out, which makes 29 rows. A new kind needs a row here and a
// higher count in the call to expectNamed, and the gap test has to change if the kind takes 13.
const std::vector<Named<int>> kBuffKinds = {
    NAMED(BuffConst, BUFF_TYPE_WARRIOR_ATTACK_EFFECT, 1),
    NAMED(BuffConst, BUFF_TYPE_WARRIOR_SPEED_EFFECT, 2),
    NAMED(BuffConst, BUFF_TYPE_WARRIOR_SKILL_PROBABILITY_EFFECT, 3),
    NAMED(BuffConst, BUFF_TYPE_WARRIOR_RANGE_EFFECT, 4),
    NAMED(BuffConst, BUFF_TYPE_WARRIOR_SKILL_MULTIPLE_EFFECT, 5),
    NAMED(BuffConst, BUFF_TYPE_MONSTER_SPEED_EFFECT, 6),
    NAMED(BuffConst, BUFF_TYPE_MONSTER_HP_EFFECT, 7),
    NAMED(BuffConst, BUFF_TYPE_MONSTER_ARMOR_EFFECT, 8),
    NAMED(BuffConst, BUFF_TYPE_MONSTER_POISON_HURT, 9),
    NAMED(BuffConst, BUFF_TYPE_STOP_MONSTER_MOVE, 10),
    NAMED(BuffConst, BUFF_TYPE_PETRIFACTION_MONSTER, 11),
    NAMED(BuffConst, BUFF_TYPE_GO_BACK_MONSTER, 12),
    NAMED(BuffConst, BUFF_TYPE_SILENT_MONSTER, 14),
    NAMED(BuffConst, BUFF_TYPE_MONSTER_SPEED_EFFECT_AND_EXPLOD, 15),
    NAMED(BuffConst, BUFF_TYPE_STOP_WARRIOR_ATTACK, 16),
    NAMED(BuffConst, BUFF_TYPE_HURT_AROUND_MONSTER, 17),
    NAMED(BuffConst, BUFF_TYPE_SUSTAINED_EFFECT_MONSTER_BASE_SPEED, 18),
    NAMED(BuffConst, BUFF_TYPE_HURT_MONSTER_IN_RANGE, 19),
    NAMED(BuffConst, BUFF_TYPE_ADD_IN_RANGE_MONSTER_GO_BACK_BUFF, 20),
    NAMED(BuffConst, BUFF_TYPE_HURT_MONSTER_AFTER_TIME, 21),
    NAMED(BuffConst, BUFF_TYPE_PRINCESS_PASSIVE_SKILL_TRIGGER_EFFECT, 22),
    NAMED(BuffConst, BUFF_TYPE_BUFF_LAST_TIME_EFFECT, 23),
    NAMED(BuffConst, BUFF_TYPE_DEBUFF_LAST_TIME_EFFECT, 24),
    NAMED(BuffConst, BUFF_TYPE_MONSTER_DAMAGE_EFFECT, 25),
    NAMED(BuffConst, BUFF_TYPE_WARRIOR_BUFF_MULTIPLE_EFFECT, 26),
    NAMED(BuffConst, BUFF_TYPE_MONSTER_DEBUFF_MULTIPLE_EFFECT, 27),
    NAMED(BuffConst, BUFF_TYPE_CHANGE_MONSTER_IMAGE, 28),
    NAMED(BuffConst, BUFF_TYPE_MONSTER_INVINCIBLE, 29),
    NAMED(BuffConst, BUFF_TYPE_MONSTER_MIAN_YI_DEBUFF, 30),
};

// Kept apart from the buff kinds although the same class holds both. These values start at 1
// again, so in a shared table 1, 2 and 3 would each occur twice and fail the uniqueness check.
const std::vector<Named<int>> kSettlementKinds = {
    NAMED(BuffConst, BUFF_SETTLEMENT_TIME_TYPE_EVERY_SEVERAL_TIME, 1),
    NAMED(BuffConst, BUFF_SETTLEMENT_TIME_TYPE_MONSTER_DEAD, 2),
    NAMED(BuffConst, BUFF_SETTLEMENT_TIME_TYPE_MONSTER_DEAD_BY_CURRENT_TOWER, 3),
};

// Values run from 1 to 31 without 10: nine rows before the gap and twenty-one after it, thirty in
// all. Because of the gap, the row for value 11 is the tenth, so a position in this table is not
// the value minus one beyond that point.
const std::vector<Named<int>> kWarriorSkillKinds = {
    NAMED(WarriorSkillType, SKILL_TYPE_XULIJIAN, 1),
    NAMED(WarriorSkillType, SKILL_TYPE_FENLIYIJI, 2),
    NAMED(WarriorSkillType, SKILL_TYPE_JIANBURONGFA, 3),
    NAMED(WarriorSkillType, SKILL_TYPE_DU, 4),
    NAMED(WarriorSkillType, SKILL_TYPE_HUOQIUSHU, 5),
    NAMED(WarriorSkillType, SKILL_TYPE_JIANRENFENGBAO, 6),
    NAMED(WarriorSkillType, SKILL_TYPE_SHANDIANLIAN, 7),
    NAMED(WarriorSkillType, SKILL_TYPE_GUWU, 8),
    NAMED(WarriorSkillType, SKILL_TYPE_ZHENFEN, 9),
    NAMED(WarriorSkillType, SKILL_TYPE_JUSHI, 11),
    NAMED(WarriorSkillType, SKILL_TYPE_CANFEI, 12),
    NAMED(WarriorSkillType, SKILL_TYPE_JIANSUYOUWU, 13),
    NAMED(WarriorSkillType, SKILL_TYPE_KONGJU, 14),
    NAMED(WarriorSkillType, SKILL_TYPE_CHUOZHIKONGHOU, 15),
    NAMED(WarriorSkillType, SKILL_TYPE_ZHAOHUANYONGSHI, 16),
    NAMED(WarriorSkillType, SKILL_TYPE_QULINGSHU, 17),
    NAMED(WarriorSkillType, SKILL_TYPE_WUDU, 18),
    NAMED(WarriorSkillType, SKILL_TYPE_HUNDUNYIJI, 19),
    NAMED(WarriorSkillType, SKILL_TYPE_BINSHUANGXINGXING, 20),
    NAMED(WarriorSkillType, SKILL_TYPE_GUANGMINGZHUFU, 21),
    NAMED(WarriorSkillType, SKILL_TYPE_HUOYANXINXING, 22),
    NAMED(WarriorSkillType, SKILL_TYPE_COPY, 23),
    NAMED(WarriorSkillType, SKILL_TYPE_LIANHUANFEISHAN, 24),
    NAMED(WarriorSkillType, SKILL_TYPE_MEIHUO, 25),
    NAMED(WarriorSkillType, SKILL_TYPE_MENGJI, 26),
    NAMED(WarriorSkillType, SKILL_TYPE_SHIHUANINGSHI, 27),
    NAMED(WarriorSkillType, SKILL_TYPE_EMENGCANSHEN, 28),
    NAMED(WarriorSkillType, SKILL_TYPE_MA_LA_SONG, 29),
    NAMED(WarriorSkillType, SKILL_TYPE_HEI_AN_XUAN_WO, 30),
    NAMED(WarriorSkillType, SKILL_TYPE_DE_GU_LA_ZHI_LI, 31),
};

// The values are dense from 1 to 24, so the count equals the highest value. There is no gap here
// for the gap test to look at.
const std::vector<Named<int>> kTalentKinds = {
    NAMED(WarriorTalentType, WARRIOR_TALENT_TYPE_ZHUI_JI, 1),
    NAMED(WarriorTalentType, WARRIOR_TALENT_TYPE_SHUN_PI, 2),
    NAMED(WarriorTalentType, WARRIOR_TALENT_TYPE_ZHENG_DANG, 3),
    NAMED(WarriorTalentType, WARRIOR_TALENT_TYPE_ZHANG_BI, 4),
    NAMED(WarriorTalentType, WARRIOR_TALENT_TYPE_FAN_KUI, 5),
    NAMED(WarriorTalentType, WARRIOR_TALENT_TYPE_YING_HUN, 6),
    NAMED(WarriorTalentType, WARRIOR_TALENT_TYPE_JU_LING, 7),
    NAMED(WarriorTalentType, WARRIOR_TALENT_TYPE_YING_JIE, 8),
    NAMED(WarriorTalentType, WARRIOR_TALENT_TYPE_HUI_YAO, 9),
    NAMED(WarriorTalentType, WARRIOR_TALENT_TYPE_GONG_MING, 10),
    NAMED(WarriorTalentType, WARRIOR_TALENT_TYPE_ZHE_SHE, 11),
    NAMED(WarriorTalentType, WARRIOR_TALENT_TYPE_PO_KONG, 12),
    NAMED(WarriorTalentType, WARRIOR_TALENT_TYPE_YONG_QI, 13),
    NAMED(WarriorTalentType, WARRIOR_TALENT_TYPE_KUANG_BAO, 14),
    NAMED(WarriorTalentType, WARRIOR_TALENT_TYPE_ZHI_HUI, 15),
    NAMED(WarriorTalentType, WARRIOR_TALENT_TYPE_AI_XIN, 16),
    NAMED(WarriorTalentType, WARRIOR_TALENT_TYPE_WU_WEI, 17),
    NAMED(WarriorTalentType, WARRIOR_TALENT_TYPE_ZHU_FU, 18),
    NAMED(WarriorTalentType, WARRIOR_TALENT_TYPE_PO_JUN, 19),
    NAMED(WarriorTalentType, WARRIOR_TALENT_TYPE_ZHONG_CHUANG, 20),
    NAMED(WarriorTalentType, WARRIOR_TALENT_TYPE_ZHI_SHANG, 21),
    NAMED(WarriorTalentType, WARRIOR_TALENT_TYPE_TIAO_XIN, 22),
    NAMED(WarriorTalentType, WARRIOR_TALENT_TYPE_WU_YAN, 23),
    NAMED(WarriorTalentType, WARRIOR_TALENT_TYPE_YI_JIE, 24),
};

// These values neither start at 1 nor follow each other: they go from 10 to 28 in steps of 3, as
// in 10, 13, 16. Numbers in between, such as 11, belong to no row, so the kinds cannot serve as a
// dense index.
const std::vector<Named<int>> kHaloKinds = {
    NAMED(PrincessHaloSkillType, PRINCESS_HALO_SKILL_TYPE_WARRIOR_ATTACK_ADD, 10),
    NAMED(PrincessHaloSkillType, PRINCESS_HALO_SKILL_TYPE_WARRIOR_SPEED_ADD, 13),
    NAMED(PrincessHaloSkillType, PRINCESS_HALO_SKILL_TYPE_PRINCESS_SKILL_PROBABILITY_ADD, 16),
    NAMED(PrincessHaloSkillType, PRINCESS_HALO_SKILL_TYPE_WARRIOR_SKILL_ADD, 19),
    NAMED(PrincessHaloSkillType, PRINCESS_HALO_SKILL_TYPE_MONSTER_SPEED_DOWN, 22),
    NAMED(PrincessHaloSkillType, PRINCESS_HALO_SKILL_TYPE_BUFF_EFFECT, 25),
    NAMED(PrincessHaloSkillType, PRINCESS_HALO_SKILL_TYPE_MONSTER_DEFENCE_PERCENT_EFFECT, 28),
};

// Values run from 1 to 22 without 11: ten rows before the gap and eleven after it, twenty-one in
// all.
const std::vector<Named<int>> kGuideSteps = {
    NAMED(BattleGuideType, BATTLE_GUIDE_TYPE_SHOW_MOSTER_START_POINT, 1),
    NAMED(BattleGuideType, BATTLE_GUIDE_TYPE_SHOW_MOSTER_END_POINT, 2),
    NAMED(BattleGuideType, BATTLE_GUIDE_TYPE_CLICK_TO_ADD_TOWER, 3),
    NAMED(BattleGuideType, BATTLE_GUIDE_TYPE_ADD_TOWER_TO_STAGE, 4),
    NAMED(BattleGuideType, BATTLE_GUIDE_TYPE_START_IMMEDIATE, 5),
    NAMED(BattleGuideType, BATTLE_GUIDE_TYPE_SHOW_MONSTER_INFO, 6),
    NAMED(BattleGuideType, BATTLE_GUIDE_TYPE_SHOW_BATTLE_POWER, 7),
    NAMED(BattleGuideType, BATTLE_GUIDE_TYPE_SELECT_TOWER_TO_LEVEL_UP, 8),
    NAMED(BattleGuideType, BATTLE_GUIDE_TYPE_TOWER_LEVEL_UP, 9),
    NAMED(BattleGuideType, BATTLE_GUIDE_TYPE_NEXT_BATCH, 10),
    NAMED(BattleGuideType, BATTLE_GUIDE_TYPE_PRINCESS_INITIATIVE_SKILL, 12),
    NAMED(BattleGuideType, BATTLE_GUIDE_TYPE_CLICK_ADD_OBSTACLE, 13),
    NAMED(BattleGuideType, BATTLE_GUIDE_TYPE_ADD_OBSTACLE_TO_STAGE, 14),
    NAMED(BattleGuideType, BATTLE_GUIDE_TYPE_ALERT_MONSTER_ROAD_CHANGE, 15),
    NAMED(BattleGuideType, BATTLE_GUIDE_TYPE_GUIDE_MONSTER_BATCH, 16),
    NAMED(BattleGuideType, BATTLE_GUIDE_TYPE_GUIDE_PLAYER_HP, 17),
    NAMED(BattleGuideType, BATTLE_GUIDE_TYPE_PLAY_MONSTER_MOVE_TO_END_ANIMATION, 18),
    NAMED(BattleGuideType, BATTLE_GUIDE_TYPE_CLICK_TOWER_LVL_UP, 19),
    NAMED(BattleGuideType, BATTLE_GUIDE_TYPE_AUTO_OBSTACLE, 20),
    NAMED(BattleGuideType, BATTLE_GUIDE_TYPE_CHOOSE_WARRIOR, 21),
    NAMED(BattleGuideType, BATTLE_GUIDE_TYPE_PICTURE, 22),
};

// Numbering starts at 1, so 0 is none of the four directions. The east names take 1 and 2 and the
// west names 3 and 4; in each pair north comes first. A swap of two directions keeps the count and
// the uniqueness intact and shows only in the comparison of values.
const std::vector<Named<int>> kMoveDirections = {
    NAMED(MoveDirection, MOVE_DIRECTION_NORTHEAST, 1),
    NAMED(MoveDirection, MOVE_DIRECTION_SOUTHEAST, 2),
    NAMED(MoveDirection, MOVE_DIRECTION_NORTHWEST, 3),
    NAMED(MoveDirection, MOVE_DIRECTION_SOUTHWEST, 4),
};

// Text constants go through the same check as the numbers. std::string_view compares characters,
// not addresses, so equal texts match even when they are separate literals, and a difference in
// case or in the "common." prefix fails.
const std::vector<Named<std::string_view>> kDefaultBuffAnimations = {
    NAMED(BuffConst, DEFAULT_BUFF_ASSETS_POISON, "common.DefaultPoisonBuff"),
    NAMED(BuffConst, DEFAULT_BUFF_ASSETS_PETROCHEMICAL, "common.DefaultPetrochemicalBuff"),
    NAMED(BuffConst, DEFAULT_BUFF_ASSETS_STOP_MOVE, "common.DefaultStopMoveBuff"),
    NAMED(BuffConst, DEFAULT_BUFF_ASSETS_SILENT, "common.DefaultSilentBuff"),
    NAMED(BuffConst, DEFAULT_BUFF_ASSETS_GO_BACK, "common.DefaultGoBackBuff"),
    NAMED(BuffConst, DEFAULT_BUFF_ASSETS_SPEED_REDUCE, "common.DefaultSpeedReduceBuff"),
    NAMED(BuffConst, DEFAULT_BUFF_ASSETS_ARMOR_REDUCE, "common.DefaultArmorReduceBuff"),
};

// HEAD, CENTER and GRAVITY occur twice, once plain and once with "logic" in both the constant and
// its text. The pairs are easily mixed up: if the logic head constant held "mc_headPoint", its own
// comparison would fail, and the uniqueness check would report it too.
const std::vector<Named<std::string_view>> kAnchorNames = {
    NAMED(KeyPointNames, POINT_NAME_HEAD_POINT, "mc_headPoint"),
    NAMED(KeyPointNames, POINT_NAME_CENTER_POINT, "mc_centerPoint"),
    NAMED(KeyPointNames, POINT_NAME_GRAVITY_POINT, "mc_gravityPoint"),
    NAMED(KeyPointNames, POINT_NAME_SHOOT_POINT, "mc_shootPoint"),
    NAMED(KeyPointNames, POINT_NAME_SKILL_POINT, "mc_skillPoint"),
    NAMED(KeyPointNames, POINT_NAME_SOUL_ENTITY_POINT, "mc_soulEntityPoint"),
    NAMED(KeyPointNames, POINT_NAME_ACTIVE_POINT, "mc_activePoint"),
    NAMED(KeyPointNames, POINT_NAME_LOGIC_ABOVE_POINT, "mc_logic_abovePoint"),
    NAMED(KeyPointNames, POINT_NAME_LOGIC_HEAD_POINT, "mc_logic_headPoint"),
    NAMED(KeyPointNames, POINT_NAME_LOGIC_CENTER_POINT, "mc_logic_centerPoint"),
    NAMED(KeyPointNames, POINT_NAME_LOGIC_GRAVITY_POINT, "mc_logic_gravityPoint"),
};

#undef NAMED

// Checks one table in three ways: its length, each constant against its written value, and that no
// two constants share a value. The checks are not fatal, so one run reports every wrong row of a
// table. T is deduced from the table and needs an ordering for the set below, which int and
// std::string_view both have.
template <class T>
void expectNamed(const char* what, const std::vector<Named<T>>& table, std::size_t count) {
  // Adds the table's label to each failure raised in this call. Without it a wrong count could not
  // be tied to a table, as the same lines serve all of them.
  SCOPED_TRACE(what);
  // Catches a row that was dropped or added by accident, which the loop below cannot notice
  // because it sees only the rows that are there.
  EXPECT_EQ(table.size(), count);
  // Holds the values met so far in this table only; different tables may use the same numbers.
  std::set<T> seen;
  for (const Named<T>& row : table) {
    EXPECT_EQ(row.inProgram, row.documented) << row.name;
    // insert reports false in second when the value is already present. If the constant documented
    // as 14 were changed to 15, the line above would fail for it, and this line would then fail at
    // the next row, whose proper value is 15.
    EXPECT_TRUE(seen.insert(row.inProgram).second) << row.name << " shares its value";
  }
}

// The counts are written as numbers instead of being taken from the tables, since a count read
// from the table would agree with it after any loss. Each follows from its range: 30 less one gap
// is 29 for the buff kinds, 31 less one is 30 for the warrior skills, 22 less one is 21 for the
// guide steps, and (28 - 10) / 3 + 1 is 7 for the halos.
TEST(BattleEnums, EveryConstantHasItsDocumentedValue) {
  expectNamed("buff kinds", kBuffKinds, 29);
  expectNamed("settlement kinds", kSettlementKinds, 3);
  expectNamed("warrior skill kinds", kWarriorSkillKinds, 30);
  expectNamed("talent kinds", kTalentKinds, 24);
  expectNamed("halo kinds", kHaloKinds, 7);
  expectNamed("guide steps", kGuideSteps, 21);
  expectNamed("move directions", kMoveDirections, 4);
  expectNamed("default buff animations", kDefaultBuffAnimations, 7);
  expectNamed("anchor names", kAnchorNames, 11);
}

// The documented gaps stay gaps: no constant takes kind 13, skill kind 10 or
// guide step 11.
TEST(BattleEnums, TheGapsNameNothing) {
  // Searches the values the program has, not the documented ones, so a constant in a table that
  // moved onto a gap number is found even though its row still lists the old value.
  const auto holds = [](const auto& table, int value) {
    for (const auto& row : table) {
      if (row.inProgram == value) return true;
    }
    return false;
  };
  EXPECT_FALSE(holds(kBuffKinds, 13));
  EXPECT_FALSE(holds(kWarriorSkillKinds, 10));
  EXPECT_FALSE(holds(kGuideSteps, 11));
}

// Buff id n is row n of the buff table: each BUFF_ID_ constant is its own number.
TEST(BattleEnums, BuffIdsAreTheirNumbers) {
  // The compiler takes the array's length from the list, and position n - 1 has to hold BUFF_ID_n.
  // A constant left out would shift all later ones by one place, and every check from there on
  // would fail.
  const int ids[] = {
      BuffConst::BUFF_ID_1,  BuffConst::BUFF_ID_2,  BuffConst::BUFF_ID_3,  BuffConst::BUFF_ID_4,  BuffConst::BUFF_ID_5,
      BuffConst::BUFF_ID_6,  BuffConst::BUFF_ID_7,  BuffConst::BUFF_ID_8,  BuffConst::BUFF_ID_9,  BuffConst::BUFF_ID_10,
      BuffConst::BUFF_ID_11, BuffConst::BUFF_ID_12, BuffConst::BUFF_ID_13, BuffConst::BUFF_ID_14, BuffConst::BUFF_ID_15,
      BuffConst::BUFF_ID_16, BuffConst::BUFF_ID_17, BuffConst::BUFF_ID_18, BuffConst::BUFF_ID_19, BuffConst::BUFF_ID_20,
      BuffConst::BUFF_ID_21, BuffConst::BUFF_ID_22, BuffConst::BUFF_ID_23, BuffConst::BUFF_ID_24, BuffConst::BUFF_ID_25,
      BuffConst::BUFF_ID_26, BuffConst::BUFF_ID_27, BuffConst::BUFF_ID_28, BuffConst::BUFF_ID_29, BuffConst::BUFF_ID_30,
      BuffConst::BUFF_ID_31, BuffConst::BUFF_ID_32, BuffConst::BUFF_ID_33, BuffConst::BUFF_ID_34, BuffConst::BUFF_ID_35,
      BuffConst::BUFF_ID_36, BuffConst::BUFF_ID_37, BuffConst::BUFF_ID_38, BuffConst::BUFF_ID_39, BuffConst::BUFF_ID_40,
      BuffConst::BUFF_ID_41, BuffConst::BUFF_ID_42, BuffConst::BUFF_ID_43, BuffConst::BUFF_ID_44, BuffConst::BUFF_ID_45,
      BuffConst::BUFF_ID_46, BuffConst::BUFF_ID_47, BuffConst::BUFF_ID_48, BuffConst::BUFF_ID_49, BuffConst::BUFF_ID_50,
      BuffConst::BUFF_ID_51, BuffConst::BUFF_ID_52, BuffConst::BUFF_ID_53, BuffConst::BUFF_ID_54, BuffConst::BUFF_ID_55,
      BuffConst::BUFF_ID_56, BuffConst::BUFF_ID_57, BuffConst::BUFF_ID_58, BuffConst::BUFF_ID_59, BuffConst::BUFF_ID_60,
      BuffConst::BUFF_ID_61, BuffConst::BUFF_ID_62, BuffConst::BUFF_ID_63, BuffConst::BUFF_ID_64, BuffConst::BUFF_ID_65,
      BuffConst::BUFF_ID_66, BuffConst::BUFF_ID_67, BuffConst::BUFF_ID_68, BuffConst::BUFF_ID_69, BuffConst::BUFF_ID_70,
      BuffConst::BUFF_ID_71, BuffConst::BUFF_ID_72, BuffConst::BUFF_ID_73};
  // The bound must equal the number of entries: ids[0] is checked against 1 and ids[72] against
  // 73. A larger bound would read past the end of the array, and a smaller one would leave the
  // last ids unchecked, so the list and the bound change together.
  for (int n = 1; n <= 73; ++n) EXPECT_EQ(ids[n - 1], n) << "BUFF_ID_" << n;
}

// Does not go through expectNamed, because measures may rightly be equal: the left, right and
// bottom paddings are all 50 and would fail its uniqueness check.
TEST(BattleEnums, ScreenAndMapMeasures) {
  // The names are written out as strings, as the macro is undefined by this point. With T as
  // double, whole numbers such as 800 are allowed inside the braces because they are constants
  // that a double holds exactly.
  const Named<double> measures[] = {
      {"APP_WIDTH", GameConst::APP_WIDTH, 800},
      {"APP_HEIGHT", GameConst::APP_HEIGHT, 480},
      {"MAP_SCALE_NUM", GameConst::MAP_SCALE_NUM, 1},
      {"MAP_PADDING_TOP", GameConst::MAP_PADDING_TOP, 150},
      {"MAP_PADDING_LEFT", GameConst::MAP_PADDING_LEFT, 50},
      {"MAP_PADDING_RIGHT", GameConst::MAP_PADDING_RIGHT, 50},
      {"MAP_PADDING_BOTTOM", GameConst::MAP_PADDING_BOTTOM, 50},
  };
  // Plain equality is enough, with no tolerance: each documented measure is a whole number, which
  // a double stores without rounding.
  for (const auto& row : measures) EXPECT_EQ(row.inProgram, row.documented) << row.name;
}

}  // namespace

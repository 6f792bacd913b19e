// The battle enumerations hold the documented value sets: whole ranges with
// their known gaps, one value per constant.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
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

// 1 to `last` without `gap` (0: no gap).
std::vector<int> rangeWithout(int last, int gap) {
  std::vector<int> values;
  for (int v = 1; v <= last; ++v) {
    if (v != gap) values.push_back(v);
  }
  return values;
}

std::vector<int> sorted(std::vector<int> values) {
  std::sort(values.begin(), values.end());
  return values;
}

TEST(BattleEnums, KindsCoverTheirRangesWithTheKnownGaps) {
  struct Case {
    const char* name;
    std::vector<int> values;
    int last;
    int gap;
  };
  const Case cases[] = {
      {"buff kinds",
       {BuffConst::BUFF_TYPE_WARRIOR_ATTACK_EFFECT,
        BuffConst::BUFF_TYPE_WARRIOR_SPEED_EFFECT,
        BuffConst::BUFF_TYPE_WARRIOR_SKILL_PROBABILITY_EFFECT,
        BuffConst::BUFF_TYPE_WARRIOR_RANGE_EFFECT,
        BuffConst::BUFF_TYPE_WARRIOR_SKILL_MULTIPLE_EFFECT,
        BuffConst::BUFF_TYPE_MONSTER_SPEED_EFFECT,
        BuffConst::BUFF_TYPE_MONSTER_HP_EFFECT,
        BuffConst::BUFF_TYPE_MONSTER_ARMOR_EFFECT,
        BuffConst::BUFF_TYPE_MONSTER_POISON_HURT,
        BuffConst::BUFF_TYPE_STOP_MONSTER_MOVE,
        BuffConst::BUFF_TYPE_PETRIFACTION_MONSTER,
        BuffConst::BUFF_TYPE_GO_BACK_MONSTER,
        BuffConst::BUFF_TYPE_SILENT_MONSTER,
        BuffConst::BUFF_TYPE_MONSTER_SPEED_EFFECT_AND_EXPLOD,
        BuffConst::BUFF_TYPE_STOP_WARRIOR_ATTACK,
        BuffConst::BUFF_TYPE_HURT_AROUND_MONSTER,
        BuffConst::BUFF_TYPE_SUSTAINED_EFFECT_MONSTER_BASE_SPEED,
        BuffConst::BUFF_TYPE_HURT_MONSTER_IN_RANGE,
        BuffConst::BUFF_TYPE_ADD_IN_RANGE_MONSTER_GO_BACK_BUFF,
        BuffConst::BUFF_TYPE_HURT_MONSTER_AFTER_TIME,
        BuffConst::BUFF_TYPE_PRINCESS_PASSIVE_SKILL_TRIGGER_EFFECT,
        BuffConst::BUFF_TYPE_BUFF_LAST_TIME_EFFECT,
        BuffConst::BUFF_TYPE_DEBUFF_LAST_TIME_EFFECT,
        BuffConst::BUFF_TYPE_MONSTER_DAMAGE_EFFECT,
        BuffConst::BUFF_TYPE_WARRIOR_BUFF_MULTIPLE_EFFECT,
        BuffConst::BUFF_TYPE_MONSTER_DEBUFF_MULTIPLE_EFFECT,
        BuffConst::BUFF_TYPE_CHANGE_MONSTER_IMAGE,
        BuffConst::BUFF_TYPE_MONSTER_INVINCIBLE,
        BuffConst::BUFF_TYPE_MONSTER_MIAN_YI_DEBUFF},
       30,
       13},
      {"buff ids",
       {BuffConst::BUFF_ID_1,  BuffConst::BUFF_ID_2,  BuffConst::BUFF_ID_3,  BuffConst::BUFF_ID_4,
        BuffConst::BUFF_ID_5,  BuffConst::BUFF_ID_6,  BuffConst::BUFF_ID_7,  BuffConst::BUFF_ID_8,
        BuffConst::BUFF_ID_9,  BuffConst::BUFF_ID_10, BuffConst::BUFF_ID_11, BuffConst::BUFF_ID_12,
        BuffConst::BUFF_ID_13, BuffConst::BUFF_ID_14, BuffConst::BUFF_ID_15, BuffConst::BUFF_ID_16,
        BuffConst::BUFF_ID_17, BuffConst::BUFF_ID_18, BuffConst::BUFF_ID_19, BuffConst::BUFF_ID_20,
        BuffConst::BUFF_ID_21, BuffConst::BUFF_ID_22, BuffConst::BUFF_ID_23, BuffConst::BUFF_ID_24,
        BuffConst::BUFF_ID_25, BuffConst::BUFF_ID_26, BuffConst::BUFF_ID_27, BuffConst::BUFF_ID_28,
        BuffConst::BUFF_ID_29, BuffConst::BUFF_ID_30, BuffConst::BUFF_ID_31, BuffConst::BUFF_ID_32,
        BuffConst::BUFF_ID_33, BuffConst::BUFF_ID_34, BuffConst::BUFF_ID_35, BuffConst::BUFF_ID_36,
        BuffConst::BUFF_ID_37, BuffConst::BUFF_ID_38, BuffConst::BUFF_ID_39, BuffConst::BUFF_ID_40,
        BuffConst::BUFF_ID_41, BuffConst::BUFF_ID_42, BuffConst::BUFF_ID_43, BuffConst::BUFF_ID_44,
        BuffConst::BUFF_ID_45, BuffConst::BUFF_ID_46, BuffConst::BUFF_ID_47, BuffConst::BUFF_ID_48,
        BuffConst::BUFF_ID_49, BuffConst::BUFF_ID_50, BuffConst::BUFF_ID_51, BuffConst::BUFF_ID_52,
        BuffConst::BUFF_ID_53, BuffConst::BUFF_ID_54, BuffConst::BUFF_ID_55, BuffConst::BUFF_ID_56,
        BuffConst::BUFF_ID_57, BuffConst::BUFF_ID_58, BuffConst::BUFF_ID_59, BuffConst::BUFF_ID_60,
        BuffConst::BUFF_ID_61, BuffConst::BUFF_ID_62, BuffConst::BUFF_ID_63, BuffConst::BUFF_ID_64,
        BuffConst::BUFF_ID_65, BuffConst::BUFF_ID_66, BuffConst::BUFF_ID_67, BuffConst::BUFF_ID_68,
        BuffConst::BUFF_ID_69, BuffConst::BUFF_ID_70, BuffConst::BUFF_ID_71, BuffConst::BUFF_ID_72,
        BuffConst::BUFF_ID_73},
       73,
       0},
      {"settlement kinds",
       {BuffConst::BUFF_SETTLEMENT_TIME_TYPE_EVERY_SEVERAL_TIME, BuffConst::BUFF_SETTLEMENT_TIME_TYPE_MONSTER_DEAD,
        BuffConst::BUFF_SETTLEMENT_TIME_TYPE_MONSTER_DEAD_BY_CURRENT_TOWER},
       3,
       0},
      {"warrior skill kinds",
       {WarriorSkillType::SKILL_TYPE_XULIJIAN,
        WarriorSkillType::SKILL_TYPE_FENLIYIJI,
        WarriorSkillType::SKILL_TYPE_JIANBURONGFA,
        WarriorSkillType::SKILL_TYPE_DU,
        WarriorSkillType::SKILL_TYPE_HUOQIUSHU,
        WarriorSkillType::SKILL_TYPE_JIANRENFENGBAO,
        WarriorSkillType::SKILL_TYPE_SHANDIANLIAN,
        WarriorSkillType::SKILL_TYPE_GUWU,
        WarriorSkillType::SKILL_TYPE_ZHENFEN,
        WarriorSkillType::SKILL_TYPE_JUSHI,
        WarriorSkillType::SKILL_TYPE_CANFEI,
        WarriorSkillType::SKILL_TYPE_JIANSUYOUWU,
        WarriorSkillType::SKILL_TYPE_KONGJU,
        WarriorSkillType::SKILL_TYPE_CHUOZHIKONGHOU,
        WarriorSkillType::SKILL_TYPE_ZHAOHUANYONGSHI,
        WarriorSkillType::SKILL_TYPE_QULINGSHU,
        WarriorSkillType::SKILL_TYPE_WUDU,
        WarriorSkillType::SKILL_TYPE_HUNDUNYIJI,
        WarriorSkillType::SKILL_TYPE_BINSHUANGXINGXING,
        WarriorSkillType::SKILL_TYPE_GUANGMINGZHUFU,
        WarriorSkillType::SKILL_TYPE_HUOYANXINXING,
        WarriorSkillType::SKILL_TYPE_COPY,
        WarriorSkillType::SKILL_TYPE_LIANHUANFEISHAN,
        WarriorSkillType::SKILL_TYPE_MEIHUO,
        WarriorSkillType::SKILL_TYPE_MENGJI,
        WarriorSkillType::SKILL_TYPE_SHIHUANINGSHI,
        WarriorSkillType::SKILL_TYPE_EMENGCANSHEN,
        WarriorSkillType::SKILL_TYPE_MA_LA_SONG,
        WarriorSkillType::SKILL_TYPE_HEI_AN_XUAN_WO,
        WarriorSkillType::SKILL_TYPE_DE_GU_LA_ZHI_LI},
       31,
       10},
      {"talent kinds",
       {WarriorTalentType::WARRIOR_TALENT_TYPE_ZHUI_JI,    WarriorTalentType::WARRIOR_TALENT_TYPE_SHUN_PI,
        WarriorTalentType::WARRIOR_TALENT_TYPE_ZHENG_DANG, WarriorTalentType::WARRIOR_TALENT_TYPE_ZHANG_BI,
        WarriorTalentType::WARRIOR_TALENT_TYPE_FAN_KUI,    WarriorTalentType::WARRIOR_TALENT_TYPE_YING_HUN,
        WarriorTalentType::WARRIOR_TALENT_TYPE_JU_LING,    WarriorTalentType::WARRIOR_TALENT_TYPE_YING_JIE,
        WarriorTalentType::WARRIOR_TALENT_TYPE_HUI_YAO,    WarriorTalentType::WARRIOR_TALENT_TYPE_GONG_MING,
        WarriorTalentType::WARRIOR_TALENT_TYPE_ZHE_SHE,    WarriorTalentType::WARRIOR_TALENT_TYPE_PO_KONG,
        WarriorTalentType::WARRIOR_TALENT_TYPE_YONG_QI,    WarriorTalentType::WARRIOR_TALENT_TYPE_KUANG_BAO,
        WarriorTalentType::WARRIOR_TALENT_TYPE_ZHI_HUI,    WarriorTalentType::WARRIOR_TALENT_TYPE_AI_XIN,
        WarriorTalentType::WARRIOR_TALENT_TYPE_WU_WEI,     WarriorTalentType::WARRIOR_TALENT_TYPE_ZHU_FU,
        WarriorTalentType::WARRIOR_TALENT_TYPE_PO_JUN,     WarriorTalentType::WARRIOR_TALENT_TYPE_ZHONG_CHUANG,
        WarriorTalentType::WARRIOR_TALENT_TYPE_ZHI_SHANG,  WarriorTalentType::WARRIOR_TALENT_TYPE_TIAO_XIN,
        WarriorTalentType::WARRIOR_TALENT_TYPE_WU_YAN,     WarriorTalentType::WARRIOR_TALENT_TYPE_YI_JIE},
       24,
       0},
      {"guide steps",
       {BattleGuideType::BATTLE_GUIDE_TYPE_SHOW_MOSTER_START_POINT,
        BattleGuideType::BATTLE_GUIDE_TYPE_SHOW_MOSTER_END_POINT,
        BattleGuideType::BATTLE_GUIDE_TYPE_CLICK_TO_ADD_TOWER,
        BattleGuideType::BATTLE_GUIDE_TYPE_ADD_TOWER_TO_STAGE,
        BattleGuideType::BATTLE_GUIDE_TYPE_START_IMMEDIATE,
        BattleGuideType::BATTLE_GUIDE_TYPE_SHOW_MONSTER_INFO,
        BattleGuideType::BATTLE_GUIDE_TYPE_SHOW_BATTLE_POWER,
        BattleGuideType::BATTLE_GUIDE_TYPE_SELECT_TOWER_TO_LEVEL_UP,
        BattleGuideType::BATTLE_GUIDE_TYPE_TOWER_LEVEL_UP,
        BattleGuideType::BATTLE_GUIDE_TYPE_NEXT_BATCH,
        BattleGuideType::BATTLE_GUIDE_TYPE_PRINCESS_INITIATIVE_SKILL,
        BattleGuideType::BATTLE_GUIDE_TYPE_CLICK_ADD_OBSTACLE,
        BattleGuideType::BATTLE_GUIDE_TYPE_ADD_OBSTACLE_TO_STAGE,
        BattleGuideType::BATTLE_GUIDE_TYPE_ALERT_MONSTER_ROAD_CHANGE,
        BattleGuideType::BATTLE_GUIDE_TYPE_GUIDE_MONSTER_BATCH,
        BattleGuideType::BATTLE_GUIDE_TYPE_GUIDE_PLAYER_HP,
        BattleGuideType::BATTLE_GUIDE_TYPE_PLAY_MONSTER_MOVE_TO_END_ANIMATION,
        BattleGuideType::BATTLE_GUIDE_TYPE_CLICK_TOWER_LVL_UP,
        BattleGuideType::BATTLE_GUIDE_TYPE_AUTO_OBSTACLE,
        BattleGuideType::BATTLE_GUIDE_TYPE_CHOOSE_WARRIOR,
        BattleGuideType::BATTLE_GUIDE_TYPE_PICTURE},
       22,
       11},
      {"move directions",
       {MoveDirection::MOVE_DIRECTION_NORTHEAST, MoveDirection::MOVE_DIRECTION_SOUTHEAST,
        MoveDirection::MOVE_DIRECTION_NORTHWEST, MoveDirection::MOVE_DIRECTION_SOUTHWEST},
       4,
       0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sorted(c.values), rangeWithout(c.last, c.gap)) << c.name;
  }
  // Buff id n is row n of the buff table.
  EXPECT_EQ(BuffConst::BUFF_ID_31, 31);
  EXPECT_EQ(BuffConst::BUFF_ID_73, 73);
}

TEST(BattleEnums, HaloKindsAreEveryThirdPassiveKindFromTen) {
  const std::vector<int> halo = {PrincessHaloSkillType::PRINCESS_HALO_SKILL_TYPE_WARRIOR_ATTACK_ADD,
                                 PrincessHaloSkillType::PRINCESS_HALO_SKILL_TYPE_WARRIOR_SPEED_ADD,
                                 PrincessHaloSkillType::PRINCESS_HALO_SKILL_TYPE_PRINCESS_SKILL_PROBABILITY_ADD,
                                 PrincessHaloSkillType::PRINCESS_HALO_SKILL_TYPE_WARRIOR_SKILL_ADD,
                                 PrincessHaloSkillType::PRINCESS_HALO_SKILL_TYPE_MONSTER_SPEED_DOWN,
                                 PrincessHaloSkillType::PRINCESS_HALO_SKILL_TYPE_BUFF_EFFECT,
                                 PrincessHaloSkillType::PRINCESS_HALO_SKILL_TYPE_MONSTER_DEFENCE_PERCENT_EFFECT};
  EXPECT_THAT(halo, testing::ElementsAre(10, 13, 16, 19, 22, 25, 28));
}

TEST(BattleEnums, AnchorNamesAreDistinctClipNames) {
  const std::set<std::string_view> names = {
      KeyPointNames::POINT_NAME_HEAD_POINT,         KeyPointNames::POINT_NAME_CENTER_POINT,
      KeyPointNames::POINT_NAME_GRAVITY_POINT,      KeyPointNames::POINT_NAME_SHOOT_POINT,
      KeyPointNames::POINT_NAME_SKILL_POINT,        KeyPointNames::POINT_NAME_SOUL_ENTITY_POINT,
      KeyPointNames::POINT_NAME_ACTIVE_POINT,       KeyPointNames::POINT_NAME_LOGIC_ABOVE_POINT,
      KeyPointNames::POINT_NAME_LOGIC_HEAD_POINT,   KeyPointNames::POINT_NAME_LOGIC_CENTER_POINT,
      KeyPointNames::POINT_NAME_LOGIC_GRAVITY_POINT};
  EXPECT_EQ(names.size(), 11u);
  for (const auto name : names) EXPECT_TRUE(name.starts_with("mc_")) << name;
  EXPECT_EQ(BuffConst::DEFAULT_BUFF_ASSETS_POISON, "common.DefaultPoisonBuff");
}

TEST(BattleEnums, MapMarginsScaleWithTheMap) {
  EXPECT_EQ(GameConst::APP_WIDTH, 800);
  EXPECT_EQ(GameConst::APP_HEIGHT, 480);
  EXPECT_EQ(GameConst::MAP_PADDING_TOP, 150 * GameConst::MAP_SCALE_NUM);
  EXPECT_EQ(GameConst::MAP_PADDING_LEFT + GameConst::MAP_PADDING_RIGHT, 100 * GameConst::MAP_SCALE_NUM);
  EXPECT_EQ(GameConst::MAP_PADDING_BOTTOM, 50 * GameConst::MAP_SCALE_NUM);
}

}  // namespace

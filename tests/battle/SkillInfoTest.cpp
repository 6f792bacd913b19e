/*
 * Checks how a skill's table row becomes a block of five values for one cast. The row's numbers
 * are cut to hundredths, then each value named in effect_value is replaced by the formula runner's
 * answer, and a copy tower multiplies those answers once more. The fixture's runner records the
 * arguments of each skill formula in formulaCalls and answers through the answer function, so a
 * case sets up tower, target, terms and halos first, creates the block, then compares both the
 * block and the recorded call.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "battle/objects/QXEquipmentInfo.h"
#include "battle/skills/QXSkillInfo.h"
#include "core/IUserInfoSource.h"
#include "templates/QXEquipInfoTemp.h"
#include "templates/QXItemSoulInfoTemplate.h"
#include "templates/QXPrincessSkillTemplate.h"
#include "templates/QXWarriorSkillTemplate.h"
#include "tests/battle/RecordObjects.h"
#include "tests/battle/SkillFixture.h"

namespace {

using namespace battletest;

// The long default fractions show the cut to hundredths: rounding would give 47.52 and 0.36 where
// the tests expect 47.51 and 0.35.
std::shared_ptr<QXWarriorSkillTemplate> warriorRow(const char* effect, double a = 47.51872659, double b = 0.355555556,
                                                   double c = 229.9733333, double d = 181.03, double e = 7) {
  auto row = std::make_shared<QXWarriorSkillTemplate>();
  row->type = 1;
  row->value_a = a;
  row->value_b = b;
  row->value_c = c;
  row->value_d = d;
  row->value_e = e;
  row->fix_value = 1.5;
  // With a null effect the field keeps its default, which stands for a row that scales nothing.
  if (effect) row->effect_value = effect;
  return row;
}

// The 20.005 must reach the formula as 20. No value_e is set here, so a block made from this row
// starts it at 0.
std::shared_ptr<QXPrincessSkillTemplate> princessRow(const char* effect) {
  auto row = std::make_shared<QXPrincessSkillTemplate>();
  row->value_a = 10;
  row->value_b = 20.005;
  row->value_c = 30;
  row->value_d = 40;
  row->fix_value = 2;
  row->effect_value = effect;
  return row;
}

// The manor level 33 is what user_lvl falls back to when the fight data carries no level of its
// own.
class LocalUser final : public IUserInfoSource {
 public:
  double userGameRegTime() const override { return 0; }
  std::int32_t manorLvl() const override { return 33; }
};

class SkillInfoTest : public SkillFixture {
 protected:
  SkillInfoTest() {
    // Scaled values read as the base plus 1000, so each scaling shows.
    answer = [](std::string_view, Call& call) {
      // The two formulas name their base argument differently, so the key that is present tells
      // which one is being answered.
      return call.count("warrior_skill_base_multiple") ? call["warrior_skill_base_multiple"] + 1000
                                                       : call["princess_skill_base_multiple"] + 1000;
    };
  }
  // Gathers the block into one array so that a single comparison also catches a change in a value
  // the case did not name.
  std::array<double, 5> values(const QXSkillInfo& info) const {
    return {info.value_a, info.value_b, info.value_c, info.value_d, info.value_e};
  }
};

// The row's numbers are held in hundredths: 47.51872659 reads 47.51,
// 0.355555556 reads 0.35, 229.9733333 reads 229.97.
TEST_F(SkillInfoTest, EffectValueNamesTheScaledValuesInListOrder) {
  // Names are matched exactly and handled one after another. A repeated name scales the result
  // again: 47.51, then 1047.51, then 2047.51. In the last case only value_d counts, since value_x
  // is unknown, VALUE_A differs in case and the last name has a leading space.
  struct Case {
    const char* effect;
    std::array<double, 5> expected;
  } cases[] = {
      {nullptr, {47.51, 0.35, 229.97, 181.03, 7}},
      {"0", {47.51, 0.35, 229.97, 181.03, 7}},
      {"value_b", {47.51, 1000.35, 229.97, 181.03, 7}},
      {"value_a", {1047.51, 0.35, 229.97, 181.03, 7}},
      {"value_b,value_e", {47.51, 1000.35, 229.97, 181.03, 1007}},
      {"value_b,value_c", {47.51, 1000.35, 1229.97, 181.03, 7}},
      {"value_a,value_a", {2047.51, 0.35, 229.97, 181.03, 7}},
      {"value_d,value_x,VALUE_A, value_c", {47.51, 0.35, 229.97, 1181.03, 7}},
  };
  // Warrior 10001 has a row in the fixture's table; without one no value would be scaled.
  auto tower = skillTower(record(10001));
  for (const auto& c : cases) {
    const auto info = QXSkillInfo::createWarriorSkillInfo(*tower, nullptr, warriorRow(c.effect), terms, 0.25);
    EXPECT_EQ(values(*info), c.expected) << (c.effect ? c.effect : "none");
    EXPECT_EQ(info->fixValue, 1.5);
  }
}

TEST_F(SkillInfoTest, WarriorScalingHandsTheFormulaItsTwentyOneArguments) {
  // Level 12 and potential 4 give the skill value 40 + (12 - 1) * 4 = 84, where 40 is the warrior
  // row's own and each level above the first adds the potential.
  auto tower = skillTower(record(10001, 12, 4));
  tower->setStarLevel(3);
  tower->addSkillMultipleEffect(15);
  auto target = monster(10, 10);
  // The debuff sits on the target, not the tower, and must arrive as tower_debuff_effect.
  target->addDeBuffMultipleEffect(30);
  terms->equipWarriorSkillIntensity = 7;
  // The warrior formula takes kind 2 of the tree. The 99 under kind 3, which the princess formula
  // uses, must not show up.
  terms->tree = {{2, 20}, {3, 99}};
  terms->titleSkill = 9;
  halos->halos[{"u1", 19}] = 12;
  // Halos are looked up by the tower's user, u1 here, so this entry of another user must not be
  // added to the 12.
  halos->halos[{"u2", 19}] = 500;

  QXSkillInfo::createWarriorSkillInfo(*tower, target.get(), warriorRow("value_a"), terms, 0.25);
  ASSERT_EQ(formulaCalls.size(), 1u);
  EXPECT_EQ(formulaCalls[0].first, "warrior_skill_multiple");
  // The whole map is compared, so a missing or additional argument fails as well as a wrong
  // number. The sources this case leaves unset are still passed, as 0.
  const Call expected{{"warrior_skill_base_multiple", 47.51},
                      {"warrior_skill_base_trigger", 0.25},
                      {"equip_skill_intensity", 7},
                      {"princess_skill_intensity", 12},
                      {"fruit_intensity", 0},
                      {"fix_value", 1.5},
                      {"base_attack_speed", 1.2},
                      {"kiss_num", 3},
                      {"skill_factor", 1.5},
                      {"range_factor", 0.8},
                      {"warrior_lv", 12},
                      {"warrior_quality", 3},
                      {"soul_warrior_skill_effect", 0},
                      {"tree_skill", 20},
                      {"tower_effect", 15},
                      {"tower_buff_effect", 0},
                      {"tower_debuff_effect", 30},
                      {"appellation_skill", 9},
                      {"warrior_skill_value", 40 + 11 * 4},
                      {"warrior_skill_potential", 4},
                      {"equipment_skill_value", 0}};
  EXPECT_EQ(formulaCalls[0].second, expected);
}

TEST_F(SkillInfoTest, TheBlockIsFixedAtTheCastAndFollowsTheTargetsDebuffs) {
  // Replaces the plus-1000 rule by one that depends on the debuff: 200 * (1 + 50 / 100) = 300 for
  // the weakened target, 200 for the other.
  answer = [](std::string_view, Call& call) {
    return call["warrior_skill_base_multiple"] * (1 + call["tower_debuff_effect"] / 100);
  };
  auto tower = skillTower(record(10001));
  auto plain = monster(10, 10);
  auto weakened = monster(20, 10);
  weakened->addDeBuffMultipleEffect(50);
  const auto first = QXSkillInfo::createWarriorSkillInfo(*tower, plain.get(), warriorRow("value_c", 0, 0, 200), terms, 0.25);
  const auto second =
      QXSkillInfo::createWarriorSkillInfo(*tower, weakened.get(), warriorRow("value_c", 0, 0, 200), terms, 0.25);
  EXPECT_EQ(first->value_c, 200);
  EXPECT_EQ(second->value_c, 300);
  plain->addDeBuffMultipleEffect(50);
  EXPECT_EQ(first->value_c, 200) << "a block does not follow later changes";
}

TEST_F(SkillInfoTest, ACopyTowerMultipliesOnlyTheScaledValuesAfterTheFormula) {
  auto copy = record(10001);
  copy->setIsCopy(true);
  // The add is a percentage on top of the whole: 1 + 400 / 100 = 5, so value_b becomes (0.35 +
  // 1000) * 5 = 5001.75.
  copy->setCopyTowerAdd(400);
  auto tower = skillTower(copy);
  const auto info = QXSkillInfo::createWarriorSkillInfo(*tower, nullptr, warriorRow("value_b,value_e"), terms, 0.25);
  EXPECT_DOUBLE_EQ(info->value_b, 1000.35 * 5);
  EXPECT_DOUBLE_EQ(info->value_e, 1007 * 5);
  EXPECT_EQ(info->value_a, 47.51) << "unnamed values stay raw and are not multiplied";
  EXPECT_EQ(info->value_c, 229.97);
}

TEST_F(SkillInfoTest, WithoutARecordOrWarriorRowTheRawValuesStand) {
  // A missing record and a warrior id without a table row end alike: the named values keep their
  // cut numbers and the formula is not run at all.
  for (auto rec : {std::shared_ptr<QXBattleWarriorInfo>{}, record(99999)}) {
    auto tower = skillTower(rec);
    const auto info = QXSkillInfo::createWarriorSkillInfo(*tower, nullptr, warriorRow("value_a,value_b"), terms, 0.25);
    EXPECT_EQ(info->value_a, 47.51);
    EXPECT_EQ(info->value_b, 0.35);
  }
  EXPECT_TRUE(formulaCalls.empty());
  // This tower could be scaled, so the zeros below come from the null skill row alone. The caller
  // still gets a block, not null.
  auto tower = skillTower(record(10001));
  const auto none = QXSkillInfo::createWarriorSkillInfo(*tower, nullptr, nullptr, terms, 0.25);
  EXPECT_EQ(values(*none), (std::array<double, 5>{0, 0, 0, 0, 0})) << "no skill row: an empty block";
}

TEST_F(SkillInfoTest, PrincessScalingHandsTheFormulaItsTenArguments) {
  // The source is installed globally, so it is taken out again at the end to keep level 33 from
  // reaching other tests.
  IUserInfoSource::install(std::make_shared<LocalUser>());
  terms->equipPrincessSkillIntensity = 6;
  terms->titlePrincess = 4;
  terms->tree = {{2, 20}, {3, 11}};
  auto tower = skillTower(record(10001));

  // The same row is scaled with point 5 and a tower, then with point 0 and no tower. The missing
  // tower is allowed and leaves the soul effect at 0.
  const auto passive = QXSkillInfo::createPrincessSkillInfo(princessRow("value_b"), terms, 5, tower.get());
  const auto active = QXSkillInfo::createPrincessSkillInfo(princessRow("value_b"), terms, 0, nullptr);
  ASSERT_EQ(formulaCalls.size(), 2u);
  EXPECT_EQ(formulaCalls[0].first, "princess_skill_multiple");
  const Call expected{{"princess_skill_base_multiple", 20}, {"equip_princess_intensity", 6},
                      {"soul_princess_skill_effect", 0},   {"princess_princess_intensity", 0},
                      {"fruit_intensity", 0},              {"fix_value", 2},
                      {"skill_point", 5},                  {"appellation_princess", 4},
                      {"tree_princess_skill", 11},         {"user_lvl", 33}};
  EXPECT_EQ(formulaCalls[0].second, expected);
  EXPECT_EQ(formulaCalls[1].second.at("skill_point"), 0) << "an active skill scales with point 0";
  EXPECT_EQ(formulaCalls[1].second.at("soul_princess_skill_effect"), 0);
  EXPECT_EQ(passive->value_b, 1020);
  EXPECT_EQ(active->princessPoint, 0);

  // A participant whose fight data carries its manor level is scaled with its own.
  terms->manorLvl = 7;
  // The level in the fight data wins over the local user's: 7 is passed although 33 is still
  // installed.
  QXSkillInfo::createPrincessSkillInfo(princessRow("value_a"), terms, 1, nullptr);
  EXPECT_EQ(formulaCalls.back().second.at("user_lvl"), 7);
  IUserInfoSource::install(nullptr);
}

// The souls a tower's warrior wears reach the scaling by their kind: skill
// souls (type 2, effect 5) the warrior skill, princess-skill souls (type 3,
// effect 8) the princess skill; a soul of another kind (type 1) reaches neither.
TEST_F(SkillInfoTest, TheWarriorsSoulsOfEachKindReachTheirOwnScaling) {
  auto& registry = *QXTemplateDataManager::instance();
  // The worn item and its souls refer to table rows by id, so both tables are filled before the
  // equipment is created.
  registry.equipmentInfoLoader = std::make_shared<QXTextLoader<QXEquipInfoTemp>>(
      tables::TableBytes{"equipment_id\tname\ttype\tquality\n1001\t木剑\t1\t1\n"}, nullptr);
  registry.itemSoulInfoTemplateLoader =
      std::make_shared<QXTextLoader<QXItemSoulInfoTemplate>>(
          tables::TableBytes{"id\tname\ttype\tvalue\n2101\t技能之魂\t2\t4\n2102\t公主之魂\t3\t6\n2103\t触发之魂\t1\t9\n"},
          nullptr);
  auto worn = record(10001);
  // Soul 2101 is worn twice and counts twice, 4 + 4 = 8. Soul 2103 would turn the totals into 17
  // or 15 if its 9 leaked into either.
  worn->updateEquip(QXEquipmentInfo::create(recordtest::equipment(1, 1, 1001, 1, {2101, 2102, 2103, 2101})));
  auto tower = skillTower(worn);
  QXSkillInfo::createWarriorSkillInfo(*tower, nullptr, warriorRow("value_a"), terms, 0.25);
  QXSkillInfo::createPrincessSkillInfo(princessRow("value_a"), terms, 1, tower.get());
  ASSERT_EQ(formulaCalls.size(), 2u);
  EXPECT_EQ(formulaCalls[0].second.at("soul_warrior_skill_effect"), 8) << "two skill souls of 4";
  EXPECT_EQ(formulaCalls[1].second.at("soul_princess_skill_effect"), 6);
}

TEST_F(SkillInfoTest, APrincessRowHasNoValueEButMayStillScaleIt) {
  const auto info = QXSkillInfo::createPrincessSkillInfo(princessRow("value_e,value_c"), terms, 1, nullptr);
  // Value_e goes from 0 to 0 + 1000 and value_c from 30 to 1030. The first recorded call has base
  // 0 because value_e is listed first.
  EXPECT_EQ(values(*info), (std::array<double, 5>{10, 20, 1030, 40, 1000}));
  ASSERT_EQ(formulaCalls.size(), 2u);
  EXPECT_EQ(formulaCalls[0].second.at("princess_skill_base_multiple"), 0);
}

TEST_F(SkillInfoTest, NoScalingDrawsFromTheGenerator) {
  auto tower = skillTower(record(10001));
  // The count is taken after the tower is built, so only the two scalings are measured. The 0.25
  // trigger chance is merely an argument of the formula and must not be rolled here, as an extra
  // draw would shift every later one of the fight.
  const auto before = seed->getCount();
  QXSkillInfo::createWarriorSkillInfo(*tower, nullptr, warriorRow("value_a,value_b"), terms, 0.25);
  QXSkillInfo::createPrincessSkillInfo(princessRow("value_a"), terms, 1, tower.get());
  EXPECT_EQ(seed->getCount(), before);
}

}  // namespace

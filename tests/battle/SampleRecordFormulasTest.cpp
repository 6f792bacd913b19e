/*
 * Loads the sample formula module and eight of the shipped tables, then checks the formulas in two
 * ways. Some run through the record objects, which gather the arguments themselves; the others are
 * called by name with hand-written arguments, so the result can be worked out on paper. Both ways
 * need the module loaded first, and the records also look up their rows in the shared template
 * registry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/module/QXFightData.h"
#include "battle/objects/QXBattleWarriorInfo.h"
#include "battle/objects/QXPrincessInfo.h"
#include "battle/objects/QXTower.h"
#include "battle/skills/QXSkillInfo.h"
#include "data/QXTextLoader.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/RegistryLookup.h"
#include "tests/battle/RecordObjects.h"
#include "tests/data/FormulaFixture.h"
#include "tests/support/SourceFile.h"

namespace {

using namespace recordtest;

using testsupport::sourceFile;

// The shipped sample module and the shipped warrior rows: every formula the
// records call is there, takes the records' argument objects and gives
// numbers a battle can use.
class SampleRecordFormulas : public formulatest::FormulaFixture {
 protected:
  // A failed load ends SetUp at the ASSERT with the reason, and gtest then skips the test body.
  // init() has to come before instance() is dereferenced, and the loaders filled below belong to
  // that shared registry.
  void SetUp() override {
    publishSample(1);
    ASSERT_EQ(load(1).completed, 1) << outcome_.reason;
    QXTemplateDataManager::init();
    auto& r = *QXTemplateDataManager::instance();
    fill(r.warriorLoader, "warrior_info.txt");
    fill(r.warriorSkinLoader, "warrior_skin_info.txt");
    fill(r.warriorSkillLoader, "warrior_skill_info.txt");
    fill(r.talentSkillLoader, "warrior_talent_info.txt");
    fill(r.equipmentInfoLoader, "equipment_info.txt");
    fill(r.itemSoulInfoTemplateLoader, "item_soul_info.txt");
    fill(r.princessLoader, "princess_info.txt");
    fill(r.princessSkillLoader, "princess_skill_info.txt");
  }
  // Row is deduced from the loader field, so each table is parsed into its own row type. A parse
  // error is reported through ADD_FAILURE, which does not stop the test, so several bad tables
  // show up in one run.
  template <class Row>
  static void fill(std::shared_ptr<QXTextLoader<Row>>& field, const std::string& file) {
    field = std::make_shared<QXTextLoader<Row>>(
        tables::TableBytes{sourceFile("content/rsc/settings/base_data/" + file)}, [] {}, true,
        [](const std::string& error) { ADD_FAILURE() << error; });
  }
};

// Apart from the princess points, the checks are bounds and comparisons, not exact results, so the
// sample formulas may be retuned as long as stars, tower count, level and speed bonus keep pulling
// the same way.
TEST_F(SampleRecordFormulas, AnswerEveryFormulaTheRecordsCall) {
  const auto w = QXBattleWarriorInfo::createBattleWarriorInfo(
      Value::object({{"warriorId", Value(10001)}, {"userWarriorId", Value(1)}, {"lvl", Value(12)},
                     {"talent1", Value(13)}, {"talent2", Value(15)}, {"talent3", Value(18)},
                     {"attackPotential", Value(10)}, {"skillPotential", Value(9)}, {"hitPointPotential", Value(11)},
                     {"defencePotential", Value(8)}}),
      Value::array({equipment(1, 1, 1001, 3, {2001})}));
  const QXFightData own(Value::object({{"equipIntensity", Value(5)}, {"equipEnergyGainIntensity", Value(10)}}));

  const int one = w->getTowerStarLevelAttack("7", 1, 0);
  const int six = w->getTowerStarLevelAttack("7", 6, 0);
  EXPECT_GT(one, 0);
  EXPECT_GT(six, one) << "stars raise the attack";
  const int interval = w->getTowerShootSpeed("7", 0);
  EXPECT_GE(interval, QXBattleWarriorInfo::MIN_SHOOT_INTERVAL);
  EXPECT_LT(interval, 3000);
  EXPECT_GT(w->getTowerShootSpeed("7", 0) , w->getTowerShootSpeed("7", 50)) << "a speed bonus shortens the interval";
  EXPECT_GE(w->getTowerShootRange("7", 0), 120);
  const int first = w->getPowerCost(0, own);
  EXPECT_GT(first, 0);
  EXPECT_GT(w->getPowerCost(1, own), first) << "a second tower of a warrior costs more";
  EXPECT_GT(w->getUpToTargetLevelCost(6, own), w->getUpToTargetLevelCost(3, own));

  // Subtracting 1 turns the strict comparison into "at least" for whole numbers: an appHp() equal
  // to growthHP() passes.
  EXPECT_GT(w->appHp(), w->growthHP() - 1);
  EXPECT_GE(w->appBaseHp(), 0);
  EXPECT_GT(w->appDefense(), 0);
  EXPECT_GE(w->appBaseDefense(), 0);
  EXPECT_GT(w->appSkill(), 0);
  EXPECT_GE(w->appBaseSkill(), 0);

  QXPrincessInfo princess;
  princess.setLvl(15);
  princess.setSkill1Point(2);
  EXPECT_EQ(princess.lastPoints(), 13);
  EXPECT_TRUE(princess.canAddNewSkill());
  // Points remain after this one (15 - 2 - 1 = 12), so the refusal below comes from the slots
  // being full, not from a lack of points.
  princess.setSkill2Point(1);
  EXPECT_FALSE(princess.canAddNewSkill()) << "two slots at level 15";
}

TEST_F(SampleRecordFormulas, TheTrialsCostGrowsFasterThanTheBattleCost) {
  // Both formulas get the same arguments. With every bonus at zero, just the base cost of 50 and
  // the count of 3 matter: the battle cost comes to 2.5 times the base, 125, and the trials cost
  // to 8 times, 400.
  formula::Arg args[] = {{"base_cost", 50},        {"equip_energy_intensity", 0}, {"fruit_intensity", 0},
                         {"princess_energy_intensity", 0}, {"soul_cost_effect", 0}, {"same_warrior_num", 3},
                         {"tree_energy_save", 0},  {"talent_effect", 0}};
  EXPECT_EQ(QXFormulaUtil::runFormula("battle_energy_cost", args), 125);
  EXPECT_EQ(QXFormulaUtil::runFormula("trials_energy_cost", args), 400);
}

TEST_F(SampleRecordFormulas, TowerRefundsAndCriticalHits) {
  formula::Arg refund[] = {{"base_cost", 50},      {"kiss_num", 3},        {"equip_energy_intensity", 0},
                           {"fruit_intensity", 0}, {"princess_energy_intensity", 0}, {"soul_cost_effect", 0},
                           {"tree_energy_save", 0}, {"talent_effect", 0}};
  EXPECT_EQ(QXFormulaUtil::runFormula("recycle_warrior_energy", refund), 85);
  EXPECT_EQ(QXFormulaUtil::runFormula("trials_recycle_warrior_energy", refund), 42);
  formula::Arg crit[] = {{"warrior_critical_strike_trigger_effect", 3}, {"tree_crit", 2}};
  // The chance is a fraction, not a percentage: 3 and 2 give 0.10, which has no exact binary form,
  // hence the tolerant comparison.
  EXPECT_DOUBLE_EQ(QXFormulaUtil::runFormula("warrior_critical_strike_trigger", crit), 0.10);
  EXPECT_EQ(QXFormulaUtil::runFormula("warrior_critical_strike_multiple", {}), 2);
}

TEST_F(SampleRecordFormulas, BuffDurationsKeepTheirBaseAndGrowByBothBonusesInPercent) {
  const auto duration = [](double base, double halo, double owner) {
    return QXFormulaUtil::runFormula("debuff_time_add", {{"base_time", base},
                                                         {"princess_halo_skill_effect", halo},
                                                         {"scene_object_effect", owner}});
  };
  EXPECT_EQ(duration(1000, 0, 0), 1000);
  EXPECT_EQ(duration(500, 0, 0), 500);
  // The bonuses are added before they are applied: 4 - 30 = -26 percent leaves 740. Applied one
  // after the other they would give 1000 * 1.04 * 0.7 = 728.
  EXPECT_EQ(duration(1000, 4, -30), 740);
}

// The scene's monster formulas: whole hit points that grow with what they
// say, a kill's energy raised by its bonuses, a speed that never stops.
TEST_F(SampleRecordFormulas, TheScenesMonsterFormulasGiveUsableNumbers) {
  const double story = QXFormulaUtil::runFormula("monster_hp", {{"m_base_hp", 100}, {"t_hp_add", 0}, {"m_batch_hp_add", 0},
                                                                {"t_lv", 0}, {"b_num", 0}, {"toll_star_lv", 0},
                                                                {"random_toll", 0}});
  EXPECT_EQ(story, 100);
  EXPECT_GT(QXFormulaUtil::runFormula("monster_hp", {{"m_base_hp", 100}, {"t_hp_add", 0}, {"m_batch_hp_add", 0},
                                                     {"t_lv", 0}, {"b_num", 3}, {"toll_star_lv", 0}, {"random_toll", 0}}),
            story)
      << "later waves are stronger";
  EXPECT_EQ(QXFormulaUtil::runFormula("team_battle_monster_hp",
                                      {{"m_base_hp", 100}, {"t_hp_add", 0}, {"m_batch_hp_add", 0}, {"battle_difficult", 2}}),
            150);
  // The two additions are summed first: 100 * (1 + 0.5 + 0.05) = 155, where multiplying them in
  // turn would give 157.5.
  EXPECT_EQ(QXFormulaUtil::runFormula("monster_trials_monster_hp",
                                      {{"m_base_hp", 100}, {"m_batch_hp_add", 0.5}, {"monster_trials_wave_hp_add", 0.05}}),
            155);
  EXPECT_EQ(QXFormulaUtil::runFormula("fest_stage_monster_hp",
                                      {{"m_base_hp", 100}, {"m_batch_hp_add", 0}, {"manor_lv", 10}, {"fest_stage_num", 1}}),
            130);
  const double count = QXFormulaUtil::runFormula("fight_num_hpadd", {{"win_num", 3}});
  EXPECT_DOUBLE_EQ(count, 1.3);
  EXPECT_GT(QXFormulaUtil::runFormula("boss_battle_hpadd",
                                      {{"boss_monster_hpadd", 0.5}, {"sever_average_hpadd", 0.19}, {"fight_num_hpadd", count}}),
            1);
  // 20 and 5 are percentages: 10 raised by both lands a little above 12, and the fraction is
  // dropped.
  EXPECT_EQ(QXFormulaUtil::runFormula("battle_energy_gain",
                                      {{"base_energy", 10}, {"soul_energy_gain_effect", 20}, {"tree_energy_get", 5}}),
            12);
  // A reduction of 500 would take a speed of 1 below zero, so the 0.1 seen here is the lower
  // limit.
  EXPECT_DOUBLE_EQ(QXFormulaUtil::runFormula("monster_speed",
                                             {{"basic_speed", 1}, {"monster_speed_add", -500}, {"princess_halo_speed_down", 0}}),
                   0.1);
  EXPECT_EQ(QXFormulaUtil::runFormula("monster_armor", {{"basic_armor", 5}, {"monster_armor_add", -2}}), 3);
  // Ignored armour comes off the defence first: 20 - 10 leaves 10 percent blocked, and 0.9 is the
  // share of the damage that passes.
  EXPECT_DOUBLE_EQ(QXFormulaUtil::runFormula("monster_damage_percent",
                                             {{"monster_defence", 20}, {"armor_ignore", 10}, {"monster_damage_effect", 0},
                                              {"monster_armor_percent_effect", 0}, {"trials_defence", 0}}),
                   0.9);
  // Empty places count in the average: (10 + 6 + 0 + 0) / 4 = 4, not the 8 that the two real
  // warriors would give.
  EXPECT_EQ(QXFormulaUtil::runFormula("npc_warrior_lv",
                                      {{"warrior1_lv", 10}, {"warrior2_lv", 6}, {"warrior3_lv", 0}, {"warrior4_lv", 0}}),
            4);
}

TEST_F(SampleRecordFormulas, SkillValuesGrowWithTheStarsAndThePrincessesSkillPoints) {
  const auto record = QXBattleWarriorInfo::createBattleWarriorInfo(
      Value::object({{"warriorId", Value(10001)}, {"userWarriorId", Value(1)}, {"lvl", Value(12)},
                     {"skillPotential", Value(9)}}),
      Value::array({}));
  const auto own = std::make_shared<QXFightData>(Value::object({{"equipSkillIntensity", Value(5)}}));
  auto tower = std::make_shared<QXTower>(nullptr, "7", nullptr, record, own);
  const auto row = record->skillTemplate();
  ASSERT_TRUE(row);
  // Both calls differ only in the tower's star level, so the change in value_b comes from the
  // stars.
  const double one = QXSkillInfo::createWarriorSkillInfo(*tower, nullptr, row, own, 0.25)->value_b;
  tower->setStarLevel(6);
  const double six = QXSkillInfo::createWarriorSkillInfo(*tower, nullptr, row, own, 0.25)->value_b;
  EXPECT_GT(one, row->value_b) << "the warrior's skill strength raises the row's value";
  EXPECT_GT(six, one) << "stars raise it further";

  const auto princessRow = tables::lookup(&QXTemplateDataManager::princessSkillLoader, 8);  // a passive row: active rows scale nothing
  ASSERT_TRUE(princessRow);
  // Zero points may leave the row's value as it is, hence the GE below; five points must raise it.
  const double none = QXSkillInfo::createPrincessSkillInfo(princessRow, own, 0, nullptr)->value_a;
  const double five = QXSkillInfo::createPrincessSkillInfo(princessRow, own, 5, nullptr)->value_a;
  EXPECT_GE(none, princessRow->value_a);
  EXPECT_GT(five, none) << "skill points raise a princess skill";
}

}  // namespace

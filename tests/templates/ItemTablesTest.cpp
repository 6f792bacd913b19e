#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RegistryFixture.h"
#include "core/QXGlobaldef.h"
#include "templates/EquipmentLevels.h"
#include "templates/QXEquipInfoTemp.h"
#include "templates/QXEquipMakeTemp.h"
#include "templates/QXItemSoulInfoTemplate.h"
#include "templates/QXItemSundryInfoTemplate.h"
#include "templates/QXPoolVowAwardTemplate.h"
#include "templates/QXTreeRankTemplate.h"
#include "templates/QXTruthTreeTemplate.h"

namespace {

std::string makeHeader() {
  std::string header = "equipment_id";
  for (int i = 0; i < 20; ++i) header += "\tlv" + std::to_string(i);
  return header + "\t\n";  // the shipped header ends with a tab
}

// A making row: its id, then the twenty step cells (missing ones empty).
std::string makeRow(int id, std::vector<std::string> steps) {
  steps.resize(20);
  std::string line = std::to_string(id);
  for (const auto& step : steps) line += "\t" + step;
  return line + "\n";
}

class EquipMakeTest : public RegistryFixture {
 protected:
  EquipMakeTest() {
    fill(registry().equipmentMakeLoader,
         makeHeader() + makeRow(1001, {"0", "0", "1,5000", "1,8150", "2,9000", "2,9500", "3,1", "3,2", "4,3", "4,4"}) +
             makeRow(2001,
                     {"5,20000", "5,100", "6,200", "6,300", "7,400", "7,500", "8,600", "8,700", "9,800", "9,900"}) +
             makeRow(3001, {"10,1000", "10,2000", "", "", "", "", "", "", "",        "",
                            "",        "",        "", "", "", "", "", "", "11,3000", "12"}) +
             makeRow(1002, {"1,10", "", "2,30"}));
  }
  static std::shared_ptr<QXEquipMakeTemp> make(int id) { return row(registry().equipmentMakeLoader, id); }
};

TEST_F(EquipMakeTest, StepCellsGiveFragmentsThenSilver) {
  const auto tier1 = make(1001);
  EXPECT_EQ(tier1->getLvlPieceCount(2), 1);
  EXPECT_EQ(tier1->getLvlPieceMoney(2), 5000);
  EXPECT_EQ(tier1->getLvlPieceMoney(0), 0);   // "0": one number
  EXPECT_EQ(tier1->getLvlPieceMoney(10), 0);  // empty
  EXPECT_EQ(tier1->getLvlPieceCount(10), 0);
  EXPECT_EQ(tier1->getLvlPieceCount(20), 0);  // no such step
  EXPECT_EQ(tier1->getLvlPieceMoney(-1), 0);
}

TEST_F(EquipMakeTest, LevelOneAsksForTheStepOfLevelTwo) {
  const auto tier1 = make(1001);
  EXPECT_EQ(tier1->getNextLvlPieceCount(1), 1);      // lv3 "1,8150"
  EXPECT_EQ(tier1->getNextLvlSilverCount(1), 5000);  // lv2 "1,5000"
  EXPECT_EQ(tier1->getNextLvlPieceCount(3), 2);      // lv4
  EXPECT_EQ(tier1->getNextLvlSilverCount(3), 9000);
}

TEST_F(EquipMakeTest, TheEndOfATierReadsTheFirstStepOfTheNextTier) {
  // Level 9 is the last of tier 1: lv10 is empty, so tier 2's lv0 "5,20000" follows.
  EXPECT_EQ(make(1001)->getNextLvlPieceCount(9), 5);
  EXPECT_EQ(make(1001)->getNextLvlSilverCount(9), 20000);
  // A single number at a tier-3 step also moves on; row 4001 is missing.
  EXPECT_EQ(make(3001)->getNextLvlPieceCount(39), 0);
  EXPECT_EQ(make(3001)->getNextLvlSilverCount(39), 0);
  EXPECT_EQ(make(3001)->getNextLvlPieceCount(38), 11);
  // Slot 2 of tier 1 has no tier-2 row at all.
  EXPECT_EQ(make(1002)->getNextLvlSilverCount(0), 0);  // lv1 empty, 2002 missing
  EXPECT_EQ(make(1002)->getNextLvlSilverCount(1), 30);
}

TEST_F(EquipMakeTest, ALevelOutsideTheTierCostsNothing) {
  EXPECT_EQ(make(1001)->getNextLvlPieceCount(25), 0);
  EXPECT_EQ(make(3001)->getNextLvlSilverCount(10), 0);
}

TEST_F(EquipMakeTest, TotalCostAddsTheSilverOfEveryLowerTier) {
  EXPECT_EQ(make(1001)->totalCost(), 0);
  EXPECT_EQ(make(2001)->totalCost(), 5000 + 8150 + 9000 + 9500 + 1 + 2 + 3 + 4);
  EXPECT_EQ(make(3001)->totalCost(), (20000 + 100 + 200 + 300 + 400 + 500 + 600 + 700 + 800 + 900) +
                                         (5000 + 8150 + 9000 + 9500 + 1 + 2 + 3 + 4));
}

TEST(EquipmentLevelsTest, PlacesOfLevelsInTheirTierLists) {
  struct Case {
    int quality, level, place;
  };
  const Case cases[] = {{1, 0, 0},  {1, 9, 9},   {1, 10, -1},  {2, 10, 0}, {3, 39, 19},
                        {4, 40, 0}, {6, 99, 19}, {6, 100, -1}, {0, 0, -1}, {7, 80, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(EquipmentLevels::levelIndex(c.quality, c.level), c.place) << c.quality << "/" << c.level;
  }
}

class ItemTablesTest : public RegistryFixture {};

TEST_F(ItemTablesTest, ASoulServesOnlyItsOwnEffectKind) {
  fill(registry().itemSoulInfoTemplateLoader, "id\ttype\tvalue\n1\t8\t0.29\n2\t13\t5\n");
  const auto attack = row(registry().itemSoulInfoTemplateLoader, 1);
  for (int kind = 0; kind <= 13; ++kind) {
    EXPECT_DOUBLE_EQ(attack->getEffectValue(kind), kind == QXGlobaldef::WARRIOR_ATTACK_EFFECT ? 0.28 : 0) << kind;
  }
  const auto stray = row(registry().itemSoulInfoTemplateLoader, 2);
  for (int kind = 0; kind <= 13; ++kind) EXPECT_EQ(stray->getEffectValue(kind), 0) << kind;
}

TEST_F(ItemTablesTest, SlotNamesComeFromTheLocalMessages) {
  messages("equipWeapon\t武器\nequipBoot\t鞋子\n");
  fill(registry().equipmentInfoLoader, "equipment_id\ttype\n1001\t1\n1006\t6\n1007\t7\n1003\t3\n");
  EXPECT_EQ(row(registry().equipmentInfoLoader, 1001)->typeString(), "武器");
  EXPECT_EQ(row(registry().equipmentInfoLoader, 1006)->typeString(), "鞋子");
  EXPECT_EQ(row(registry().equipmentInfoLoader, 1007)->typeString(), std::nullopt);
  EXPECT_EQ(row(registry().equipmentInfoLoader, 1003)->typeString(), std::nullopt);  // message missing
}

TEST_F(ItemTablesTest, TreeLeavesAreNamedByTheirKind) {
  messages(
      "princessTouch\t公主触发\nskillEffect\t技能效果\nprincessSkill\t公主技能\nsummonEnergySaving\t召唤节能\n"
      "attackRange\t攻击范围\nprincessBigSkill\t公主大招\nattackSpeed\t攻击速度\nattackAdd\t攻击加成\n"
      "addEnerge\t能量增加\ncritRate\t暴击率\n");
  fill(registry().truthTreeLoader, "id\ttype\tvalue\tname\n1\t6\t3\n2\t11\t1\n");
  const auto leaf = row(registry().truthTreeLoader, 1);
  EXPECT_EQ(leaf->addName(), "公主大招");
  const auto record = leaf->nodeProperty();
  EXPECT_EQ(record.type, 6);
  EXPECT_EQ(record.value, 3);
  EXPECT_EQ(record.propertyName, "公主大招");
  EXPECT_EQ(row(registry().truthTreeLoader, 2)->addName(), std::nullopt);
  // A leaf without a description column keeps its empty default.
  EXPECT_EQ(leaf->description, "");

  const auto kinds = QXTruthTreeTemplate::nodeProperties();
  ASSERT_EQ(kinds.size(), 10u);
  EXPECT_EQ(kinds[0].type, 1);
  EXPECT_EQ(kinds[0].propertyName, "公主触发");
  EXPECT_EQ(kinds[9].type, 10);
  EXPECT_EQ(kinds[9].propertyName, "暴击率");
}

TEST_F(ItemTablesTest, RankBonusesListOnlyColumnsThatAreNotZeroInTheirFixedOrder) {
  messages("attackAdd\t攻击加成\nprincessTouch\t公主触发\nprincessBigSkill\t公主大招\n");
  fill(registry().truthTreeRankLoader,
       "id\tlvl\tattack\tspeed\tskill\tprincess_skill\tprincess_trigger\tcrit\trange\tsave_energy\tget_energy\t"
       "cool_down\n1\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n2\t2\t5\t0\t0\t0\t2\t0\t0\t0\t0\t1\n");
  EXPECT_TRUE(row(registry().truthTreeRankLoader, 1)->nodeProperties().empty());
  const auto list = row(registry().truthTreeRankLoader, 2)->nodeProperties();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].type, 8);
  EXPECT_EQ(list[0].value, 5);
  EXPECT_EQ(list[0].propertyName, "攻击加成");
  EXPECT_EQ(list[1].type, 1);
  EXPECT_EQ(list[2].type, 6);
  EXPECT_EQ(list[2].propertyName, "公主大招");
}

TEST_F(ItemTablesTest, PoolAwardFindsTheLastSundryRowOfItsDropId) {
  // Two rows whose id column is 3001 under different keys: the later one counts.
  fill(registry().itemSundryInfoTemplateLoader, "id\tquality\tsort_id\n3001\t2\t7\n9\t5\t8\n");
  registry().itemSundryInfoTemplateLoader->getValue(9)->id = 3001;
  fill(registry().vowAwardTemplateLoader, "id\tdrop_type\tdrop_id\n1\t3\t3001\n2\t3\t4000\n");
  const auto award = row(registry().vowAwardTemplateLoader, 1);
  ASSERT_TRUE(award->getItemSundry());
  EXPECT_EQ(award->getItemSundry()->key, "9");
  EXPECT_EQ(award->itemQuality(), 5);
  EXPECT_EQ(award->itemSortId(), 8);
  const auto missing = row(registry().vowAwardTemplateLoader, 2);
  EXPECT_EQ(missing->getItemSundry(), nullptr);
  EXPECT_EQ(missing->itemQuality(), 0);
}

}  // namespace

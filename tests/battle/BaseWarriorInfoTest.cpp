/*
 * Checks how a warrior record turns its ids, talent slots and equipment into table rows, sums and
 * displayed numbers. Setters store the raw input; getters look up template rows or add up the
 * equipment, and the app getters pass named arguments to a formula and cut its result to an
 * integer. The formula tests plant a return value in results, read a value, then compare the
 * recorded call with the expected arguments. Order of calls matters: talent sums freeze at their
 * first read, while formula values follow later changes of their arguments.
 */
#include <gtest/gtest.h>

#include "battle/objects/QXBaseWarriorInfo.h"
#include "battle/objects/QXWarriorAccountTerms.h"
#include "tests/battle/RecordFixture.h"
#include "tests/battle/RecordObjects.h"
#include "templates/QXWarriorSkinTemplate.h"
#include "templates/QXWarriorTalentTemplate.h"

namespace {

using namespace recordtest;

class BaseWarriorInfoTest : public RecordFixture {
 protected:
  // gtest builds a new fixture object for each test, so this record starts unset every time; tests
  // that loop over cases build their own local record instead.
  QXBaseWarriorInfo warrior;
};

TEST_F(BaseWarriorInfoTest, SkinNumberWithoutRowFallsBackToTheDefaultSkin) {
  struct Case {
    int warriorId;
    int number;
    int storedNumber;
    int skinId;
    int assets;
  };
  const Case cases[] = {
      {10001, 2, 2, 2, 10011},  // a row of that number
      {10001, 1, 1, 1, 10001},
      {10001, 5, 1, 1, 10001},  // no row: number 1 and its row
      {10002, 2, 1, 3, 10002},  // the fallback row is the warrior's own
      {10003, 1, 1, 0, 0},      // no skin row at all: the default look, no picture
  };
  for (const auto& c : cases) {
    QXBaseWarriorInfo w;
    w.setWarriorID(c.warriorId);
    // The setter may store another number than it was given. For warrior 10001, number 5 is stored
    // as 1 and brings skin id 1 and asset 10001 with it, so number, id and picture stay in step.
    w.setCurrentSkinNumber(c.number);
    EXPECT_EQ(w.currentSkinNumber(), c.storedNumber) << c.warriorId << "/" << c.number;
    EXPECT_EQ(w.currentSkinId(), c.skinId) << c.warriorId << "/" << c.number;
    EXPECT_EQ(w.getAssetsID(), c.assets) << c.warriorId << "/" << c.number;
  }
}

TEST_F(BaseWarriorInfoTest, SkinIdZeroOrBelowIsTheDefaultAndAnUnknownIdHasNoPicture) {
  warrior.setWarriorID(10001);
  // Zero and negative ids take the default path and give picture 10001, whereas a positive id
  // without a row is kept as unknown: 99 yields a null template and asset 0, so a caller has to
  // expect null.
  for (const int id : {0, -3}) {
    warrior.setCurrentSkinId(id);
    EXPECT_EQ(warrior.getAssetsID(), 10001) << id;
  }
  warrior.setCurrentSkinId(2);
  EXPECT_EQ(warrior.getAssetsID(), 10011);
  warrior.setCurrentSkinId(99);
  EXPECT_EQ(warrior.getCurrentSkinTemplate(), nullptr);
  EXPECT_EQ(warrior.getAssetsID(), 0);
}

TEST_F(BaseWarriorInfoTest, TalentRowsInSlotOrderAndTheirEffectSums) {
  struct Case {
    // Slot values are talent ids. A 0 is an empty slot and is skipped, and the remaining rows keep
    // slot order rather than id order, as 16, 24, 18, 13 shows.
    int slots[4];
    std::vector<int> rows;
    int attack, speed, princess, energy, other;
  };
  const Case cases[] = {
      {{0, 15, 0, 18}, {15, 18}, 0, 4, 0, 6, 0},
      {{13, 14, 1, 99}, {13, 14, 1}, 12, 0, 0, 0, 0},  // type 1 feeds no sum, 99 has no row
      {{16, 24, 18, 13}, {16, 24, 18, 13}, 5, 0, 9, 8, 0},
      {{0, 0, 0, 0}, {}, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // A new record for each case is required: the sums freeze at their first read, so a reused one
    // would report the first case's numbers for the rest.
    QXBaseWarriorInfo w;
    w.setTalent1(c.slots[0]);
    w.setTalent2(c.slots[1]);
    w.setTalent3(c.slots[2]);
    w.setTalent4(c.slots[3]);
    std::vector<int> ids;
    for (const auto& row : w.getTalentTemplateList()) ids.push_back(row->id);
    EXPECT_EQ(ids, c.rows);
    // The argument picks the effect kind. In the second case talent 13 gives 5 and talent 14 gives
    // 7, hence 12. Kind 4 is asked for as well, to show that a kind without a sum reads 0.
    EXPECT_EQ(w.getTalentAttackEffect(1), c.attack);
    EXPECT_EQ(w.getTalentAttackEffect(2), c.speed);
    EXPECT_EQ(w.getTalentAttackEffect(7), c.princess);
    EXPECT_EQ(w.getTalentAttackEffect(6), c.energy);
    EXPECT_EQ(w.getTalentAttackEffect(4), c.other);
  }
}

TEST_F(BaseWarriorInfoTest, TalentSumsAreFixedAtTheirFirstUse) {
  warrior.setTalent1(13);
  EXPECT_EQ(warrior.getTalentAttackEffect(1), 5);
  // Talent 14 would raise the sum to 12, but the read before it has already fixed both the sum and
  // the row list. All slots must therefore be set before the first read.
  warrior.setTalent2(14);
  EXPECT_EQ(warrior.getTalentAttackEffect(1), 5);
  EXPECT_EQ(warrior.getTalentTemplateList().size(), 1u);
}

TEST_F(BaseWarriorInfoTest, EquipmentAndSoulSums) {
  // Level 3 of quality 1 is place 3; level 12 of quality 2 is place 2.
  warrior.updateEquip(QXEquipmentInfo::create(equipment(7, 1, 3001, 12, {2001, 0, 2002})));
  // Each stat is growth times place plus a base, added over the pieces: hit points are 3 * 3 + 40
  // = 49 here and 10 * 2 + 100 = 120 for the armour, 169 together. Soul ids 0 and -1 are skipped,
  // while soul 2001 sits in both pieces and counts twice, giving 0.5 + 0.5.
  warrior.updateEquip(QXEquipmentInfo::create(equipment(8, 1, 1001, 3, {2003, 2001, -1, 2005})));
  EXPECT_DOUBLE_EQ(warrior.equipAttack(), 0 + (5 * 3 + 20));
  EXPECT_DOUBLE_EQ(warrior.equipSkill(), 1 * 3 + 2);
  EXPECT_DOUBLE_EQ(warrior.equipDefense(), (1 * 2 + 30) + (2 * 3 + 3));
  EXPECT_EQ(warrior.equipHp(), (10 * 2 + 100) + (3 * 3 + 40));
  EXPECT_EQ(warrior.equipAttackSpeed(), 4 * 3 + 5);
  EXPECT_DOUBLE_EQ(warrior.equipAttackRange(), 0.5 * 3 + 10);
  EXPECT_DOUBLE_EQ(warrior.equipSoulAttak(), 0.5 + 0.5);
  EXPECT_DOUBLE_EQ(warrior.equipSoulSpeed(), 1.25);
  EXPECT_DOUBLE_EQ(warrior.equipSoulAttackRange(), 3);
  EXPECT_DOUBLE_EQ(warrior.equipSoulSkill(), 4);
  EXPECT_DOUBLE_EQ(warrior.getSoulEffectValue(1), 1.0);  // attack souls (type 8)
  EXPECT_DOUBLE_EQ(warrior.getSoulEffectValue(2), 1.25);

  // equipList sorts by slot: the sword (1) before the armour (3); souls follow that order.
  const auto& sorted = warrior.equipList();
  // Stops the test on a wrong size, because the next line indexes the list.
  ASSERT_EQ(sorted.size(), 2u);
  EXPECT_EQ(sorted[0]->userEquipmentId, 8);
  std::vector<int> souls;
  for (const auto& soul : warrior.allSoulList()) souls.push_back(soul->id);
  EXPECT_EQ(souls, (std::vector<int>{2003, 2001, 2005, 2001, 2002}));
}

TEST_F(BaseWarriorInfoTest, UpdateEquipReplacesTheFirstPieceOfTheSameIdAndClearEmpties) {
  // The result tells whether a piece was replaced. The key is the user equipment id, not the
  // equipment id: 7 and 9 share equipment 1001 and are both appended, then the second 7 overwrites
  // the first one in its place at index 0.
  EXPECT_FALSE(warrior.updateEquip(QXEquipmentInfo::create(equipment(7, 1, 1001, 0))));
  EXPECT_FALSE(warrior.updateEquip(QXEquipmentInfo::create(equipment(9, 1, 1001, 0))));
  EXPECT_TRUE(warrior.updateEquip(QXEquipmentInfo::create(equipment(7, 1, 3001, 10))));
  ASSERT_EQ(warrior.sharedEquipList()->size(), 2u);
  EXPECT_EQ((*warrior.sharedEquipList())[0]->equipmentId, 3001);
  warrior.clearEquips();
  EXPECT_TRUE(warrior.sharedEquipList()->empty());
  warrior.clearEquips();
  EXPECT_TRUE(warrior.sharedEquipList()->empty());
  EXPECT_EQ(warrior.equipHp(), 0);
}

TEST_F(BaseWarriorInfoTest, DisplayedValuesPassTheirArgumentObjectsKeyForKey) {
  // Fractions are deliberate: 7.9 has to arrive as 7 in tree_skill and 12.7 as 12 in
  // equip_skill_intensity, which shows that these terms are cut before they are passed.
  struct Terms final : QXWarriorAccountTerms {
    double truthTreeProperty(std::int32_t kind) const override { return kind == 2 ? 7.9 : 0; }
    std::int32_t appellationSkill() const override { return 4; }
    QXLootAdd lootAdd() const override { return {0, 0, 12.7, 0, 0}; }
  };
  QXWarriorAccountTerms::install(std::make_shared<Terms>());
  warrior.setWarriorID(10001);
  warrior.setLvl(5);
  warrior.setHpGrowthValue(11);
  warrior.setDefenseGrowthValue(8);
  warrior.setSkillGrowthValue(9);
  warrior.updateEquip(QXEquipmentInfo::create(equipment(7, 1, 1001, 3, {2005})));
  results["warrior_hit_point_vaule_total"] = 345.9;
  // A negative result separates cutting from flooring: -7.6 must be shown as -7, not -8.
  results["warrior_skill_value_add"] = -7.6;

  EXPECT_EQ(warrior.appHp(), 345);
  EXPECT_EQ(warrior.appBaseSkill(), -7);
  // The comparison covers the whole argument set, so a missing, extra or differently spelled key
  // fails. The 49 is the level 3 sword, 3 * 3 + 40. The total and add formulas receive the same
  // arguments.
  const Args hp{{"equipment_hit_point_value", 49},
                {"warrior_hit_point_vaule", 300},
                {"warrior_lv", 5},
                {"warrior_hit_point_potential", 11},
                {"soul_hit_point_effect", 0}};
  EXPECT_EQ(lastCallOf("warrior_hit_point_vaule_total"), hp);
  warrior.appBaseHp();
  EXPECT_EQ(lastCallOf("warrior_hit_point_vaule_add"), hp);
  warrior.appDefense();
  warrior.appBaseDefense();
  const Args defence{{"equipment_defence_value", 9},
                     {"warrior_defence_vaule", 15},
                     {"warrior_lv", 5},
                     {"warrior_defence_potential", 8},
                     {"soul_defence_effect", 0}};
  EXPECT_EQ(lastCallOf("warrior_defence_value_total"), defence);
  EXPECT_EQ(lastCallOf("warrior_defence_value_add"), defence);
  warrior.appSkill();
  const Args skill{{"equip_skill_intensity", 12},  // the loot sum, cut
                   {"equipment_skill_value", 5},
                   {"appellation_skill", 4},
                   {"soul_skill_effect", 4},
                   {"tree_skill", 7},
                   {"tower_effect", 0},
                   {"fix_value", 3.33},
                   {"base_attack_speed", 1.5},
                   {"range_factor", 1},
                   {"soul_warrior_skill_effect", 4},
                   {"warrior_skill_value", 20},
                   {"warrior_lv", 5},
                   {"warrior_skill_potential", 9}};
  EXPECT_EQ(lastCallOf("warrior_skill_value_total"), skill);
  // No read of appBaseSkill comes just before this; the call compared is the one recorded when the
  // value was read earlier in the test.
  EXPECT_EQ(lastCallOf("warrior_skill_value_add"), skill);
}

TEST_F(BaseWarriorInfoTest, FixValueZeroOrHundredOrNoSkillRowPassesTheDefault) {
  fill(registry().warriorLoader,
       "warrior_id\tskill_id\n1\t501\n2\t502\n3\t503\n4\t0\n");
  // Warrior 1 has a usable fix value, 3.33, which is passed on. The other three fall back to 1.07,
  // warrior 4 because its skill id 0 has no row.
  const std::pair<int, double> cases[] = {{1, 3.33}, {2, 1.07}, {3, 1.07}, {4, 1.07}};
  for (const auto& [id, fix] : cases) {
    QXBaseWarriorInfo w;
    w.setWarriorID(id);
    w.appSkill();
    EXPECT_DOUBLE_EQ(lastCallOf("warrior_skill_value_total").at("fix_value"), fix) << id;
  }
}

TEST_F(BaseWarriorInfoTest, GrowthValuesAtLevelOneAreTheRowValues) {
  warrior.setWarriorID(10001);
  warrior.setLvl(1);
  // Growth of 50 must not show at level 1, where no level has been gained yet. At level 3 two
  // levels count: 300 + 2 * 50 = 400.
  warrior.setHpGrowthValue(50);
  warrior.setDefenseGrowthValue(50);
  warrior.setSkillGrowthValue(50);
  EXPECT_EQ(warrior.growthHP(), 300);
  EXPECT_EQ(warrior.growthDefense(), 15);
  EXPECT_EQ(warrior.growthSkill(), 20);
  warrior.setLvl(3);
  EXPECT_EQ(warrior.growthHP(), 400);
}

TEST_F(BaseWarriorInfoTest, AValueIsRecomputedOnlyWhenOneOfItsArgumentsChanged) {
  warrior.setWarriorID(10001);
  warrior.setLvl(2);
  for (int read = 0; read < 5; ++read) warrior.appHp();
  EXPECT_EQ(callsOf("warrior_hit_point_vaule_total").size(), 1u);
  warrior.setCacheAttackRate(3);  // an input of no hit-point argument
  warrior.appHp();
  EXPECT_EQ(callsOf("warrior_hit_point_vaule_total").size(), 1u);
  warrior.setLvl(3);
  warrior.appHp();
  EXPECT_EQ(callsOf("warrior_hit_point_vaule_total").size(), 2u);
  // An equipment piece updated in place reaches the record too.
  auto piece = QXEquipmentInfo::create(equipment(7, 1, 1001, 0));
  warrior.updateEquip(piece);
  warrior.appHp();
  // No setter of the warrior runs between the two reads, so the change can be noticed only by
  // looking at the equipment again when the value is read. The expected 120 is 10 * 2 + 100 for
  // the level 12 armour.
  piece->update(equipment(7, 1, 3001, 12));
  EXPECT_EQ(warrior.appHp(), 100);
  EXPECT_EQ(lastCallOf("warrior_hit_point_vaule_total").at("equipment_hit_point_value"), 120);
}

TEST_F(BaseWarriorInfoTest, AFailingFormulaIsAnErrorNamingIt) {
  // Replaces the runner with one that throws, to check that the error keeps its type and text and
  // gains the formula name in brackets, so a failure can be traced to its formula.
  QXRecordFormula::setRunner([](std::string_view, std::span<const formula::Arg>) -> double {
    throw FormulaError("attempt to perform arithmetic on a nil value");
  });
  warrior.setWarriorID(10001);
  try {
    warrior.appDefense();
    FAIL() << "no error";
  } catch (const FormulaError& e) {
    EXPECT_EQ(std::string(e.what()), "[warrior_defence_value_total] attempt to perform arithmetic on a nil value");
  }
  // Without a runner and without a module the module's own "notFind" text comes, named.
  QXRecordFormula::setRunner({});
  EXPECT_THROW(
      {
        try {
          warrior.appSkill();
        } catch (const FormulaError& e) {
          EXPECT_TRUE(std::string(e.what()).starts_with("[warrior_skill_value_total] ")) << e.what();
          // EXPECT_THROW sees an exception only if it leaves the block, so the text is checked
          // first and the error is then thrown on.
          throw;
        }
      },
      FormulaError);
}

}  // namespace

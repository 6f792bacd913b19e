// Warrior skill, princess skill, buff and talent rows.
#include <gtest/gtest.h>

#include <string>

#include "templates/RegistryLookup.h"
#include "tests/templates/BattleTablesFixture.h"

namespace {

// The tables are loaded anew for each test, so a test may rely on the fixture rows being
// unchanged.
class SkillTables : public battletables::BattleTablesFixture {
 protected:
  SkillTables() {
    loadFixtures({"warrior_skill_info.txt", "princess_skill_info.txt", "buff_info.txt", "warrior_talent_info.txt",
                  "warrior_talent_index_info.txt"});
  }
  static std::shared_ptr<QXWarriorSkillTemplate> warriorSkill(int id) {
    return tables::lookup(&QXTemplateDataManager::warriorSkillLoader, id);
  }
  static std::shared_ptr<QXPrincessSkillTemplate> princessSkill(int id) {
    return tables::lookup(&QXTemplateDataManager::princessSkillLoader, id);
  }
};

// A lower-case placeholder takes its column's value. The same name in another letter case becomes
// a bare "v", whatever the value is.
TEST_F(SkillTables, WarriorSkillDescriptionTakesItsValues) {
  EXPECT_EQ(warriorSkill(1)->description, "造成200点伤害");
  EXPECT_EQ(warriorSkill(2)->description, "181.03范围内攻击提高90，v，v");
  EXPECT_EQ(warriorSkill(3)->description, std::nullopt);  // no cell: stays none

  struct Case {
    const char* description;
    const char* values;  // value_a to value_e cells
    const char* filled;
  };
  // Each row fixes one rule. Repeated placeholders are all filled (7 twice gives 77), and a
  // negative value keeps its sign after a minus in the text, hence "--1.5%". value_f and a bare
  // value_ are no placeholders and stay. 0.29 reads 0.28 because 0.29 x 100 falls just below 29 in
  // binary and is cut to 28; the 0.29 typed in the text is untouched.
  const Case cases[] = {
      {"value_a/value_b/value_c/value_d/value_e", "1\t2\t3\t4\t5", "1/2/3/4/5"},
      {"value_avalue_a", "7\t0\t0\t0\t0", "77"},
      {"VALUE_a Value_E vALUE_c", "7\t0\t0\t0\t0", "v v v"},
      {"0.29 读作 value_a", "0.29\t0\t0\t0\t0", "0.29 读作 0.28"},
      {"-value_b%", "0\t-1.5\t0\t0\t0", "--1.5%"},
      {"value_f value_", "1\t1\t1\t1\t1", "value_f value_"},
      {"", "1\t1\t1\t1\t1", ""},
  };
  for (const Case& c : cases) {
    // The values string brings its own tabs and so fills the last five columns. Each round builds
    // a separate loader, which is why key 9 can be used every time.
    QXTextLoader<QXWarriorSkillTemplate> rows(
        tables::TableBytes{
            std::string("warrior_skill_id\tdescription\tvalue_a\tvalue_b\tvalue_c\tvalue_d\tvalue_e\n9\t") +
            c.description + "\t" + c.values + "\n"},
        nullptr);
    EXPECT_EQ(rows.getValue(9)->description, c.filled) << c.description;
  }
}

TEST_F(SkillTables, WarriorSkillNumbersAreHundredths) {
  const auto skill = warriorSkill(2);
  EXPECT_EQ(skill->type, 9);
  EXPECT_DOUBLE_EQ(skill->value_a, 181.03);
  EXPECT_DOUBLE_EQ(skill->value_c, 5000);
  // 12.125 x 100 is 1212.5; the half is cut, not rounded, and 1212 reads back as 12.12.
  EXPECT_DOUBLE_EQ(skill->fix_value, 12.12);  // 12.125
  EXPECT_DOUBLE_EQ(skill->quality, 2);
  EXPECT_EQ(skill->effect_value, "value_b");
  // A short row's hundredths columns read 0, its plain reals would read NaN.
  EXPECT_DOUBLE_EQ(warriorSkill(3)->value_a, 0);
  EXPECT_EQ(warriorSkill(3)->type, 0);
}

// The princess columns follow the same cutting rule as the warrior ones, but cool_down,
// skill_probability, type and assets_id read back as whole numbers.
TEST_F(SkillTables, PrincessSkillNumbersAreHundredths) {
  const auto active = princessSkill(1);
  EXPECT_TRUE(active->isActiveSkill());
  EXPECT_EQ(active->cool_down, 180000);
  EXPECT_DOUBLE_EQ(active->fix_value, 6.25);
  EXPECT_DOUBLE_EQ(active->value_a, 6.25);
  EXPECT_EQ(active->type, 1);
  EXPECT_EQ(active->assets_id, 12001);

  const auto halo = princessSkill(8);
  EXPECT_FALSE(halo->isActiveSkill());  // is_active 2
  EXPECT_EQ(halo->skill_probability, 5);
  EXPECT_DOUBLE_EQ(halo->fix_value, 12.12);  // 12.125
  EXPECT_DOUBLE_EQ(halo->value_a, 0.28);     // 0.29 x 100 is cut to 28
  EXPECT_EQ(halo->type, 10);
  // A "0" in a text column stays the text "0"; it is not turned into none.
  EXPECT_EQ(halo->effect_value, "0");

  QXPrincessSkillTemplate row;
  // The flag is not a truth value: 2, 3 and -1 are non-zero and still mean no active skill.
  for (const int flag : {0, 2, 3, -1}) {
    row.is_active = flag;
    EXPECT_FALSE(row.isActiveSkill()) << flag;
  }
  // A number assigned in code reads back unscaled, just as one loaded from a cell does.
  row.cool_down = 1234;
  EXPECT_EQ(row.cool_down, 1234);
}

// 150000000 in hundredths is 15000000000, about seven times what a signed 32-bit integer can hold,
// so the scaled value needs a wider type. cool_down is checked as well, because a column that
// reads back as an int is scaled too.
TEST_F(SkillTables, AValuePastThirtyTwoBitsOfHundredthsReadsBackWhole) {
  // The petrifying gaze's value_c: a petrified monster of any real HP stays below it.
  QXTextLoader<QXWarriorSkillTemplate> rows(
      tables::TableBytes{"warrior_skill_id\ttype\tvalue_c\tquality\n27\t27\t150000000\t150000000.129\n"}, nullptr);
  EXPECT_EQ(rows.getValue(27)->value_c, 150000000);
  // The third decimal is cut even at this size: .129 becomes .12.
  EXPECT_DOUBLE_EQ(rows.getValue(27)->quality, 150000000.12);
  QXTextLoader<QXPrincessSkillTemplate> princess(
      tables::TableBytes{"id\tcool_down\n1\t150000000\n"}, nullptr);
  EXPECT_EQ(princess.getValue(1)->cool_down, 150000000);
}

TEST_F(SkillTables, IntHundredthsColumnsTakeTheCellCutFirst) {
  QXTextLoader<QXPrincessSkillTemplate> rows(
      tables::TableBytes{"id\ttype\tcool_down\tskill_probability\n1\t7.99\t-2.5\tx\n2\n"}, nullptr);
  // Cutting goes toward zero, so 7.99 gives 7 and -2.5 gives -2, not -3. A cell that is no number
  // reads 0, and so does a cell missing from a short row, as in row 2.
  EXPECT_EQ(rows.getValue(1)->type, 7);
  EXPECT_EQ(rows.getValue(1)->cool_down, -2);
  EXPECT_EQ(rows.getValue(1)->skill_probability, 0);
  EXPECT_EQ(rows.getValue(2)->cool_down, 0);
}

TEST_F(SkillTables, BuffRows) {
  struct Case {
    int id;
    int type;
    int overlapType;
    int overlapMode;
    int settlement;
  };
  // The four rows together cover settlement types 0 to 3 and both values, 1 and 2, of overlap type
  // and overlap mode.
  const Case cases[] = {{1, 1, 1, 1, 0}, {23, 9, 1, 2, 1}, {46, 7, 1, 1, 2}, {45, 7, 2, 1, 3}};
  for (const Case& c : cases) {
    const auto buff = tables::lookup(&QXTemplateDataManager::buffInfoLoader, c.id);
    // ASSERT ends the test here, since the checks below dereference the row.
    ASSERT_NE(buff, nullptr) << c.id;
    EXPECT_EQ(buff->type, c.type) << c.id;
    EXPECT_EQ(buff->overlap_type, c.overlapType) << c.id;
    EXPECT_EQ(buff->overlap_mode, c.overlapMode) << c.id;
    EXPECT_EQ(buff->settlement_type, c.settlement) << c.id;
    EXPECT_EQ(buff->weight, 0) << c.id;
  }
}

TEST_F(SkillTables, TalentTriggerIsAFraction) {
  const auto talent = tables::lookup(&QXTemplateDataManager::talentSkillLoader, 1);
  // The trigger field holds a percentage and getTrigger() divides it by 100, so the 7 set below
  // gives 0.07. value_a of the same row is not scaled.
  EXPECT_DOUBLE_EQ(talent->getTrigger(), 0.25);
  EXPECT_EQ(talent->value_a, 1000);
  // Markup in a cell is kept as it is written.
  EXPECT_EQ(talent->name, "<b>追击</b>");
  QXWarriorTalentTemplate row;
  row.trigger = 7;
  EXPECT_DOUBLE_EQ(row.getTrigger(), 0.07);

  // Talent families live in a table of their own, with ids separate from the talents: id 1 here is
  // a different row from talent 1 above.
  const auto family = tables::lookup(&QXTemplateDataManager::talentSkillIndexLoader, 1);
  EXPECT_EQ(family->suggest_profession, 2);
  EXPECT_EQ(family->description, "追击系天赋");
}

}  // namespace

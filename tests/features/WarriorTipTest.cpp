/*
 * Builds a warrior record from a wire object, asks the tool tip manager for its tip and compares
 * the tip's entries by asset name with the values sent or derived.
 */
#include <gtest/gtest.h>

#include "features/warriors/QXWarriorInfo.h"
#include "tests/battle/RecordFixture.h"
#include "tests/battle/RecordObjects.h"
#include "ui/QXToolTipManager.h"

namespace {

using namespace recordtest;

class WarriorTip : public RecordFixture {};

// The tip reads the player's own warrior record as the warrior feature fills it.
TEST_F(WarriorTip, OwnWarriorRecordFillsTheWarriorTip) {
  // Fixes the result of this formula by name; the tip is later compared with the record's own
  // appAttack().
  results["warrior_attack_value_total"] = 321;
  // The four potentials are all different, so a value put into the wrong row shows up as a
  // mismatch.
  const auto w = QXWarriorInfo::createWarriorInfo(
      Value::object({{"warriorId", Value(10001)}, {"userWarriorId", Value(501)}, {"lvl", Value(2)},
                     {"currentSkin", Value(1)}, {"attackPotential", Value(10)}, {"skillPotential", Value(9)},
                     {"hitPointPotential", Value(8)}, {"defencePotential", Value(7)}}));
  const auto tip = QXToolTipManager::warriorTip(*w, 1);
  ASSERT_TRUE(tip);
  const auto value = [&](std::string_view child) {
    for (const auto& e : tip->entries)
      if (e.assetName == child) return e.value.toText();
    return std::string("<none>");
  };
  EXPECT_EQ(value("txt_0"), "<font color=\"" + w->getTemplate()->qualityColor() + "\">小红帽</font>");
  EXPECT_EQ(value("txt_gv_1"), "10");
  EXPECT_EQ(value("txt_gv_3"), "8");  // hit points before defence
  EXPECT_EQ(value("txt_gv_4"), "7");
  EXPECT_EQ(value("txt_p_1"), std::to_string(w->appAttack()));
  EXPECT_EQ(value("txt_skill_rate"), "25%");
  EXPECT_EQ(value("txt_skill_desc"), "穿心箭：");
  EXPECT_EQ(value("txt_soul_0"), "<font color=\"#ACACAC\">notEquip</font>");
}

}  // namespace

// The monster halos of the princesses reach the monsters of a running fight
// through the scene's formulas: kind 22 as "monster_speed"'s
// princess_halo_speed_down, kind 28 (cut to an integer) as
// "monster_damage_percent"'s monster_armor_percent_effect, the largest
// participant's halo in both.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "templates/QXPrincessSkillTemplate.h"
#include "templates/QXPrincessTemplate.h"
#include "tests/battle/HaloParticipants.h"
#include "tests/battle/SceneWavesFixture.h"

namespace {

using battletest::HaloParticipants;

class MonsterHaloFormulasTest : public battletest::SceneWavesFixture {
 protected:
  MonsterHaloFormulasTest() {
    auto& registry = *QXTemplateDataManager::instance();
    // Princess 3's halo slows monsters (1.5 a point), 4's and 5's weaken their armour (2.5 and 0.5 a point).
    registry.princessLoader = std::make_shared<QXTextLoader<QXPrincessTemplate>>(
        tables::TableBytes{"id\tname\tpassive_skill3_id\n3\tA\t803\n4\tB\t804\n5\tC\t805\n"}, nullptr);
    registry.princessSkillLoader = std::make_shared<QXTextLoader<QXPrincessSkillTemplate>>(
        tables::TableBytes{"id\tis_active\ttype\tvalue_a\n803\t2\t22\t1.5\n804\t2\t28\t2.5\n805\t2\t28\t0.5\n"},
        nullptr);
  }

  // The last value the formula was given for the key, or -1 when never asked.
  double lastArg(const std::string& name, const std::string& key) const {
    for (auto call = calls.rbegin(); call != calls.rend(); ++call)
      if (call->name == name && call->args.contains(key)) return call->args.at(key);
    return -1;
  }

  HaloParticipants participants;
};

TEST_F(MonsterHaloFormulasTest, AWalkingMonsterIsSlowedAndWeakenedByTheLargestHalos) {
  const struct {
    const char* what;
    int aSpeed, aArmour, bArmour;  // halo points
    double speedDown, armourEffect;
  } cases[] = {
      {"no halo points", 0, 0, 0, 0, 0},
      {"one participant's", 2, 3, 0, 3, 7},  // 1.5 x 2; int(2.5 x 3)
      {"the larger armour halo of two", 2, 1, 4, 3, 2},  // max(2.5, 0.5 x 4), cut
  };
  for (const auto& c : cases) {
    participants.clear();
    calls.clear();
    participants.add("a", {HaloParticipants::princess(11, 3, c.aSpeed), HaloParticipants::princess(12, 4, c.aArmour)});
    participants.add("b", {HaloParticipants::princess(21, 5, c.bArmour)});
    params.monsterBornTemplates = {row(1, 101, "13001,", 0, 0, 100)};
    build(0);
    scene->playGame();
    runTo(tick() + 3);
    ASSERT_FALSE(scene->monsterList().empty()) << c.what;
    const auto monster = scene->monsterList().front();
    monster->hurt(nullptr, "a", 10, 0, false);
    EXPECT_DOUBLE_EQ(lastArg("monster_speed", "princess_halo_speed_down"), c.speedDown) << c.what;
    EXPECT_DOUBLE_EQ(lastArg("monster_damage_percent", "monster_armor_percent_effect"), c.armourEffect) << c.what;
    scene->dispose();
    scene.reset();
    loop_.post([] {});
    loop_.runPending();  // the disposed scene's monsters go at the end of an event
  }
}

}  // namespace

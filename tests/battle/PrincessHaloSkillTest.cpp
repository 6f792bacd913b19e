// Princess halos as the scene answers them: one participant's first
// matching princess, and the largest over the fight for the monster halos.
#include <gtest/gtest.h>

#include <memory>

#include "battle/scene/QXScene.h"
#include "enum/PrincessHaloSkillType.h"
#include "tests/battle/HaloParticipants.h"
#include "tests/battle/RecordFixture.h"

namespace {

using H = PrincessHaloSkillType;

class PrincessHaloSkillTest : public recordtest::RecordFixture {
 protected:
  PrincessHaloSkillTest() {
    // Princess n has the halo row 800 + n.
    fill(registry().princessLoader,
         "id\tname\tpassive_skill3_id\n1\t甲\t801\n2\t乙\t802\n3\t丙\t803\n4\t丁\t804\n5\t戊\t805\n");
    fill(registry().princessSkillLoader,
         "id\tis_active\ttype\tvalue_a\n801\t2\t10\t3\n802\t2\t10\t5\n803\t2\t22\t1\n804\t2\t22\t2.5\n"
         "805\t2\t28\t-4\n");
  }

  void participant(const char* user, std::initializer_list<runtime::amf::Value> list) { participants.add(user, list); }
  static runtime::amf::Value princess(int userPrincessId, int princessId, int haloPoint) {
    return battletest::HaloParticipants::princess(userPrincessId, princessId, haloPoint);
  }

  battletest::HaloParticipants participants;
  QXScene scene;
};

TEST_F(PrincessHaloSkillTest, AParticipantsHaloIsItsFirstMatchingPrincessOnly) {
  participant("a", {princess(11, 1, 3), princess(12, 2, 4)});
  participant("b", {princess(21, 2, 0), princess(22, 1, 5)});
  participant("c", {});
  struct Case {
    const char* user;
    int kind;
    double halo;
  } cases[] = {
      {"a", H::PRINCESS_HALO_SKILL_TYPE_WARRIOR_ATTACK_ADD, 9},  // 3 x 3; the second princess adds nothing
      {"b", H::PRINCESS_HALO_SKILL_TYPE_WARRIOR_ATTACK_ADD, 0},  // the first match has 0 points
      {"a", H::PRINCESS_HALO_SKILL_TYPE_WARRIOR_SPEED_ADD, 0},   // no princess of that kind
      {"c", H::PRINCESS_HALO_SKILL_TYPE_WARRIOR_ATTACK_ADD, 0},  // no princesses
      {"x", H::PRINCESS_HALO_SKILL_TYPE_BUFF_EFFECT, 0},         // not a participant
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(scene.getPrincessHaloSkillAdd(c.user, c.kind), c.halo) << c.user;
}

TEST_F(PrincessHaloSkillTest, MonsterHalosAreTheLargestParticipantsNeverASumNorNegative) {
  EXPECT_EQ(scene.getPrincessHaloSkillMonsterSpeedAdd(), 0) << "no participants";
  participant("a", {princess(11, 3, 2)});  // 1 x 2
  participant("b", {princess(21, 4, 2)});  // 2.5 x 2
  participant("c", {princess(31, 5, 3)});  // kind 28: -4 x 3
  EXPECT_DOUBLE_EQ(scene.getPrincessHaloSkillMonsterSpeedAdd(), 5);
  EXPECT_DOUBLE_EQ(scene.getPrincessHaloSkillMonsterDefencePercentEffect(), 0);
  EXPECT_DOUBLE_EQ(scene.getPrincessHaloSkillAdd("c", H::PRINCESS_HALO_SKILL_TYPE_MONSTER_DEFENCE_PERCENT_EFFECT), -12);
}

}  // namespace

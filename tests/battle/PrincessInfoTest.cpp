/*
 * Builds princess objects from hand-made AMF values and checks what they report about levels,
 * points, open slots and skills. The rows come from the shared record fixture. Where a formula is
 * involved, a test puts its answer into results under the formula's name, calls the method, then
 * reads the arguments back with lastCallOf. The last test goes through the manager, which holds a
 * list of princesses for each participant and searches it for halos.
 */
#include <gtest/gtest.h>

#include "battle/module/QXFightPrincessInfoManager.h"
#include "battle/objects/QXPrincessInfo.h"
#include "templates/QXPrincessSkillTemplate.h"
#include "tests/battle/RecordFixture.h"

namespace {

using namespace recordtest;
using runtime::amf::Value;

class PrincessInfoTest : public RecordFixture {
 protected:
  // p1 to p4 are the points of slots 1 to 4; slot 3 reads back as the halo and slot 4 as the
  // talent. The fixed level 15 is also what the formula checks expect as princess_lv.
  static Value object(int princessId, int p1, int p2, int p3, int p4) {
    return Value::object({{"princessId", Value(princessId)}, {"userPrincessId", Value(601)}, {"lvl", Value(15)},
                          {"impression", Value(30)}, {"isReady", Value(true)}, {"skill1Point", Value(p1)},
                          {"skill2Point", Value(p2)}, {"skill3Point", Value(p3)}, {"skill4Point", Value(p4)}});
  }
};

TEST_F(PrincessInfoTest, PlayerAndBattleObjectsFillTheirOwnKeys) {
  const auto own = QXPrincessInfo::createPrincessInfo(object(1, 2, 0, 1, 4));
  EXPECT_EQ(own->princessId(), 1);
  EXPECT_EQ(own->userPrincessId(), 601);
  EXPECT_EQ(own->lvl(), 15);
  EXPECT_EQ(own->impression(), 30);
  EXPECT_EQ(own->haloSkillPoint(), 1);
  EXPECT_EQ(own->talentSkillPoint(), 4);
  EXPECT_FALSE(own->isReady());  // the manager sets it from the ready list
  EXPECT_EQ(own->type, "QXPrincessInfo");

  const auto fighter = QXPrincessInfo::createBattlePrincessInfo(object(1, 2, 0, 1, 4));
  EXPECT_TRUE(fighter->isReady());
  // The input carries 4 talent points, but the battle object leaves them at 0, so its talent slot
  // counts as closed.
  EXPECT_EQ(fighter->talentSkillPoint(), 0);
  EXPECT_FALSE(fighter->talentSkillOpen());
}

TEST_F(PrincessInfoTest, OpenSlotsAndPointsLeft) {
  const auto p = QXPrincessInfo::createPrincessInfo(object(1, 2, 0, 1, 0));
  results["princess_skill_point"] = 15.9;
  // Counts slots with points, not the points: 2, 0, 1, 0 gives 2.
  EXPECT_EQ(p->openSkillLength(), 2);
  EXPECT_TRUE(p->skill1Open());
  EXPECT_FALSE(p->skill2Open());
  EXPECT_TRUE(p->haloSkillOpen());
  // The formula's 15.9 loses its fraction, then the 2 + 0 + 1 spent points come off, leaving 12.
  EXPECT_EQ(p->lastPoints(), 15 - 3);
  EXPECT_EQ(lastCallOf("princess_skill_point"), (Args{{"princess_lv", 15}}));
}

TEST_F(PrincessInfoTest, OnlyAResultOfOneAllowsANewSlot) {
  // The fraction is dropped before the comparison, so 1.7 passes as 1, while 2 is refused although
  // it is larger.
  const std::pair<double, bool> cases[] = {{1, true}, {1.7, true}, {2, false}, {0, false}};
  for (const auto& [result, allowed] : cases) {
    results["princess_skill_add"] = result;
    const auto p = QXPrincessInfo::createPrincessInfo(object(1, 2, 3, 0, 0));
    EXPECT_EQ(p->canAddNewSkill(), allowed) << result;
    EXPECT_EQ(lastCallOf("princess_skill_add"), (Args{{"princess_lv", 15}, {"princess_skill_num", 2}}));
  }
}

TEST_F(PrincessInfoTest, RowsAndSkillsOrNoneWithoutARow) {
  // Skills are found through the princess's row, so they exist even with no points in any slot.
  const auto p = QXPrincessInfo::createPrincessInfo(object(1, 0, 0, 0, 0));
  ASSERT_TRUE(p->activeSkill() && p->haloSkill() && p->talentSkill());
  EXPECT_EQ(p->activeSkill()->id, 701);
  EXPECT_EQ(p->passiveSkill1()->id, 711);
  EXPECT_EQ(p->passiveSkill2()->id, 712);
  EXPECT_EQ(p->haloSkill()->id, 713);
  EXPECT_EQ(p->talentSkill()->id, 714);
  const auto unknown = QXPrincessInfo::createPrincessInfo(object(99, 0, 0, 0, 0));
  EXPECT_EQ(unknown->getTemplate(), nullptr);
  EXPECT_EQ(unknown->activeSkill(), nullptr);
  EXPECT_EQ(unknown->passiveSkill1(), nullptr);
  EXPECT_EQ(unknown->passiveSkill2(), nullptr);
  EXPECT_EQ(unknown->haloSkill(), nullptr);
  EXPECT_EQ(unknown->talentSkill(), nullptr);
}

TEST_F(PrincessInfoTest, HaloOfAParticipantsPrincesses) {
  QXFightPrincessInfoManager manager;
  // Given in descending user princess id, so the order checked below must come from the manager.
  manager.addArray("8", Value::array({Value::object({{"userPrincessId", Value(2)}, {"princessId", Value(2)},
                                                     {"skill3Point", Value(3)}}),
                                      Value::object({{"userPrincessId", Value(1)}, {"princessId", Value(1)},
                                                     {"skill3Point", Value(2)}})}));
  EXPECT_DOUBLE_EQ(manager.getPrincessHaloSkillAdd("8", 10), 1.5 * 2);  // princess 1's halo 713
  // Princess 1 comes first in the list but has another kind, so the search goes on to princess 2:
  // 4 x 3 = 12.
  EXPECT_DOUBLE_EQ(manager.getPrincessHaloSkillAdd("8", 13), 4 * 3);   // princess 2's halo 714
  EXPECT_DOUBLE_EQ(manager.getPrincessHaloSkillAdd("8", 16), 0);
  EXPECT_DOUBLE_EQ(manager.getPrincessHaloSkillAdd("7", 10), 0);
  const auto list = manager.getPrincessInfoList("8");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->userPrincessId(), 1);  // by user princess id
  manager.removeAll();
  EXPECT_TRUE(manager.getPrincessInfoList("8").empty());
}

}  // namespace

// The skill base as an attacker: list attacks through the battle's attack
// routine (combo hits, hurt, then the callback, whatever the hurt did), the
// single attack through the list attack of the skill itself, and the cases
// that attack nobody.
#include <gtest/gtest.h>

#include <vector>

#include "battle/scene/WarriorAttackEffect.h"
#include "battle/skills/QXSkill.h"
#include "tests/battle/SkillFixture.h"

namespace {

using namespace battletest;

// A skill that counts its list attacks, as a derived skill's override sees them.
class CountingSkill final : public QXSkill {
 public:
  using QXSkill::attackSceneObjectList;
  void attackSceneObjectList(const SceneObjectList& objects, double attack, std::int32_t armorIgnore,
                             const OnHit& onHit) override {
    ++lists;
    QXSkill::attackSceneObjectList(objects, attack, armorIgnore, onHit);
  }
  int lists = 0;
};

class SkillBaseTest : public SkillFixture {};

TEST_F(SkillBaseTest, AListAttackHurtsEachLiveObjectAndCallsBackWhateverTheHurtDid) {
  auto skill = std::make_shared<CountingSkill>();
  skill->userID = "u1";
  auto a = monster(10, 10, 50);
  auto dead = monster(20, 10);
  dead->setDead(true);
  auto b = monster(30, 10);
  b->setInvincible(true);
  std::vector<QXSceneObject*> called;
  skill->attackSceneObjectList({a, dead, nullptr, b}, 80, 0, [&](QXSceneObject& o) { called.push_back(&o); });
  EXPECT_EQ(called, (std::vector<QXSceneObject*>{a.get(), b.get()})) << "also the killed and the invincible";
  EXPECT_FALSE(a->activity());
  EXPECT_TRUE(b->isFullHP());
  EXPECT_EQ(WarriorAttackEffect::attackCount(), 2);
  EXPECT_EQ(userDamage["u1"], 50) << "credited to the skill's user";
  EXPECT_EQ(killers, std::vector<std::string>{"none"}) << "a kill by a plain skill counts for no tower";
}

TEST_F(SkillBaseTest, ASingleAttackGoesThroughTheSkillsOwnListAttack) {
  auto skill = std::make_shared<CountingSkill>();
  skill->userID = "u1";
  auto a = monster(10, 10);
  skill->attackSceneObject(*a, 30, 0);
  EXPECT_EQ(skill->lists, 1);
  EXPECT_EQ(a->getMaxHP() - a->getCurrentHP(), 30);

  a->setDead(true);
  skill->attackSceneObject(*a, 30, 0);
  EXPECT_EQ(skill->lists, 1) << "a dead monster: no list attack, no combo hit";
  EXPECT_EQ(WarriorAttackEffect::attackCount(), 1);
}

TEST_F(SkillBaseTest, NothingIsAttackedWithAnEmptyListOrWithoutAUser) {
  auto skill = std::make_shared<CountingSkill>();
  auto a = monster(10, 10);
  skill->attackSceneObjectList({a}, 30, 0);
  EXPECT_TRUE(a->isFullHP()) << "no user id yet";
  skill->userID = "u1";
  skill->attackSceneObjectList({}, 30, 0);
  EXPECT_EQ(WarriorAttackEffect::attackCount(), 0);
}

}  // namespace

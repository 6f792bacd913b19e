// Warrior skills: each type's effect at its cast and at its bullet's arrival
// (buffs with their kind, effect and life on every object, damage taken),
// the type's own draws in order, and a skill whose tower left the battle.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "battle/skills/QXBaseBuff.h"
#include "battle/skills/QXWarriorSkill.h"
#include "enum/WarriorSkillType.h"
#include "battle/scene/WarriorAttackEffect.h"
#include "templates/QXWarriorSkillTemplate.h"
#include "templates/QXWarriorTalentTemplate.h"
#include "tests/battle/SkillFixture.h"

namespace {

using namespace battletest;
using S = WarriorSkillType;

class WarriorSkillTest : public SkillFixture {
 protected:
  WarriorSkillTest() {
    tower = skillTower(record(10001), 0, 100);
    other = skillTower(record(10002), 50, 100);
    m0 = monster(100, 100);
    m1 = monster(130, 100);
    m2 = monster(400, 300);
  }

  // The tower's skill row 30001 becomes one of this type and these values (none scaled).
  std::shared_ptr<QXWarriorSkill> skill(int type, double a, double b, double c, double d, double e) {
    setSkillRow(type, a, b, c, d, e);
    // A tower keeps the skill row it found: a new row needs a new tower in its place.
    std::erase(scene->towerList(), tower);
    scene->removeSceneObject(*tower);
    tower = skillTower(record(10001), 0, 100);
    return std::make_shared<QXWarriorSkill>(*tower, *m0, 9, 300, towerHooks);
  }

  void reset() {
    for (QXSceneObject* object : objects()) {
      object->removeObjectAllBuff();
      object->removeObjectAllDebuff();
    }
    for (auto& m : {m0, m1, m2}) m->addHP(m->getMaxHP());
    draws.clear();
  }
  // Runs the clock until the skill's bullet put something on m0.
  bool landed() {
    for (int i = 0; i < 40; ++i) {
      if (m0->getBuffList() && !m0->getBuffList()->empty()) return true;
      ticks(1);
    }
    return false;
  }
  std::vector<QXSceneObject*> objects() { return {tower.get(), other.get(), m0.get(), m1.get(), m2.get()}; }

  // Every buff (kind:effect:life ms) on each object and the HP each monster lost.
  std::string effects() {
    static const char* names[] = {"t", "t2", "m0", "m1", "m2"};
    std::ostringstream out;
    const auto all = objects();
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (const auto* list = all[i]->getBuffList())
        for (const auto& buff : *list)
          out << names[i] << " " << buff->buffType() << ":" << buff->effectValue << ":" << buff->lastTime() << "; ";
    }
    for (std::size_t i = 2; i < all.size(); ++i) {
      const auto& m = static_cast<QXMonster&>(*all[i]);
      if (!m.isFullHP()) out << names[i] << " -" << m.getMaxHP() - m.getCurrentHP() << "; ";
    }
    return out.str();
  }

  std::shared_ptr<SkillTower> tower, other;
  std::shared_ptr<QXMonster> m0, m1, m2;
};

struct CastCase {
  int type;
  double a, b, c, d, e;
  std::string expected;
  std::vector<std::string> drawn;
};

TEST_F(WarriorSkillTest, CastTypesActAroundTheTower) {
  const CastCase cases[] = {
      // Area damage near the tower (m0 at 100 and m1 at 130 px).
      {S::SKILL_TYPE_JIANRENFENGBAO, 150, 60, 0, 0, 0, "m0 -60; m1 -60; ", {"tower"}},
      {S::SKILL_TYPE_JIANRENFENGBAO, 110, 60, 0, 0, 0, "m0 -60; ", {"tower"}},
      {S::SKILL_TYPE_HUOYANXINXING, 150, 60, 3000, 50, 0, "m0 -60; m1 -60; ", {"tower"}},
      // Slows through the list callback, without damage.
      {S::SKILL_TYPE_CANFEI, 150, 0, 30, 2000, 0, "m0 6:30:2000; m1 6:30:2000; ", {"tower"}},
      {S::SKILL_TYPE_BINSHUANGXINGXING, 150, 0, 30, 2000, 50, "m0 6:30:2000; m1 6:30:2000; ", {"tower"}},
      {S::SKILL_TYPE_CHUOZHIKONGHOU, 150, 40, 3000, 0, 0, "m0 8:40:3000; m1 8:40:3000; ", {}},
      // Buffs on every tower within a, the caster included.
      {S::SKILL_TYPE_GUWU, 100, 20, 5000, 0, 0, "t 2:20:5000; t2 2:20:5000; ", {}},
      {S::SKILL_TYPE_GUWU, 40, 20, 5000, 0, 0, "t 2:20:5000; ", {}},
      {S::SKILL_TYPE_ZHENFEN, 100, 20, 5000, 0, 0, "t 1:20:5000; t2 1:20:5000; ", {}},
      {S::SKILL_TYPE_GUANGMINGZHUFU, 100, 20, 5000, 100, 0, "t 2:20:5000; t2 2:20:5000; m0 11:0:5000; ",
       {"skill petrify"}},
      {S::SKILL_TYPE_GUANGMINGZHUFU, 100, 20, 5000, 0, 0, "t 2:20:5000; t2 2:20:5000; ", {"skill petrify"}},
      {S::SKILL_TYPE_DE_GU_LA_ZHI_LI, 150, 10, 20, 3000, 0,
       "t 1:20:3000; t 16:20:3000; t 2:20:3000; t2 1:20:3000; t2 16:20:3000; t2 2:20:3000; m0 8:10:3000; "
       "m1 8:10:3000; ",
       {}},
      // No effect of their own.
      {S::SKILL_TYPE_SHANDIANLIAN, 150, 60, 0, 0, 0, "", {}},
      {0, 150, 60, 0, 0, 0, "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.type << " a " << c.a);
    reset();
    auto cast = skill(c.type, c.a, c.b, c.c, c.d, c.e);
    cast->active();
    EXPECT_EQ(cast->getType(), c.type);
    EXPECT_EQ(effects(), c.expected);
    EXPECT_EQ(draws, c.drawn);
  }
}

TEST_F(WarriorSkillTest, BulletTypesActWhereTheirBulletArrives) {
  const CastCase cases[] = {
      {S::SKILL_TYPE_DU, 3000, 50, 0, 0, 0, "m0 9:50:3000; ", {}},
      {S::SKILL_TYPE_WUDU, 3000, 50, 2000, 0, 0, "m0 9:50:3000; ", {}},
      // Area damage around the monster hit (m1 is 30 px from m0).
      {S::SKILL_TYPE_HUOQIUSHU, 50, 70, 0, 0, 0, "m0 -70; m1 -70; ", {"tower"}},
      {S::SKILL_TYPE_QULINGSHU, 50, 70, 100, 0, 0, "m0 -70; m1 -70; ", {"tower", "skill dispel"}},
      // 2 monsters hit x 20, at most 30: towers within 100 of m0 get an attack buff of 30.
      {S::SKILL_TYPE_HEI_AN_XUAN_WO, 50, 70, 100, 20, 30, "t 1:30:4000; t2 1:30:4000; m0 -70; m1 -70; ", {"tower"}},
      {S::SKILL_TYPE_HEI_AN_XUAN_WO, 50, 70, 100, 10, 30, "t 1:20:4000; t2 1:20:4000; m0 -70; m1 -70; ", {"tower"}},
      {S::SKILL_TYPE_JUSHI, 2000, 0, 0, 0, 0, "m0 10:0:2000; ", {}},
      {S::SKILL_TYPE_KONGJU, 2000, 0, 0, 0, 0, "m0 12:0:2000; ", {}},
      {S::SKILL_TYPE_MENGJI, 2000, 1000, 0, 0, 0, "m0 10:0:2000; ", {}},
      {S::SKILL_TYPE_MEIHUO, 2000, 5, 300, 0, 0, "m0 17:0:2000; m0 12:0:2000; ", {}},
      {S::SKILL_TYPE_EMENGCANSHEN, 60, 30, 2000, 100, 0, "m0 20:0:2000; m0 19:30:2000; ", {"skill send back"}},
      {S::SKILL_TYPE_EMENGCANSHEN, 60, 30, 2000, 0, 0, "m0 19:30:2000; ", {"skill send back"}},
      {S::SKILL_TYPE_SHIHUANINGSHI, 2000, 100, 1000000, 0, 0, "m0 11:0:2000; ", {}},
      {S::SKILL_TYPE_JIANSUYOUWU, 50, 0, 40, 2000, 0, "m0 6:40:2000; m1 6:40:2000; ", {"tower"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.type);
    reset();
    auto cast = skill(c.type, c.a, c.b, c.c, c.d, c.e);
    cast->active();
    EXPECT_EQ(effects(), "") << "nothing before the bullet arrives";
    ticks(15);  // 100 px at 300 px/s
    EXPECT_EQ(effects(), c.expected);
    // The arrival's own draws, then the critical roll of the bullet's hit of 0 through the skill.
    auto drawn = c.drawn;
    drawn.push_back("tower");
    EXPECT_EQ(draws, drawn);
  }
}

TEST_F(WarriorSkillTest, APetrifiedMonsterBelowValueCIsShatteredByItsMaximumHP) {
  auto cast = skill(S::SKILL_TYPE_SHIHUANINGSHI, 2000, 100, 10000, 0, 0);
  cast->active();
  ticks(15);
  ASSERT_TRUE(m0->isPetrifaction());
  draws.clear();
  auto second = skill(S::SKILL_TYPE_SHIHUANINGSHI, 2000, 100, 10000, 0, 0);
  second->active();
  second->onBulletShootOnMonster(*m0);
  EXPECT_EQ(draws, (std::vector<std::string>{"skill shatter", "tower"}));
  EXPECT_FALSE(m0->activity()) << "8000 HP, petrified: 1.5 times from a skill";

  // m1's 8000 HP are not below 5000: no draw, no hit and no second petrification.
  auto first = skill(S::SKILL_TYPE_SHIHUANINGSHI, 2000, 100, 5000, 0, 0);
  first->active();
  first->onBulletShootOnMonster(*m1);
  draws.clear();
  auto again = skill(S::SKILL_TYPE_SHIHUANINGSHI, 2000, 100, 5000, 0, 0);
  again->active();
  again->onBulletShootOnMonster(*m1);
  EXPECT_TRUE(draws.empty());
  ASSERT_TRUE(m1->getBuffList());
  EXPECT_EQ(m1->getBuffList()->size(), 1u);
  EXPECT_TRUE(m1->isFullHP());
}

TEST_F(WarriorSkillTest, TheSlowOfTheFrostIsStrongerTheLowerTheMonstersHP) {
  tower->attackSceneObject(*m1, 4000, 0);
  ASSERT_EQ(m1->getCurrentHP(), 4000);
  skill(S::SKILL_TYPE_BINSHUANGXINGXING, 150, 0, 30, 2000, 50)->active();
  ASSERT_TRUE(m1->getBuffList());
  EXPECT_EQ(m1->getBuffList()->front()->effectValue, 37) << "int(30 x (1 + 50 x 0.5 / 100))";
  EXPECT_EQ(m0->getBuffList()->front()->effectValue, 30);
}

TEST_F(WarriorSkillTest, ThePoisonOfTheSkillHurtsThenStuns) {
  auto cast = skill(S::SKILL_TYPE_WUDU, 1100, 50, 2000, 0, 0);
  cast->active();
  ASSERT_TRUE(landed());
  ticks(26);
  EXPECT_EQ(m0->getMaxHP() - m0->getCurrentHP(), 2 * 25) << "int(50 x 500 / 1000) every 13 ticks";
  ticks(2);
  EXPECT_EQ(effects(), "m0 10:0:2000; m0 -50; ") << "the poison ended on a live monster: stunned";
}

// The debuff a skill lands stuns on at its end: the poison of 18 with debuff
// 28 for value_c, the stun of 26 with debuff 43 for value_b. The stun is the
// debuff's own: it comes as well when nothing holds the skill any more (what
// keeps a skill alive, a bullet in flight or a release deferred to the end of
// the frame, must not steer the battle).
TEST_F(WarriorSkillTest, AFollowUpDebuffComesWhenTheFirstEndsHeldOrNot) {
  const struct {
    int type;
    double a, b, c;
    int firstTicks;  // ceil(a x 25 / 1000)
    std::string first, then;
    bool poisonHoldsSkill;  // a poison deals its damage through the skill
  } cases[] = {
      {S::SKILL_TYPE_WUDU, 1100, 50, 2000, 28, "m0 9:50:1100; ", "m0 10:0:2000; m0 -50; ", true},
      {S::SKILL_TYPE_MENGJI, 1000, 2000, 0, 25, "m0 10:0:1000; ", "m0 18:0:2000; ", false},
  };
  for (const auto& c : cases) {
    for (const bool held : {true, false}) {
      reset();
      auto cast = skill(c.type, c.a, c.b, c.c, 0, 0);
      cast->active();
      ASSERT_TRUE(landed()) << c.type;
      EXPECT_EQ(effects(), c.first) << c.type;
      if (!held) {
        const std::weak_ptr<QXWarriorSkill> gone = cast;
        cast.reset();
        ASSERT_EQ(gone.expired(), !c.poisonHoldsSkill) << c.type;
      }
      ticks(c.firstTicks);
      EXPECT_EQ(effects(), c.then) << c.type << (held ? " held" : " dropped") << ": the follow-up on a live monster";
    }
  }
}

TEST_F(WarriorSkillTest, ASoldTowersSkillFiresNothingAndItsPoisonDealsNothing) {
  skill(S::SKILL_TYPE_DU, 3000, 50, 0, 0, 0)->active();
  ASSERT_TRUE(landed());
  tower->setActivity(false);  // sold: off the battle, still readable
  ticks(40);
  EXPECT_EQ(effects(), "m0 9:50:3000; ") << "the poison ticks on, dealing nothing";
  auto late = std::make_shared<QXWarriorSkill>(*tower, *m0, 9, 300, towerHooks);
  late->active();
  EXPECT_EQ(late->getType(), 0) << "not activated";
  EXPECT_EQ(effects(), "m0 9:50:3000; ");
}

TEST_F(WarriorSkillTest, DamageBulletsHitWithTheirTypesDamageThroughTheSkill) {
  struct Damage {
    int type;
    double a, b;
    double lost;
  } cases[] = {
      {S::SKILL_TYPE_XULIJIAN, 10, 3, 30},       // 100 px / 10 x 3
      {S::SKILL_TYPE_FENLIYIJI, 45.5, 0, 45},    // int(a)
      {S::SKILL_TYPE_JIANBURONGFA, 40, 30, 40},  // int(a), ignoring int(b) armour
      {S::SKILL_TYPE_HUNDUNYIJI, 20, 50, 20},    // no earlier skill hit of this tower
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.type);
    reset();
    const auto combo = WarriorAttackEffect::attackCount();
    skill(c.type, c.a, c.b, 0, 0, 0)->active();
    ticks(15);
    EXPECT_EQ(m0->getMaxHP() - m0->getCurrentHP(), c.lost);
    EXPECT_EQ(WarriorAttackEffect::attackCount(), combo + 1) << "one combo hit";
    EXPECT_EQ(draws, std::vector<std::string>{"tower"}) << "one critical roll";
    EXPECT_EQ(tower->getDamageStatisticsValue(), c.lost) << "the skill's damage is its tower's";
  }
  // The chaos strike grows by b percent for each earlier skill hit of the same tower on the monster.
  reset();
  auto first = skill(S::SKILL_TYPE_HUNDUNYIJI, 20, 50, 0, 0, 0);
  first->active();
  first->active();
  ticks(15);
  EXPECT_EQ(m0->getMaxHP() - m0->getCurrentHP(), 20 + 30);
}

TEST_F(WarriorSkillTest, ASkillHandsItsHitsToTheTowersTalents) {
  QXTemplateDataManager::instance()->talentSkillLoader = std::make_shared<QXTextLoader<QXWarriorTalentTemplate>>(
      tables::TableBytes{"id\ttype\ttrigger\tvalue_a\tvalue_b\tvalue_c\tvalue_d\n"
                         "1\t1\t100\t1000\t3\t30\t0\n"},
      [] {}, true, [](const std::string& error) { ADD_FAILURE() << error; });
  skill(S::SKILL_TYPE_JIANRENFENGBAO, 150, 60, 0, 0, 0);  // the tower's skill row
  std::erase(scene->towerList(), tower);
  scene->removeSceneObject(*tower);
  tower = skillTower(QXBattleWarriorInfo::createBattleWarriorInfo(
                         Value::object({{"warriorId", Value(10001)}, {"userWarriorId", Value(1)}, {"lvl", Value(1)},
                                        {"talent1", Value(1)}}),
                         Value::array({})),
                     0, 100);
  ASSERT_EQ(tower->warriorTalentList().size(), 1u);
  reset();
  std::make_shared<QXWarriorSkill>(*tower, *m0, 9, 300, towerHooks)->active();
  EXPECT_EQ(effects(), "m0 21:1:1000; m0 -60; m1 -60; ") << "two monsters hit: the share value_b of 60";
  EXPECT_EQ(draws, (std::vector<std::string>{"tower", "talent"})) << "the critical roll, then the talent's";
}

}  // namespace

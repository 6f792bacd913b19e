// Warrior summons: the fire circle's ring band and its one-at-a-time flag,
// the barricade's cool-down and cell flag, the chained knives' hops and final
// explosion, the horse's add-ons, life and slow, and the per-battle values
// of two battles in a row.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "battle/skills/QXWarriorTalent.h"
#include "battle/skills/summons/QXBarricade.h"
#include "battle/skills/summons/QXBaseSoulEntity.h"
#include "battle/skills/summons/QXFireCircle.h"
#include "battle/skills/summons/QXHorse.h"
#include "enum/WarriorSkillType.h"
#include "enum/WarriorTalentType.h"
#include "templates/QXWarriorTalentTemplate.h"
#include "tests/battle/SummonsFixture.h"

namespace {

using namespace battletest;
using S = WarriorSkillType;

class WarriorSummonsTest : public SummonsFixture {
 protected:
  // A new tower at (x, y) on cell 3_3 whose skill is one of this type; its cast at the target.
  void cast(int type, double a, double b, double c, double d, double e, QXMonster& target, double x = 0,
            double y = 100) {
    setSkillRow(type, a, b, c, d, e);
    if (caster) {  // a tower keeps the skill row it found
      std::erase(scene->towerList(), caster);
      scene->removeSceneObject(*caster);
    }
    caster = skillTower(record(10001), x, y);
    caster->setCurrentGrid(cell(3, 3));
    castAgain(target);
  }
  // The same tower casts again (with the same values).
  void castAgain(QXMonster& target) { std::make_shared<QXWarriorSkill>(*caster, target, 9, 300, towerHooks)->active(); }
  std::shared_ptr<QXFireCircle> circle(QXAttacker& by, std::int32_t attack = 7) {
    auto c = QXFireCircle::createCreateFireCircle("u1", "bullet_9");
    if (!c) return c;
    c->setBeginGrid(cell(3, 3));
    c->setRange(50);
    c->setAttack(attack);
    c->setLastTime(0);
    c->setAttacker(std::shared_ptr<QXAttacker>(std::shared_ptr<void>(), &by));
    c->endCreate();
    return c;
  }
  void runUntilQuiet(int n = 40) { ticks(n); }

  std::shared_ptr<SkillTower> caster;
};

TEST_F(WarriorSummonsTest, TheFireCircleHitsOncePerCrossingOfItsBandFrom40To50Pixels) {
  auto by = tower();
  const auto at = centre(3, 3);
  auto m39 = monsterAt(at, 39), m45 = monsterAt(at, 45), m51 = monsterAt(at, 51), m40 = monsterAt(at, -40);
  auto c = circle(*by);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->getGravityPoint(true), at);
  ticks(4);  // the creation clip, then a settlement every tick
  EXPECT_EQ(lost(*m45), 7) << "hit once however long it stays";
  EXPECT_EQ(lost(*m40), 7) << "the band's inner edge is in it";
  EXPECT_EQ(lost(*m39), 0);
  EXPECT_EQ(lost(*m51), 0);
  moveTo(*m45, {at.x + 30, at.y});
  ticks(1);
  moveTo(*m45, {at.x + 45, at.y});
  moveTo(*m39, {at.x + 50, at.y});
  ticks(3);
  EXPECT_EQ(lost(*m45), 14) << "back in the band: hit again";
  EXPECT_EQ(lost(*m39), 7);
  EXPECT_EQ(lost(*m51), 0);
}

TEST_F(WarriorSummonsTest, OneFireCircleAtATimeAndEachBattleStartsWithoutOne) {
  auto by = tower();
  auto first = circle(*by);
  ASSERT_TRUE(first);
  EXPECT_FALSE(circle(*by)) << "refused while one burns";
  first->dispose();
  auto second = circle(*by);
  ASSERT_TRUE(second);

  // The battle ends with the circle burning; the next battle in the process starts fresh.
  battle_->barricadeTick = 300;
  battle_->catnipTick = 300;
  battle_->monsterMoveToCenter = true;
  BattleContext::close();
  scene->dispose();
  scene = QXScene::create(std::make_shared<QXRandomSeed>(12345));
  initScene();
  battle_ = BattleContext::find();
  ASSERT_TRUE(battle_);
  EXPECT_FALSE(battle_->fireCircle);
  EXPECT_EQ(battle_->barricadeTick, QXBarricade::RESET_TICK);
  EXPECT_EQ(battle_->catnipTick, -10000);
  EXPECT_FALSE(battle_->monsterMoveToCenter);
  EXPECT_TRUE(battle_->summons.empty());
  EXPECT_TRUE(circle(*by)) << "the old circle does not block the new battle";
}

TEST_F(WarriorSummonsTest, Skill22LightsACircleOnTheTowersCellWithItsShareOfTheDamage) {
  const auto at = centre(3, 3);
  auto target = monsterAt(at, 45);
  // Area damage of 60 within 10 px (nobody), then a circle of int(int(60) x 50 / 100) = 30.
  cast(S::SKILL_TYPE_HUOYANXINXING, 10, 60, 3000, 50, 0, *target, at.x, at.y);
  ASSERT_TRUE(battle_->fireCircle);
  ticks(4);
  EXPECT_EQ(lost(*target), 30);
  castAgain(*target);
  ticks(4);
  EXPECT_EQ(lost(*target), 30) << "no second circle";
  ticks(80);
  EXPECT_FALSE(battle_->fireCircle) << "its life of 3000 ms is over";
}

TEST_F(WarriorSummonsTest, TheBarricadeCoolDownIsSharedAndRestartsWithTheClock) {
  struct Case {
    int now;
    double coolDown;
    bool passes;
    int tickAfter;
  };
  const Case cases[] = {
      {0, 7000, true, 0},      // the first of the battle always passes
      {100, 7000, false, 0},   // 4000 ms later: inside
      {175, 7000, true, 175},  // 7000 ms later: passes
      {5, 7000, true, 5},      // the clock restarted: set back, then passes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.now);
    EXPECT_EQ(QXBarricade::passCoolDown(c.now, c.coolDown), c.passes);
    EXPECT_EQ(battle_->barricadeTick, c.tickAfter);
  }
}

TEST_F(WarriorSummonsTest, ABarricadeBlocksItsCellUntilItsLifeEndsAndACellTakesOnlyOne) {
  auto road = cell(5, 2);
  auto make = [&](int life) {
    auto b = std::make_shared<QXBarricade>("u1", "bullet_9");
    b->setBeginGrid(road);
    b->setLastTime(life);
    b->endCreate();
    return b;
  };
  auto first = make(400);
  EXPECT_FALSE(road->barricade) << "the flag comes after the creation clip";
  ticks(3);
  EXPECT_TRUE(road->barricade);
  EXPECT_TRUE(first->isBlocking());
  auto second = make(4000);
  EXPECT_EQ(second->parent(), nullptr) << "a blocked cell takes no second barricade";
  EXPECT_EQ(battle_->summons.size(), 1u);
  ticks(10);
  EXPECT_FALSE(road->barricade) << "cleared after 400 ms";
  EXPECT_TRUE(first->isDisposed());
  EXPECT_FALSE(second->isBlocking());
}

TEST_F(WarriorSummonsTest, Talent4PutsABarricadeOnTheMonstersNextRoadCellOncePerCoolDown) {
  const auto& road = scene->battleSceneData().monsterRoadPathMap.at(101);
  row->speed = 20;
  auto walker = scene->createMonster(500, road, row, 0, 0, nullptr);
  scene->addMonster(walker);
  ticks(1);
  const QXGrid* next = walker->getNextGrid();
  ASSERT_TRUE(next);
  auto t = skillTower(record(10002), 0, 100);
  auto row4 = std::make_shared<QXWarriorTalentTemplate>();
  row4->type = WarriorTalentType::WARRIOR_TALENT_TYPE_ZHANG_BI;
  row4->assets_id = 4;
  row4->trigger = 100;
  row4->value_a = 60;
  row4->value_b = 600;
  row4->value_c = 7000;
  auto talent = std::make_shared<QXWarriorTalent>(row4, *t);
  draws.clear();
  talent->activeAttackTalent(walker.get(), 10, nullptr);
  ASSERT_EQ(battle_->summons.size(), 1u);
  auto barricade = std::dynamic_pointer_cast<QXBarricade>(battle_->summons.front());
  ASSERT_TRUE(barricade);
  EXPECT_EQ(barricade->getBeginGrid().get(), scene->battleMapData()->getGridAt(next->rowIndex, next->colIndex).get());
  EXPECT_EQ(barricade->getLastTime(), 600) << "one target: value_b";
  talent->activeAttackTalent(walker.get(), 10, nullptr);
  EXPECT_EQ(battle_->summons.size(), 1u) << "inside the cool-down";
  EXPECT_EQ(draws, (std::vector<std::string>{"talent", "talent"})) << "the roll is drawn all the same";

  // While the barricade stands, the monster walking to its cell stands still; then it walks on.
  ticks(3);
  ASSERT_TRUE(barricade->isBlocking());
  const auto stood = walker->getGravityPoint(true);
  ticks(10);
  EXPECT_EQ(walker->getGravityPoint(true), stood);
  ticks(6);
  EXPECT_FALSE(barricade->getBeginGrid()->barricade) << "600 ms: 15 ticks";
  ticks(5);
  EXPECT_NE(walker->getGravityPoint(true), stood);
}

TEST_F(WarriorSummonsTest, ChainedKnivesHopToTheNearestUntargetedMonsterAndMayEndInAnExplosion) {
  struct Case {
    double knives;
    double explodeRange, explodeAttack;
    bool lone;
    std::int32_t hpOfM0;
    std::string expected;
    std::size_t criticalRolls;  // one per hit that goes through the skill
  };
  // m0 at 100, m1 30 px to its right, m2 far away; hop range 50, 10 a knife.
  const Case cases[] = {
      {3, 40, 5, false, 8000, "m0 -10; m1 -10; ", 2},  // m1, then m0; no third target: no explosion
      {2, 40, 5, false, 8000, "m0 -15; m1 -15; ", 3},  // m1, m0, then the explosion around m0 before its knife
      {0, 40, 5, false, 8000, "m0 -5; m1 -15; ", 2},   // one knife anyway, at m1, then the explosion
      {1, 40, 0, false, 8000, "m1 -10; ", 1},          // no explosion attack: none
      {3, 40, 5, true, 8000, "m2 -10; ", 1},           // alone: the first knife flies at it; no other: the end
      {2, 40, 5, false, 5, "m0 dead; m1 -15; ", 2},    // the explosion kills m0: its knife hits nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.knives << " knives" << (c.lone ? " alone" : "") << " m0 " << c.hpOfM0);
    auto m0 = monster(100, 100, c.hpOfM0), m1 = monster(130, 100), m2 = monster(400, 300);
    draws.clear();
    cast(S::SKILL_TYPE_LIANHUANFEISHAN, 50, 10, c.knives, c.explodeRange, c.explodeAttack, c.lone ? *m2 : *m0);
    runUntilQuiet();
    std::ostringstream out;
    const std::pair<const char*, QXMonster*> named[] = {{"m0", m0.get()}, {"m1", m1.get()}, {"m2", m2.get()}};
    for (const auto& [name, m] : named) {
      if (m->dead()) out << name << " dead; ";
      else if (!m->isFullHP()) out << name << " -" << lost(*m) << "; ";
    }
    EXPECT_EQ(out.str(), c.expected);
    EXPECT_EQ(std::count(draws.begin(), draws.end(), "tower"), static_cast<long>(c.criticalRolls));
    for (const auto& m : {m0, m1, m2}) {
      std::erase(scene->monsterList(), m);
      scene->removeSceneObject(*m);
    }
  }
}

TEST_F(WarriorSummonsTest, Talent11ThrowsKnivesOfItsOwnDamageThroughTheTalent) {
  auto m0 = monster(100, 100), m1 = monster(130, 100), m2 = monster(150, 100);
  auto t = skillTower(record(10002), 0, 100);
  auto row11 = std::make_shared<QXWarriorTalentTemplate>();
  row11->type = WarriorTalentType::WARRIOR_TALENT_TYPE_ZHE_SHE;
  row11->assets_id = 11;
  row11->trigger = 100;
  row11->value_a = 50;  // hop range
  row11->value_b = 12;  // a knife
  row11->value_c = 1;   // knives for one target
  row11->value_d = 3;   // knives for several
  auto talent = std::make_shared<QXWarriorTalent>(row11, *t);
  draws.clear();
  talent->activeAttackTalent(m0.get(), 500, nullptr);
  runUntilQuiet();
  EXPECT_EQ(lost(*m0), 0);
  EXPECT_EQ(lost(*m1), 12) << "b itself, whatever the hit; one knife for one target";
  EXPECT_EQ(draws, (std::vector<std::string>{"talent"})) << "the talent's hits draw no critical roll";
  EXPECT_TRUE(t->hits.empty()) << "not the tower's own hits";

  const QXSkill::SceneObjectList several{m0, m1};
  talent->activeAttackTalent(m0.get(), 500, &several);
  runUntilQuiet();
  EXPECT_EQ(lost(*m1) + lost(*m0) + lost(*m2), 12 + 36) << "three knives for several targets";
}

TEST_F(WarriorSummonsTest, TheHorseSumsItsAddOnsSlowsWhatItHitsAndLivesFromItsLastAddOn) {
  auto m0 = monster(100, 100), m1 = monster(130, 100), far = monster(400, 300);
  // Range 150, 20 an add-on, 1000 ms, slow 30.
  cast(S::SKILL_TYPE_MA_LA_SONG, 150, 20, 1000, 30, 0, *m0);
  auto horse = std::dynamic_pointer_cast<QXHorse>(caster->getSummons());
  ASSERT_TRUE(horse);
  EXPECT_EQ(lost(*m0), 20) << "the first settlement in the cast's tick";
  EXPECT_EQ(lost(*m1), 20);
  EXPECT_EQ(lost(*far), 0);
  EXPECT_EQ(m0->getOneceSpeedEffect(), -30);
  ticks(5);
  castAgain(*m0);  // one more add-on: the life now ends 1000 ms from here
  EXPECT_EQ(caster->getSummons(), horse) << "no second horse";
  EXPECT_EQ(horse->getAttack(), 40);
  ticks(8);  // the settlement at 13 ticks hits with both add-ons
  EXPECT_EQ(lost(*m0), 60);
  EXPECT_EQ(m0->getOneceSpeedEffect(), -30) << "set, not added";
  horse->addTask(0, 200);  // a shorter one: the horse ends 5 ticks from here
  ticks(4);
  EXPECT_FALSE(horse->isDisposed());
  ticks(1);
  EXPECT_TRUE(horse->isDisposed());
  EXPECT_FALSE(caster->getSummons());
  EXPECT_EQ(m0->getOneceSpeedEffect(), 0) << "its slow is taken back";
  EXPECT_EQ(horse->getAttack(), 0) << "every add-on is taken back";
}

TEST_F(WarriorSummonsTest, AHorseAddOnEndsOnItsOwnTimer) {
  auto m0 = monster(100, 100);
  cast(S::SKILL_TYPE_MA_LA_SONG, 150, 20, 1000, 30, 0, *m0);
  auto horse = std::dynamic_pointer_cast<QXHorse>(caster->getSummons());
  ASSERT_TRUE(horse);
  horse->addTask(5, 10000);  // lives on, but the first add-on ends at 25 ticks
  EXPECT_EQ(horse->getAttack(), 25);
  ticks(24);
  EXPECT_EQ(horse->getAttack(), 25);
  ticks(1);
  EXPECT_EQ(horse->getAttack(), 5);
}

TEST_F(WarriorSummonsTest, AHorseLeavesWithItsTower) {
  auto m0 = monster(100, 100);
  cast(S::SKILL_TYPE_MA_LA_SONG, 150, 20, 10000, 30, 0, *m0);
  auto horse = std::dynamic_pointer_cast<QXHorse>(caster->getSummons());
  ASSERT_TRUE(horse);
  caster->dispose();
  EXPECT_TRUE(horse->isDisposed());
  EXPECT_EQ(m0->getOneceSpeedEffect(), 0);
  ticks(30);
  EXPECT_EQ(lost(*m0), 20) << "nothing after the tower left";
}

}  // namespace

namespace {

using namespace battletest;

TEST_F(WarriorSummonsTest, ASoulEntityStandsForItsTowerAndAttacksNothingItself) {
  auto m0 = monster(100, 100);
  auto t = skillTower(record(10002), 0, 100);
  auto soul = std::make_shared<QXBaseSoulEntity>("u1", "bullet_9");
  soul->setTower(t);
  EXPECT_EQ(QXWarriorSkill::towerBehind(soul.get()), t.get());
  soul->attackSceneObject(*m0, 100, 0);
  soul->attackSceneObjectList({m0}, 100, 0);
  EXPECT_TRUE(m0->isFullHP());
}

}  // namespace

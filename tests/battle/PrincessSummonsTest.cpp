// Princess summons: the combustion bomb's start, the tornado's walk draws
// and life, the foam's slow while a monster stays in it, the rolling ball's
// and the cat litter's road and single hits, and the catnip's gathering.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/objects/QXBullet.h"
#include "battle/skills/QXBaseBuff.h"
#include "battle/skills/QXPrincessPassiveSkill.h"
#include "battle/skills/QXSkillInfo.h"
#include "battle/skills/QXWarriorTalent.h"
#include "battle/skills/summons/QXCatlitter.h"
#include "battle/skills/summons/QXCatnip.h"
#include "battle/skills/summons/QXCombustionBomb.h"
#include "battle/skills/summons/QXScrollBoll.h"
#include "battle/skills/summons/QXTornado.h"
#include "battle/skills/summons/QXWhirlpool.h"
#include "enum/WarriorTalentType.h"
#include "security/QXRandomSeed.h"
#include "templates/QXWarriorTalentTemplate.h"
#include "tests/battle/SummonsFixture.h"

namespace {

using namespace battletest;

// A tick of the fight is 40 ms here, since 125 ticks make 5000 ms. Damage and slows are settled
// every 500 ms, which falls on the 13th tick: 12 ticks give only 480 ms, 13 give 520. The tick
// counts in the tests below follow from these two numbers.
class PrincessSummonsTest : public SummonsFixture {
 protected:
  // The pointer aliases an empty owner, so it has no control block and will not delete the
  // attacker. The caller's own handle must therefore outlive the summon that uses it, and a weak
  // pointer made from this one would already be expired.
  std::shared_ptr<QXAttacker> attackerOf(QXAttacker& a) { return {std::shared_ptr<void>(), &a}; }
  // A monster may have no buff list at all, and that counts as zero buffs.
  std::size_t buffs(const QXSceneObject& m) const { return m.getBuffList() ? m.getBuffList()->size() : 0; }
  const MonsterRoad& road() { return *scene->battleSceneData().monsterRoadPathMap.at(101); }
  // A monster on the centre of each road cell of road 101 but the first `skip`.
  std::vector<std::shared_ptr<QXMonster>> monstersOnRoad() {
    // The result keeps the order of the road, so element i stands on node i. The litter test
    // relies on this when it hurts element 1 beforehand and expects a different loss there.
    std::vector<std::shared_ptr<QXMonster>> out;
    for (const auto& node : road()) out.push_back(monsterAt(centre(node.pos.row, node.pos.col), 0));
    return out;
  }
};

TEST_F(PrincessSummonsTest, ABombBurnsFromItsLabelledFrameOrAtOnceWithoutACreationClip) {
  auto by = tower();
  const auto at = centre(3, 3);
  auto near = monsterAt(at, 20), far = monsterAt(at, 60);
  struct Case {
    const char* asset;
    int startsAfter;
  };
  // The second number is how many ticks pass before the bomb burns. It differs by asset because
  // the start hangs on the creation clip, and it is 0 for the asset that starts at once.
  for (const auto& c : {Case{"warriorTalent_9", 1}, Case{"princess_skill_2", 0}, Case{"princess_skill_1", 2}}) {
    SCOPED_TRACE(c.asset);
    // The same monster serves all three cases, so it is healed first and its loss is counted from
    // full HP again.
    near->addHP(near->getMaxHP());
    auto bomb = std::make_shared<QXCombustionBomb>("u1", c.asset);
    bomb->setBeginGrid(cell(3, 3));
    bomb->setRange(30);
    // The odd value shows that the half is cut, not rounded up: 101 x 500 / 1000 = 50.5 becomes
    // 50.
    bomb->setAttack(101);  // per second: 50 a period
    bomb->setLastTime(1000);
    bomb->setAttacker(attackerOf(*by));
    EXPECT_EQ(bomb->getAttack(), 50);
    bomb->endCreate();
    int waited = 0;
    // The limit of 10 makes a bomb that does not start fail the count below instead of hanging the
    // test.
    while (!bomb->isStarted() && waited < 10) {
      ticks(1);
      ++waited;
    }
    EXPECT_EQ(waited, c.startsAfter);
    EXPECT_EQ(lost(*near), 50) << "the first settlement at once";
    // The second settlement comes 520 ms after the first, so the loss goes from 50 to 100. The far
    // monster, placed with 60 against a range of 30, stays whole.
    ticks(13);
    EXPECT_EQ(lost(*near), 100);
    EXPECT_EQ(lost(*far), 0);
    ticks(13);
    EXPECT_TRUE(bomb->isDisposed()) << "1000 ms of life: 25 ticks from its start";
  }
}

TEST_F(PrincessSummonsTest, Talent9LeavesABombOnTheMonstersCellThatMayStrikeCritically) {
  const auto& path = scene->battleSceneData().monsterRoadPathMap.at(101);
  auto walker = scene->createMonster(5000, path, row, 0, 0, nullptr);
  scene->addMonster(walker);
  // The walker is read for its grid cell only after a tick of the fight, and the bomb is later
  // compared with that cell.
  ticks(1);
  ASSERT_TRUE(walker->getCurrentGrid());
  auto t = skillTower(record(10002), 0, 100);
  auto row9 = std::make_shared<QXWarriorTalentTemplate>();
  row9->type = WarriorTalentType::WARRIOR_TALENT_TYPE_HUI_YAO;
  row9->assets_id = 9;
  row9->trigger = 100;
  row9->value_a = 40;    // range
  row9->value_b = 50;    // % of the hit for one target
  row9->value_c = 2000;  // life
  row9->value_d = 10;
  auto talent = std::make_shared<QXWarriorTalent>(row9, *t);
  // Cleared here so that only draws from the talent onwards are listed. A "talent" draw is taken
  // even with a trigger of 100, and the "tower" draw follows only when the bomb settles, so the
  // order of the two matters.
  draws.clear();
  talent->activeAttackTalent(walker.get(), 400, nullptr);
  ASSERT_EQ(battle_->summons.size(), 1u);
  auto bomb = std::dynamic_pointer_cast<QXCombustionBomb>(battle_->summons.front());
  ASSERT_TRUE(bomb);
  // The hit gives 200 a second, and the getter returns one half-second period of it, hence 100.
  EXPECT_EQ(bomb->getAttack(), 100) << "int(400 x 50 / 100) a second";
  EXPECT_EQ(bomb->getBeginGrid()->rowIndex, walker->getCurrentGrid()->rowIndex);
  ticks(2);  // the labelled frame
  EXPECT_EQ(draws, (std::vector<std::string>{"talent", "tower"})) << "the tower's critical roll at the settlement";
}

TEST_F(PrincessSummonsTest, TheTornadoWalksByOneDrawPerCellAndLeavesAtTheEndOfItsLife) {
  auto by = tower();
  auto nearStart = monsterAt(centre(0, 0), 10);
  std::vector<std::string> tornadoDraws;
  // The trace is set before the tornado is made, so a draw taken during its creation would be
  // caught by the empty check below.
  QXSkillRandom::setTrace([&](std::string_view what) { tornadoDraws.emplace_back(what); });
  auto tornado = QXTornado::addTornado(attackerOf(*by), "princess_skill_1", cell(0, 0), 2000, 30, 100, 5000);
  ASSERT_TRUE(tornado);
  // Three single ticks separate the stages: the clip still runs after the first, the tornado is
  // created on the second without hurting, and the third brings the first damage.
  ticks(1);
  EXPECT_FALSE(tornado->isCreated()) << "its creation clip runs";
  ticks(1);
  ASSERT_TRUE(tornado->isCreated());
  EXPECT_EQ(lost(*nearStart), 0);
  ticks(1);
  EXPECT_EQ(lost(*nearStart), 50) << "int(100 x 500 / 1000) on the first tick after creation";
  EXPECT_TRUE(tornadoDraws.empty()) << "the first moving tick only notes the tick";

  // The same generator, drawn as often as the fight's: each draw must pick the cell the rule gives.
  QXRandomSeed mirror(12345);
  // Skips the draws the fight has already taken, so the next value here equals the fight's next
  // one. This holds only while both generators start from the same seed.
  for (int i = 0; i < seed->getCount(); ++i) mirror.rand();
  int r0 = 0, c0 = 0;
  int held = 0;
  for (int i = 0; i < 60 && !tornado->isEnded(); ++i) {
    const std::size_t before = tornadoDraws.size();
    ticks(1);
    // The mirror is advanced once for each tick that drew. Two draws in one tick would put the two
    // sequences out of step and make the later comparisons meaningless.
    ASSERT_LE(tornadoDraws.size(), before + 1) << "one draw a tick at most";
    if (tornadoDraws.size() == before) continue;
    const double r = mirror.rand();
    // Each quarter of the draw is one direction, with the upper bound belonging to the lower
    // quarter: up to 0.25 row - 1, up to 0.5 column + 1, up to 0.75 row + 1, above that column -
    // 1. From 0_0 a draw of 0.6 leads to 1_0, while 0.1 asks for row -1 and is clamped back to 0.
    const int wantRow = std::clamp(r0 + (r <= 0.25 ? -1 : r > 0.5 && r <= 0.75 ? 1 : 0), 0, 5);
    const int wantCol = std::clamp(c0 + (r > 0.25 && r <= 0.5 ? 1 : r > 0.75 ? -1 : 0), 0, 5);
    // Every draw asks for a step of one cell, so an unchanged cell can only come from the clamp.
    if (wantRow == r0 && wantCol == c0) ++held;
    r0 = wantRow;
    c0 = wantCol;
    ASSERT_TRUE(tornado->currentCell());
    EXPECT_EQ(tornado->currentCell()->rowIndex, r0) << "draw " << i;
    EXPECT_EQ(tornado->currentCell()->colIndex, c0) << "draw " << i;
  }
  EXPECT_GT(held, 0) << "from the corner some picks are held at the edge";
  // A draw by anything else would also move the generator, so the names are checked as well as the
  // cells.
  for (const auto& what : tornadoDraws) EXPECT_EQ(what, "tornado");

  while (!tornado->isEnded()) ticks(1);
  EXPECT_EQ(tick() - tornado->creationTick(), 125) << "5000 ms from its creation";
  EXPECT_FALSE(tornado->activity());
  // The generator is shared by the fight, so a draw after the tornado's end would shift the rolls
  // that come later.
  const std::size_t drawn = tornadoDraws.size();
  ticks(5);
  EXPECT_EQ(tornadoDraws.size(), drawn) << "off the clock";
}

TEST_F(PrincessSummonsTest, TheFoamSlowsAMonsterOnlyWhileItStaysInside) {
  const auto at = centre(3, 3);
  auto m = monsterAt(at, 40);
  auto foam = std::make_shared<QXWhirlpool>("u1", "princess_skill_1");
  foam->setBeginGrid(cell(3, 3));
  foam->setRange(45);
  foam->setMonsterSpeedEffect(30);
  foam->setLastTime(3000);
  foam->endCreate();
  ticks(3);
  ASSERT_EQ(buffs(*m), 1u);
  const auto first = m->getBuffList()->front();
  EXPECT_EQ(first->effectValue, 30);
  // One unit beyond the range of 45. The slow stays on until the next settlement looks at the
  // distance again, which is the 12th tick from here.
  moveTo(*m, {at.x + 46, at.y});
  ticks(11);
  EXPECT_EQ(buffs(*m), 1u) << "seen only at settlements";
  ticks(1);
  EXPECT_EQ(buffs(*m), 0u) << "out at the settlement after it left";
  // Exactly on the range still counts as inside.
  moveTo(*m, {at.x + 45, at.y});
  ticks(13);
  ASSERT_EQ(buffs(*m), 1u);
  EXPECT_NE(m->getBuffList()->front(), first) << "back inside: a new slow";
  // This makes 78 ticks since the foam was created, past the 75 that 3000 ms need. The monster is
  // still inside, so its slow can only have gone with the foam.
  ticks(50);
  EXPECT_TRUE(foam->isDisposed());
  EXPECT_EQ(buffs(*m), 0u) << "the foam takes its slows back at its end";
}

TEST_F(PrincessSummonsTest, TheBallRollsToTheEndHittingEachMonsterOnce) {
  auto by = tower();
  auto onRoad = monstersOnRoad();
  // The road index counts down: the ball starts on the last node, rolls towards node 0 and holds
  // -1 once it has left that one.
  const auto start = static_cast<std::int32_t>(road().size()) - 1;
  auto ball = std::make_shared<QXScrollBoll>("u1", "princess_skill_1");
  ball->setRoadPath(scene->battleSceneData().monsterRoadPathMap.at(101));
  ball->setRoadIndex(start);
  ball->setBeginGrid(cell(road().back().pos.row, road().back().pos.col));
  ball->setRange(10);
  ball->setAttack(40);  // 20 a monster
  ball->setMoveSpeed(100);
  // The loop below runs at most 2000 ticks, or 80000 ms, so the ball cannot end by running out of
  // life. Only reaching the end of the road disposes of it in time.
  ball->setLastTime(100000);
  ball->setAttacker(attackerOf(*by));
  ball->endCreate();
  EXPECT_EQ(ball->parent(), &scene->aboveObjectLayer());
  for (int i = 0; i < 2000 && !ball->isDisposed(); ++i) ticks(1);
  EXPECT_TRUE(ball->isDisposed()) << "after the end cell";
  EXPECT_EQ(ball->getRoadIndex(), -1);
  // The ball is within range of a monster for more than one tick, so the single loss of 20 depends
  // on the list of monsters already hit.
  for (const auto& m : onRoad) EXPECT_EQ(lost(*m), 20) << "every monster of the road once";
  EXPECT_EQ(ball->hurtedMonsterList().size(), onRoad.size());
}

TEST_F(PrincessSummonsTest, ABallOrLitterFromTheEndCellEndsAtItsFirstStep) {
  auto ball = std::make_shared<QXScrollBoll>("u1", "princess_skill_2");
  ball->setRoadPath(scene->battleSceneData().monsterRoadPathMap.at(101));
  // Node 0 leaves no next cell to roll to, so two ticks are enough to end it although its life is
  // 100000 ms.
  ball->setRoadIndex(0);
  ball->setBeginGrid(cell(road().front().pos.row, road().front().pos.col));
  ball->setLastTime(100000);
  ball->endCreate();
  auto litter = std::make_shared<QXCatlitter>("u1", "princess_skill_1");
  litter->setRoadPath(scene->battleSceneData().monsterRoadPathMap.at(101));
  litter->setRoadIndex(0);
  litter->setBeginGrid(cell(road().front().pos.row, road().front().pos.col));
  litter->setLastTime(100000);
  litter->endCreate();
  ticks(2);
  EXPECT_TRUE(ball->isDisposed());
  EXPECT_TRUE(litter->isDisposed());
}

TEST_F(PrincessSummonsTest, TheLitterSlowsMonstersAtFullHPFirstAndHitsEachOnce) {
  auto by = tower();
  auto onRoad = monstersOnRoad();
  // A slow is given only at full HP, so the check has to come before the litter's own 15 damage,
  // or no monster would qualify. This one ends with a loss of 100 + 15 = 115 and no buff.
  onRoad[1]->addHP(-100);  // already hurt: damage only
  const auto start = static_cast<std::int32_t>(road().size()) - 1;
  auto litter = std::make_shared<QXCatlitter>("u1", "princess_skill_1");
  litter->setRoadPath(scene->battleSceneData().monsterRoadPathMap.at(101));
  litter->setRoadIndex(start);
  litter->setBeginGrid(cell(road().back().pos.row, road().back().pos.col));
  // Unlike the ball's attack, this value is not halved: a monster loses the full 15.
  litter->attack = 15;
  litter->range = 10;
  litter->speedEffectValue = 25;
  // Longer than the whole walk, so the slows are still there to be counted when the litter is
  // gone.
  litter->speedEffectListTime = 100000;
  litter->setMoveSpeed(100);
  litter->setLastTime(100000);
  litter->setAttacker(attackerOf(*by));
  litter->endCreate();
  EXPECT_EQ(litter->currentAnimationName(), QXSummons::M_TR);
  std::vector<std::string> directions;
  for (int i = 0; i < 2000 && !litter->isDisposed(); ++i) {
    ticks(1);
    // A non-zero animation type adds "~", so a direction with that mark would not match the plain
    // names expected below. Only changes are stored, which makes entries 0 and 1 the first two
    // different directions.
    const std::string d = litter->currentAnimationName() + (litter->currentAnimationType() ? "~" : "");
    if (directions.empty() || directions.back() != d) directions.push_back(d);
  }
  ASSERT_TRUE(litter->isDisposed());
  EXPECT_EQ(litter->parent(), nullptr) << "found in the depth strip it walked into and taken out";
  for (std::size_t i = 0; i < onRoad.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lost(*onRoad[i]), i == 1 ? 115 : 15);
    EXPECT_EQ(buffs(*onRoad[i]), i == 1 ? 0u : 1u);
  }
  // Road 101 leaves 5_0 along row 5, then climbs to the end at 3_5.
  ASSERT_GE(directions.size(), 2u);
  EXPECT_EQ(directions[0], "m_tr") << "until its first leg";
  EXPECT_EQ(directions[1], "m_br") << "column grows: down-right";
  EXPECT_NE(std::find(directions.begin(), directions.end(), "m_tr"), directions.end()) << "row shrinks: up-right";
}

TEST_F(PrincessSummonsTest, CatnipsDrawTheMonstersToTheCentreUntilTheFirstOneEnds) {
  const auto& path = scene->battleSceneData().monsterRoadPathMap.at(101);
  row->speed = 60;
  auto walker = scene->createMonster(5000, path, row, 0, 0, nullptr);
  scene->addMonster(walker);
  // The last marked node wins, and -1 means that the road has none.
  std::int32_t marked = -1;
  for (std::size_t i = 0; i < path->size(); ++i)
    if ((*path)[i].nearestCenterRoad) marked = static_cast<std::int32_t>(i);
  ASSERT_GE(marked, 0);
  auto catnip = [&](int life) {
    auto c = std::make_shared<QXCatnip>("u1", "princess_skill_1");
    c->setBeginGrid(cell(2, 2));
    c->setLastTime(life);
    c->endCreate();
    return c;
  };
  // The first catnip lives 1000 ticks and the second, placed at tick 20, lives 1500. The checks
  // fall at tick 920 with both standing, at 1020 with only the second left, and at 1520 when that
  // one is gone too.
  auto first = catnip(40000);
  ticks(20);
  auto second = catnip(60000);
  EXPECT_TRUE(scene->isMonsterMoveToCenter());
  ticks(900);
  const auto pos = (*path)[static_cast<std::size_t>(marked)].pos;
  ASSERT_TRUE(walker->getCurrentGrid());
  EXPECT_EQ(walker->getCurrentGrid()->rowIndex, pos.row) << "gathered on the marked cell";
  EXPECT_EQ(walker->getCurrentGrid()->colIndex, pos.col);
  // Reaching the marked cell gathers the walker but does not take it out of the fight.
  EXPECT_TRUE(walker->activity());
  ticks(100);
  ASSERT_TRUE(first->isDisposed());
  ASSERT_FALSE(second->isDisposed());
  // One flag for both, as every client of a fight has it: the first to end
  // releases the monsters while the second still stands.
  EXPECT_FALSE(scene->isMonsterMoveToCenter());
  ticks(500);
  EXPECT_TRUE(second->isDisposed());
  EXPECT_FALSE(scene->isMonsterMoveToCenter());

  scene->canMonsterMoveToCenter = false;  // a boss fight: the catnip shows but moves nobody
  auto boss = catnip(4000);
  EXPECT_FALSE(scene->isMonsterMoveToCenter());
  boss->dispose();
}

}  // namespace

namespace {

using namespace battletest;

TEST_F(PrincessSummonsTest, EachSummoningPassiveKindLeavesItsObjectWithItsValues) {
  const auto& path = scene->battleSceneData().monsterRoadPathMap.at(101);
  row->speed = 20;
  auto walker = scene->createMonster(5000, path, row, 0, 0, nullptr);
  scene->addMonster(walker);
  ticks(1);
  ASSERT_TRUE(walker->getCurrentGrid());
  // The four values have no fixed meaning; the kind decides it. For the bomb a is the attack and b
  // the life, while for the litter c is how long its slow lasts.
  auto passive = [&](int kind, double a, double b, double c, double d) {
    auto skill = std::make_shared<QXPrincessPassiveSkill>(nullptr, 1, walker, nullptr, nullptr);
    skill->type = kind;
    skill->assetsID = 1;
    skill->userID = "u1";
    skill->skillInfo = std::make_shared<QXSkillInfo>();
    skill->skillInfo->value_a = a;
    skill->skillInfo->value_b = b;
    skill->skillInfo->value_c = c;
    skill->skillInfo->value_d = d;
    return skill;
  };
  using P = QXPrincessPassiveSkill;
  ASSERT_TRUE(scene->hooks.princessPassiveSummon) << "the scene summons through the maker";

  scene->hooks.princessPassiveSummon(passive(P::PRINCESS_SKILL_TYPE_RANSHAODAN, 62, 3000, 45, 0), walker);
  // The newest summon is read from the back of the list, so each check has to come before the next
  // call of the hook.
  auto bomb = std::dynamic_pointer_cast<QXCombustionBomb>(battle_->summons.back());
  ASSERT_TRUE(bomb);
  EXPECT_EQ(bomb->getAttack(), 31);
  EXPECT_EQ(bomb->getLastTime(), 3000);
  EXPECT_EQ(bomb->getBeginGrid()->rowIndex, walker->getCurrentGrid()->rowIndex);

  scene->hooks.princessPassiveSummon(passive(P::PRINCESS_SKILL_TYPE_JIANSUPAOMO, 45, 30, 300, 0), walker);
  EXPECT_TRUE(std::dynamic_pointer_cast<QXWhirlpool>(battle_->summons.back()));

  // The speed is 26 x 5 = 130, and the attack of 25 is halved to 12.5 and cut to 12. The ball
  // starts from the road node where the walker is, not from the end of the road.
  scene->hooks.princessPassiveSummon(passive(P::PRINCESS_SKILL_TYPE_ZHENZHUTANZHU, 25, 4000, 5, 10), walker);
  auto ball = std::dynamic_pointer_cast<QXScrollBoll>(battle_->summons.back());
  ASSERT_TRUE(ball);
  EXPECT_EQ(ball->getMoveSpeed(), 130) << "26 x value_c";
  EXPECT_EQ(ball->getAttack(), 12) << "the ball keeps half";
  EXPECT_EQ(ball->getRoadIndex(), walker->getCurrentRoadPathIndex());

  scene->hooks.princessPassiveSummon(passive(P::PRINCESS_SKILL_TYPE_MAO_SHA, 50, 50, 4000, 15), walker);
  auto litter = std::dynamic_pointer_cast<QXCatlitter>(battle_->summons.back());
  ASSERT_TRUE(litter);
  EXPECT_EQ(litter->getMoveSpeed(), 300);
  EXPECT_EQ(litter->speedEffectListTime, 4000);

  // The catnip on the centre cell, once per value_b ms in the battle.
  const std::size_t before = battle_->summons.size();
  // This kind needs no target, so null is passed. The tick of placing is kept in the battle, and
  // the second call comes in that same tick, 0 ms into a cool-down of 10000.
  scene->hooks.princessPassiveSummon(passive(P::PRINCESS_SKILL_TYPE_MAO_CAO, 100, 10000, 0, 0), nullptr);
  ASSERT_EQ(battle_->summons.size(), before + 1);
  EXPECT_EQ(battle_->summons.back()->activity(), true);
  EXPECT_EQ(battle_->catnipTick, tick());
  scene->hooks.princessPassiveSummon(passive(P::PRINCESS_SKILL_TYPE_MAO_CAO, 100, 10000, 0, 0), nullptr);
  EXPECT_LE(battle_->summons.size(), before + 1) << "inside the cool-down";

  scene->hooks.princessPassiveSummon(passive(P::PRINCESS_SKILL_TYPE_SAOZHOUXUANFENG, 40, 50, 60, 5000), walker);
  scene->hooks.princessPassiveSummon(passive(P::PRINCESS_SKILL_TYPE_LIANHUANFEIDAO, 40, 10, 90, 0), walker);
  const auto& above = scene->aboveObjectLayer().children();
  // The layer also holds other summons, such as the rolling ball, so only the bullets are counted.
  EXPECT_EQ(std::count_if(above.begin(), above.end(),
                          [](const auto& node) { return dynamic_cast<const QXBullet*>(node.get()) != nullptr; }),
            1)
      << "the first knife flies";
  walker->dispose();
  // Other summons were added after the earlier foam, so a whirlpool at the back could only come
  // from this call.
  scene->hooks.princessPassiveSummon(passive(P::PRINCESS_SKILL_TYPE_JIANSUPAOMO, 45, 30, 300, 0), walker);
  EXPECT_FALSE(std::dynamic_pointer_cast<QXWhirlpool>(battle_->summons.back())) << "no foam for a gone target";
}

}  // namespace

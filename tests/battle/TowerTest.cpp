// Towers: star levels and their energy, refunds, figure substitutes, the
// creation and disposal, the shot timeline and its wind-up limit, target
// order, the order of the generator's draws, wings and locks.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "battle/objects/BattleClips.h"
#include "battle/scene/QXGlobalFunctionTargeting.h"
#include "battle/skills/QXDebuff.h"
#include "enum/BuffConst.h"
#include "tests/battle/TowerFixture.h"

namespace {

using battletest::TestMonster;

// Each test gets figures for 10001 and 10003 before it builds a tower. Tests that need other clips
// clear the class space and add their own set, and they do so before creating the tower that is to
// use it.
class TowerTest : public battletest::TowerFixture {
 protected:
  TowerTest() { addClasses(battletest::classes({figure(10001), figure(10003)})); }

  // Runs the tower's update for the ticks from..to, noting the tick of each change.
  void run(QXTower& t, int from, int to) {
    // The shared now is itself the loop variable. Both ends are included, so run(t, 100, 100) is a
    // single update, and now is left one past the last tick.
    for (now = from; now <= to; ++now) t.update(now);
  }
};

TEST_F(TowerTest, StarLevelsOutsideOneToSixAreRefused) {
  auto t = tower(100, 100);
  // The three values lie just below, further below and just above the range. One tower takes them
  // all in turn, so a refused value must leave the level at 1 for the next one.
  for (int n : {0, -1, 7}) {
    t->setStarLevel(n);
    EXPECT_EQ(t->getCurrentStarLevel(), 1) << n;
  }
  EXPECT_FALSE(t->isMaxLevel());
  t->setStarLevel(6);
  EXPECT_EQ(t->getCurrentStarLevel(), 6);
  EXPECT_TRUE(t->isMaxLevel());
  EXPECT_EQ(t->getBattleWarriorInfo()->starLvl(), 6) << "the record learns the level";
}

TEST_F(TowerTest, StarCostSumsKissCostFromTheCurrentLevel) {
  auto t = tower(100, 100);
  // Every step costs int(10.9) = 10. Five steps therefore give 50, whereas adding first and
  // cutting once would give 54.
  results["kiss_cost"] = 10.9;
  calls.clear();
  EXPECT_EQ(t->getUpToTargetLevelCost(1), 0);
  EXPECT_TRUE(callsOf("kiss_cost").empty()) << "no formula for the current level";
  EXPECT_EQ(t->getUpToTargetLevelCost(6), 50) << "five levels, each cut to an integer";
  const auto kiss = callsOf("kiss_cost");
  ASSERT_EQ(kiss.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    // The formula is asked once for each level the tower leaves, 1 to 5 on the way to 6, and not
    // for the level it reaches.
    EXPECT_EQ(kiss[i].at("kiss_num"), i + 1);
    EXPECT_EQ(kiss[i].at("warrior_cost"), 50);
  }
  // From level 4 only the steps out of 4 and 5 remain: 2 x 10 = 20.
  t->setStarLevel(4);
  EXPECT_EQ(t->getUpToTargetLevelCost(6), 20);
  t->dispose();
  EXPECT_EQ(t->getUpToTargetLevelCost(6), 0) << "a disposed tower costs nothing";
  EXPECT_EQ(t->getTowerRemoveReturnFood(), 0);
}

TEST_F(TowerTest, RefundFormulaByKindOfFight) {
  struct Case {
    bool trials;
    const char* formula;
  } cases[] = {{true, "trials_recycle_warrior_energy"}, {false, "recycle_warrior_energy"}};
  for (const auto& c : cases) {
    // The hook picks which of the two formulas is asked. Only the formula of the current case is
    // given 33.7, and the result is cut to 33.
    hooks->isTrialsFight = c.trials;
    auto t = tower(100, 100);
    t->setStarLevel(3);
    results[c.formula] = 33.7;
    // Cleared after the level change, so that calls[0] is the refund's own formula and the size
    // check proves that no second one is evaluated.
    calls.clear();
    EXPECT_EQ(t->getTowerRemoveReturnFood(), 33) << c.formula;
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, c.formula);
    EXPECT_EQ(calls[0].args.at("kiss_num"), 3);
    EXPECT_EQ(calls[0].args.at("base_cost"), 50);
  }
}

TEST_F(TowerTest, FigureSubstitutesForTwoAssetIds) {
  struct Case {
    std::vector<int> present;
    int asset, expected;
  } cases[] = {
      {{10031}, 10031, 10031}, {{20031, 30031}, 10031, 20031}, {{30031}, 10031, 30031}, {{}, 10031, 40031},
      {{30042}, 10042, 30042}, {{}, 10042, 40042},          {{}, 10001, 10001},
  };
  // For 10031 the search goes from the figure itself to 20031, then 30031, and ends at 40031 even
  // if that is absent too. An id without substitutes, such as 10001, comes back unchanged although
  // nothing is present.
  for (const auto& c : cases) {
    // Figures of the case before would otherwise still be found and hide a missing substitute.
    space_.clear();
    std::vector<std::string> list;
    for (int id : c.present) list.push_back(R"({ "name": "tower_)" + std::to_string(id) + R"(", "size": [4, 4] })");
    if (!list.empty()) addClasses(battletest::classes(list));
    EXPECT_EQ(QXTower::figureSourceID(c.asset), c.expected) << c.asset;
  }
  // A figure missing even then: the tower stands pictureless and still fights.
  space_.clear();
  // The space is empty, so even the last substitute has no clips. The tower must keep the id 40031
  // and cope with a null or empty clip map.
  auto t = tower(100, 100, record(3));
  EXPECT_EQ(t->sourceID(), 40031);
  EXPECT_TRUE(t->clipMap() == nullptr || t->clipMap()->empty());
  monster(140, 150, 26);
  // One update is enough here: without a shoot frame to wait for, the decision and the release
  // fall into the same tick.
  run(*t, 100, 100);
  EXPECT_EQ(bullets.size(), 1u) << "no frame label: the release comes at the decision";
}

TEST_F(TowerTest, CreationAlwaysCompletesAndADisposedTowerNeverTicks) {
  // An add operation due before any creation step still completes the tower.
  auto t = std::make_shared<QXTower>(hooks, "7", nullptr, record(), fightData);
  t->initTower();
  EXPECT_FALSE(t->isCreateTowerComplete());
  // Ending the animation is what completes the tower and puts its task on the battle clock, even
  // though no creation step was played.
  t->stopCreatingAnimation();
  EXPECT_TRUE(t->isCreateTowerComplete());
  EXPECT_TRUE(battleClock().hasTask(*t));
  t->dispose();
  EXPECT_FALSE(battleClock().hasTask(*t));
  t->dispose();  // a second dispose changes nothing
  EXPECT_FALSE(t->activity());

  auto early = std::make_shared<QXTower>(hooks, "7", nullptr, record(), fightData);
  early->initTower();
  early->playCreatingAnimation();
  // The reverse order: the tower is disposed halfway through its creation, and the end of the
  // animation arrives afterwards. That late call must neither complete the tower nor register it
  // on the clock.
  early->dispose();
  early->stopCreatingAnimation();
  EXPECT_FALSE(early->isCreateTowerComplete());
  EXPECT_FALSE(battleClock().hasTask(*early));
  // An update called directly on a disposed tower must return before it notes the tick, so the
  // created tick stays 0 and not 10.
  early->update(10);
  EXPECT_EQ(early->towerCreatedTick(), 0) << "never ran an update";
}

// The end of a battle disposes every tower and monster: a tower aiming at a
// monster that carries the tower's poison (its attacker, so that a sold tower's
// poison still lands) must not keep the pair alive through each other.
TEST_F(TowerTest, ADisposedTowerLetsGoOfItsTargets) {
  const std::string points = R"(, { "name": "mc_gravityPoint", "kind": "point", "x": 15, "y": 20 })"
                             R"(, { "name": "mc_logic_headPoint", "kind": "point", "x": 0, "y": 0 })";
  addClasses(battletest::classes({battletest::clipClass("poison_picture", 4, 30, 20, points)}));
  auto t = tower(100, 100);
  auto m = monster(160, 160, 26);
  // The release is due at 105, so at 102 the wind-up is still on and the tower holds the monster
  // in its target list. This is one half of the ring.
  run(*t, 100, 102);  // decided on the monster, not released yet
  ASSERT_EQ(t->shootMonsters(), QXTower::MonsterList{m});
  auto poison = std::make_shared<QXDebuff>(QXBaseBuff::Row{BuffConst::BUFF_TYPE_MONSTER_POISON_HURT, 1, 1, 0, 0, 5000},
                                           cache().createByDefinition("poison_picture"));
  // The other half: the monster owns the buff, and the buff refers to the tower as its attacker.
  // The ring tower, monster, poison, tower has to be opened by the disposes.
  poison->setAttacker(t);
  m->addBuff(poison);
  ASSERT_TRUE(poison->canBeAddChild());
  // The test gives up its own handle, so that from here on the poison lives only through the
  // monster.
  poison.reset();

  // Weak handles, so that the check itself does not keep either object alive.
  const std::weak_ptr<QXTower> towerLeft = t;
  const std::weak_ptr<QXMonster> monsterLeft = m;
  for (QXSceneObject* object : {static_cast<QXSceneObject*>(t.get()), static_cast<QXSceneObject*>(m.get())}) {
    scene->removeSceneObject(*object);
    object->dispose();
  }
  // The last strong handles of the test go here. Whatever still holds an object after the next
  // event is a reference that dispose failed to drop.
  t.reset();
  m.reset();
  loop_.dispatch("the next event", [] {});  // what the disposes deferred goes with it
  EXPECT_TRUE(towerLeft.expired());
  EXPECT_TRUE(monsterLeft.expired());
}

TEST_F(TowerTest, CreationStepsFadeInByFivePercent) {
  auto t = std::make_shared<QXTower>(hooks, "7", nullptr, record(), fightData);
  t->initTower();
  EXPECT_DOUBLE_EQ(t->getPixels()->alpha(), 0);
  // Eight steps of 0.05 make 0.4. The sum picks up rounding on the way, hence the tolerance in the
  // comparison.
  for (int i = 0; i < 8; ++i) t->playCreatingAnimation();
  EXPECT_NEAR(t->getPixels()->alpha(), 0.4, 1e-9);
  // Stopping does not wait for the remaining steps: the alpha goes from 0.4 straight to 1.
  t->stopCreatingAnimation();
  EXPECT_DOUBLE_EQ(t->getPixels()->alpha(), 1);
}

TEST_F(TowerTest, WorkedShotTimeline) {
  auto t = tower(100, 100);  // gravity point (120, 130), interval 1000 ms, label on frame 5 of 12
  monster(160, 160, 26);
  std::map<int, std::string> events;
  bool playing = false;
  // The range ends on the second decision. An interval of 1000 ms is 25 ticks of 40 ms, so the
  // decisions fall on 100 and 125, and the second release, due at 130, lies outside.
  for (now = 100; now <= 125; ++now) {
    const auto before = bullets.size();
    t->update(now);
    // A decision is recognised by the tower stamping the current tick, a release by a new bullet,
    // and the clip's end by the play flag falling. Several events in one tick would be joined into
    // one string.
    if (t->lastShootTick() == now) events[now] += "decide ";
    if (bullets.size() != before) events[now] += "release ";
    if (playing && !t->isPlayShoot()) events[now] += "clip-end ";
    playing = t->isPlayShoot();
  }
  // The release comes 5 ticks after the decision, on the labelled frame. The clip then plays on to
  // its twelfth frame at 112, so the release does not end it.
  EXPECT_EQ(events, (std::map<int, std::string>{{100, "decide "}, {105, "release "}, {112, "clip-end "}, {125, "decide "}}));
  EXPECT_EQ(t->castingTick(), 5);
  EXPECT_EQ(t->getShootAnimationType(), "a_br");
  EXPECT_EQ(t->getFlipType(), 0);
  ASSERT_FALSE(bullets.empty());
  // The tower stands at (100, 100), so a launch from (130, 110) means the point (30, 10) inside
  // the clip.
  EXPECT_EQ((runtime::display::Point{bullets[0]->x(), bullets[0]->y()}), (runtime::display::Point{130, 110}))
      << "launched from the attack clip's shoot point";
}

// A tick plays the name in force even when it was rewritten, or another name
// was played, since the last tick: a repeat of last tick's name is not compared.
TEST_F(TowerTest, EachTickPlaysTheNameInForce) {
  auto t = tower(100, 100);  // no monster: it waits
  run(*t, 100, 101);
  ASSERT_EQ(t->getCurrentMovieName(), "s_br");
  struct Case {
    const char* between;
    void (*change)(QXTower&);
    const char* played;
  } cases[] = {
      {"nothing", [](QXTower&) {}, "s_br"},
      {"the wait name rewritten", [](QXTower& tower) { tower.setWaitAnimationType("s_tr"); }, "s_tr"},
      {"the same name assigned again", [](QXTower& tower) { tower.setWaitAnimationType("s_tr"); }, "s_tr"},
      {"another name played", [](QXTower& tower) { tower.playFrame("a_br"); }, "s_tr"},
      {"the old wait name played", [](QXTower& tower) { tower.playFrame("s_br"); }, "s_tr"},
      {"the first wait name again", [](QXTower& tower) { tower.setWaitAnimationType("s_br"); }, "s_br"},
  };
  now = 102;
  // The cases build on each other on one tower, so their order matters: s_tr stays the wait name
  // from the second case until the last one sets s_br.
  for (const auto& c : cases) {
    c.change(*t);
    t->update(now++);
    EXPECT_EQ(t->getCurrentMovieName(), c.played) << c.between;
    // The second update has nothing changed before it. It shows that the name stays in force after
    // the tick that first played it.
    t->update(now++);
    EXPECT_EQ(t->getCurrentMovieName(), c.played) << c.between << ", a tick later";
  }
}

TEST_F(TowerTest, TurningTableByTheTargetsQuarter) {
  struct Case {
    double dx, dy;
    const char* attack;
    const char* wait;
    int flip;
  } cases[] = {
      {40, -30, "a_tr", "s_tr", 0}, {40, 30, "a_br", "s_br", 0}, {-40, 30, "a_br", "s_br", 1},
      {-40, -30, "a_tr", "s_tr", 1}, {0, 30, "a_tr", "s_br", 0},  // straight below: unchanged
  };
  // Up or down of the gravity point picks tr or br, and a target to the left uses the same clip
  // with flip 1. With dx = 0 a new tower keeps its starting names, which are a_tr for the attack
  // but s_br for waiting.
  for (const auto& c : cases) {
    auto t = tower(100, 100);  // gravity (120, 130)
    // The offsets count from the gravity point (120, 130), not from the tower's corner, because
    // the turn is measured from there.
    auto m = monster(120 + c.dx, 130 + c.dy, 26);
    t->update(100);
    EXPECT_EQ(t->getShootAnimationType(), c.attack) << c.dx << "," << c.dy;
    EXPECT_EQ(t->getWaitAnimationType(), c.wait) << c.dx << "," << c.dy;
    EXPECT_EQ(t->getFlipType(), c.flip) << c.dx << "," << c.dy;
    // The tower and its monster leave before the next case, otherwise the next tower could choose
    // an old target and turn the wrong way.
    t->dispose();
    m->setActivity(false);
  }
}

TEST_F(TowerTest, KeyPointsFollowTheClipOfTheNameInForce) {
  // Each of the figure's four clips has a gravity point of its own.
  const auto point = [](int x, int y) {
    return R"(, { "name": "mc_gravityPoint", "kind": "point", "x": )" + std::to_string(x) + R"(, "y": )" +
           std::to_string(y) + " }";
  };
  const auto shoot = [](int x, int y) {
    return R"(, { "name": "mc_shootPoint", "kind": "point", "x": )" + std::to_string(x) + R"(, "y": )" +
           std::to_string(y) + " }";
  };
  const std::string label = R"({ "frame_shoot_point": 5 })";
  // The standard figures are replaced by one whose clips all differ in their points, so that a
  // value read from the wrong clip shows up at once.
  space_.clear();
  addClasses(battletest::classes(
      {battletest::clipClass("G_s_br", 8, 40, 40, point(20, 30)), battletest::clipClass("G_s_tr", 8, 40, 40, point(11, 31)),
       battletest::clipClass("G_a_br", 12, 40, 40, point(22, 32) + shoot(30, 10), label),
       battletest::clipClass("G_a_tr", 12, 40, 40, point(13, 33) + shoot(34, 6), label),
       R"({ "name": "tower_10001", "size": [40, 40], "children": [ { "name": "s_br", "class": "G_s_br" },)"
       R"( { "name": "s_tr", "class": "G_s_tr" }, { "name": "a_br", "class": "G_a_br" },)"
       R"( { "name": "a_tr", "class": "G_a_tr" } ] })",
       figure(10003)}));
  using P = runtime::display::Point;
  auto t = tower(100, 100);
  EXPECT_EQ(t->getGravityPoint(false), (P{20, 30})) << "waiting on s_br";
  t->setWaitAnimationType("s_tr");
  EXPECT_EQ(t->getGravityPoint(false), (P{11, 31})) << "the wait clip named now";

  // The monster is 40 to the right of and 30 above the gravity point 100 + 11, 100 + 31 of s_tr.
  // That offset is what turns the tower to a_tr.
  auto m = monster(151, 101, 26);  // up and right of the gravity point (111, 131)
  t->update(100);
  ASSERT_TRUE(t->isShoot());
  EXPECT_EQ(t->getShootAnimationType(), "a_tr");
  // While the shot is pending, the gravity point comes from the attack clip. After the release it
  // comes from the wait clip again, although the attack clip may still be playing.
  EXPECT_EQ(t->getGravityPoint(false), (P{13, 33})) << "winding up on a_tr";
  // The shoot point includes the tower's position, 100 + 34 and 100 + 6, while
  // getGravityPoint(false) answers in the clip's own coordinates.
  EXPECT_EQ(t->getShootPoint(), (P{134, 106})) << "a_tr's shoot point";
  run(*t, 101, 105);
  ASSERT_FALSE(t->isShoot()) << "released";
  EXPECT_EQ(t->getGravityPoint(false), (P{11, 31})) << "waiting on s_tr again";

  m->setPosition(151, 161);  // now down and right
  // The next decision falls on 125, the last tick of this run, so the tower has just turned to
  // a_br and has not released yet.
  run(*t, 106, 125);
  ASSERT_TRUE(t->isShoot());
  EXPECT_EQ(t->getShootAnimationType(), "a_br");
  EXPECT_EQ(t->getGravityPoint(false), (P{22, 32})) << "winding up on a_br, no longer a_tr";
  EXPECT_EQ(t->getShootPoint(), (P{130, 110})) << "a_br's shoot point, no longer a_tr's";
  run(*t, 126, 130);
  ASSERT_FALSE(t->isShoot());
  EXPECT_EQ(t->getWaitAnimationType(), "s_br");
  EXPECT_EQ(t->getGravityPoint(false), (P{20, 30}));

  // Another figure's clips: the same names answer from them.
  t->setWaitAnimationType("s_tr");
  // The old figure had (11, 31) for s_tr. A point remembered by name alone would still give that,
  // so a new clip map has to make the tower read it again.
  t->setClipMap(BattleClips::many("tower_10003"));
  EXPECT_EQ(t->getGravityPoint(false), (P{20, 30})) << "the new dictionary's s_tr";
}

// The wind-up lasts until the shoot frame of the attack clip the shot turned
// to, shot after shot: kept while the tower keeps its way, read again when it turns.
TEST_F(TowerTest, TheWindUpFollowsTheShootFrameOfTheClipTurnedTo) {
  // All clips share these points, so the attack clips differ in nothing but their shoot frame: 5
  // for a_br and 3 for a_tr.
  const std::string points = R"(, { "name": "mc_gravityPoint", "kind": "point", "x": 20, "y": 30 })"
                             R"(, { "name": "mc_shootPoint", "kind": "point", "x": 30, "y": 10 })";
  space_.clear();
  addClasses(battletest::classes(
      {battletest::clipClass("H_s", 8, 40, 40, points),
       battletest::clipClass("H_a_br", 12, 40, 40, points, R"({ "frame_shoot_point": 5 })"),
       battletest::clipClass("H_a_tr", 12, 40, 40, points, R"({ "frame_shoot_point": 3 })"),
       R"({ "name": "tower_10001", "size": [40, 40], "children": [ { "name": "s_br", "class": "H_s" },)"
       R"( { "name": "s_tr", "class": "H_s" }, { "name": "a_br", "class": "H_a_br" },)"
       R"( { "name": "a_tr", "class": "H_a_tr" } ] })"}));
  auto t = tower(100, 100);  // gravity (120, 130), a decision every 25 ticks
  auto m = monster(160, 100, 26);
  // A bullet leaves from the attack clip's shoot point (30, 10), mirrored in the 40-wide clip for a shot to the left.
  struct Shot {
    double x, y;
    const char* attack;
    int castingTick;
    // To the right the launch is at x 100 + 30 = 130, to the left at 100 + (40 - 30) = 110. The
    // height is 100 + 10 = 110 both ways.
    runtime::display::Point launch;
  } shots[] = {{160, 100, "a_tr", 3, {130, 110}}, {160, 100, "a_tr", 3, {130, 110}}, {160, 160, "a_br", 5, {130, 110}},
               {150, 165, "a_br", 5, {130, 110}}, {90, 100, "a_tr", 3, {110, 110}}, {160, 100, "a_tr", 3, {130, 110}},
               {90, 160, "a_br", 5, {110, 110}}};
  int decision = 100;
  // The sequence holds repeats of one clip, changes in both directions and mirrored shots, so a
  // wind-up kept too long or read from the previous clip fails in some step.
  for (const auto& shot : shots) {
    m->setPosition(shot.x, shot.y);
    t->update(decision);
    ASSERT_EQ(t->lastShootTick(), decision);
    EXPECT_EQ(t->getShootAnimationType(), shot.attack) << "at " << decision;
    EXPECT_EQ(t->castingTick(), shot.castingTick) << "at " << decision;
    const auto before = bullets.size();
    // The run ends exactly on the release tick. A late release leaves the bullet count unchanged
    // and stops the test.
    run(*t, decision + 1, decision + shot.castingTick);
    ASSERT_EQ(bullets.size(), before + 1) << "released on the shoot frame, at " << decision;
    EXPECT_EQ((runtime::display::Point{bullets.back()->x(), bullets.back()->y()}), shot.launch) << "at " << decision;
    // The rest of the interval is played out, so that the next decision falls exactly 25 ticks
    // after the last one and the new position is set just before it.
    run(*t, decision + shot.castingTick + 1, decision + 24);
    decision += 25;
  }
}

TEST_F(TowerTest, WindUpIsCutToTheInterval) {
  space_.clear();
  addClasses(battletest::classes({figure(10001, 12, 10)}));
  // With an interval of 100 ms there are only 2.5 ticks between shots, so the wind-up may last 2.5
  // - 1 ticks, cut to 1, whatever later frame the clip names.
  results["warrior_battle_speed"] = 100;
  auto t = tower(100, 100);
  monster(160, 160, 26);
  t->update(100);
  EXPECT_EQ(t->castingTick(), 1) << "100 ms / 40 - 1";
  EXPECT_TRUE(bullets.empty());
  t->update(101);
  EXPECT_EQ(bullets.size(), 1u) << "released on the tick after the decision";
}

TEST_F(TowerTest, TargetOrderFocusAndTheBossBonus) {
  std::vector<std::shared_ptr<QXMonster>> focus;
  // The hook hands out the address of the test's own list. The tower therefore sees each change at
  // once, and its sorting is visible here.
  hooks->focusMonsterList = [&] { return &focus; };
  auto t = tower(100, 100);  // gravity (120, 130), range 100
  auto near = monster(150, 130, 3 * 26);
  auto far = monster(90, 130, 5 * 26);
  // This monster ties with near at 78 of road left and wins by having walked 40.
  auto walkedMore = monster(120, 160, 3 * 26, 40);
  // It has the least road left of all, but stands 110 below the gravity point with a range of 100.
  // It would win wherever the range check was forgotten.
  auto outside = monster(120, 240, 0);
  EXPECT_EQ(t->getShootMonsters().front(), walkedMore) << "least road left, then farther walked";
  // Being focused outweighs the road: far is chosen with 130 left over two monsters with 78.
  focus = {outside, far};
  EXPECT_EQ(t->getShootMonsters().front(), far) << "a focused monster in range first; out of range skipped";
  focus = {far, outside, near};
  EXPECT_EQ(t->getShootMonsters().front(), near) << "the focused by road order";
  // The order is by road left: 0, 78, 130. The monster out of range is passed over when choosing
  // but stays in the list.
  EXPECT_EQ(focus, (std::vector<std::shared_ptr<QXMonster>>{outside, near, far})) << "sorted in place";
  EXPECT_EQ(t->getShootMonsters().front(), near) << "and again from the sorted list";
  focus.clear();
  // One rival is dead and the other inactive. Each state alone is enough to drop a monster, which
  // leaves far.
  walkedMore->setDead(true);
  near->setActivity(false);
  EXPECT_EQ(t->getShootMonsters().front(), far);

  results["warrior_attack_range"] = 90;
  hooks->isBossFight = true;
  auto boss = tower(300, 300);  // gravity (320, 330)
  // At 110 from the gravity point the monster is beyond the plain range of 90 and within the boss
  // fight's 90 + 25 = 115. The range shown to the player stays 90.
  auto at110 = monster(430, 330, 0);
  EXPECT_EQ(boss->getShootRangeViewValue(), 90);
  EXPECT_EQ(boss->shootRangeValue(), 115);
  ASSERT_FALSE(boss->getShootMonsters().empty());
  EXPECT_EQ(boss->getShootMonsters().front(), at110);
  // The bonus is asked for on every search, so the same tower loses the target as soon as the hook
  // changes.
  hooks->isBossFight = false;
  EXPECT_TRUE(boss->getShootMonsters().empty());
}

TEST_F(TowerTest, OnePassPickEqualsTheSortedStripWalk) {
  // A fixed seed, so that a failing round comes back on the next run.
  std::mt19937 random(7);
  for (int round = 0; round < 40; ++round) {
    // Each round needs an empty scene, and the battle context is bound to its scene: the old
    // context is closed before one is opened on the new scene.
    scene->dispose();
    scene = std::make_shared<QXScene>();
    BattleContext::close();
    battle_ = &BattleContext::open(scene, seed);
    std::vector<std::shared_ptr<QXTower>> towers;
    for (int i = 0; i < 4; ++i) towers.push_back(tower(random() % 500, random() % 500));
    for (int i = 0; i < 60; ++i) {
      // Road left takes only 0, 26 or 52 and road walked only 0 or 10. Sixty monsters share these
      // six pairs, so ties are frequent and the search order has to decide them.
      auto m = monster(random() % 600, random() % 600, 26.0 * (random() % 3), 10.0 * (random() % 2));
      if (random() % 7 == 0) m->setActivity(false);
    }
    for (auto& t : towers) {
      // The documented walk: every monster in range of the strips in search
      // order, stably sorted by the road order, the first taken.
      std::vector<std::shared_ptr<QXMonster>> all;
      auto strips = QXGlobalFunction::getRangeLongitudeSpriteList(t->parent(), t->shootRangeValue());
      ASSERT_TRUE(strips);
      for (auto* strip : *strips)
        for (const auto& child : strip->children()) {
          auto* object = static_cast<QXSceneObject*>(child.get());
          if (!object->isMonster()) continue;
          // The cast to a monster is valid only because isMonster was checked first; the strips
          // hold towers and other objects as well.
          auto m = std::static_pointer_cast<QXMonster>(child);
          if (t->canBeShoot(m.get())) all.push_back(m);
        }
      // The sort must be stable: among equals the monster met first in the strips stays in front,
      // and the tower's single pass has to pick that same one.
      std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
        return QXGlobalFunction::sortMonsterByMoveDestance(*a, *b) < 0;
      });
      const auto picked = t->getShootMonsters();
      ASSERT_EQ(picked.empty(), all.empty()) << round;
      if (!all.empty()) {
        EXPECT_EQ(picked.front(), all.front()) << "round " << round;
      }
    }
  }
}

// Draws in the order they reach the generator, with talents and princesses between.
class RecordingTalent final : public QXTowerTalent {
 public:
  // The talent writes into the log that the generator's draws go to, which is how the order
  // between the two becomes visible.
  explicit RecordingTalent(std::vector<std::string>& log) : log_(&log) {}
  void activeAttackTalent(QXSceneObject*, std::int32_t attack, const std::vector<std::shared_ptr<QXSceneObject>>*) override {
    log_->push_back("talent " + std::to_string(attack));
  }
  void activeAuxiliaryTalent(const std::vector<std::shared_ptr<QXSceneObject>>*) override {}

 private:
  // Borrowed, not owned: the log has to outlive the talent. The test passes the fixture's draws.
  std::vector<std::string>* log_;
};

TEST_F(TowerTest, DrawOrderOfADecisionARelesaseAndAHit) {
  // The row's id 13 is the one set with setTalent1 below. It gives the tower a talent for which
  // the hook then supplies the recorder.
  fill(QXTemplateDataManager::instance()->talentSkillLoader, "id\tname\ttype\tvalue_a\n13\t勇气\t13\t5\n");
  hooks->createTalent = [this](const auto&, QXTower&) { return std::make_shared<RecordingTalent>(draws); };
  hooks->activeAllPrincessPassiveSkill = [this](const std::string&, QXSceneObject&, QXTower&) {
    draws.push_back("princess");
    return false;
  };
  struct Case {
    int skin;
    std::vector<std::string> expected;
  } cases[] = {
      {1, {"draw 0.25", "talent 40", "princess", "draw 0.00"}},
      {2, {"talent 40", "princess", "draw 0.00"}},  // no skill: no draw at the decision
  };
  for (const auto& c : cases) {
    draws.clear();
    bullets.clear();
    auto r = record(c.skin, c.skin == 1 ? 10001 : 10003);
    r->setTalent1(13);
    auto t = tower(100, 100, r);
    monster(160, 160, 26);
    run(*t, 100, 105);
    ASSERT_EQ(bullets.size(), 1u);
    // The tower stands still while its bullet flies, so no second shot mixes its draws in. The
    // limit of 120 ends the loop even if the bullet never arrives.
    for (int tick = 106; tick < 120 && !bullets[0]->isEnded(); ++tick) bullets[0]->update(tick);
    EXPECT_TRUE(bullets[0]->isEnded());
    EXPECT_EQ(draws, c.expected) << "skin " << c.skin;
    t->dispose();
  }
}

// One critical roll per list attack, drawn before the list is walked: an empty
// list draws it too, so the generator moves on alike whoever is in range.
TEST_F(TowerTest, AListAttackDrawsOneCriticalRollWhateverTheListHolds) {
  auto t = tower(100, 100);
  const struct {
    const char* what;
    int monsters;
  } cases[] = {{"an empty list", 0}, {"one monster", 1}, {"three monsters", 3}};
  for (const auto& c : cases) {
    QXTower::SceneObjectList list;
    for (int i = 0; i < c.monsters; ++i) list.push_back(monster(120 + 10 * i, 120, 30));
    // Cleared after the monsters are made, so that only the attack's own draws are compared.
    draws.clear();
    const std::size_t rolls = callsOf("warrior_critical_strike_trigger").size();
    t->attackSceneObjectList(list, 30, 0);
    EXPECT_EQ(draws, std::vector<std::string>{"draw 0.00"}) << c.what;
    EXPECT_EQ(callsOf("warrior_critical_strike_trigger").size(), rolls + 1) << c.what;
  }
}

TEST_F(TowerTest, AStunnedTowerKeepsItsRhythmButDrawsAndFiresNothing) {
  auto t = tower(100, 100);
  monster(160, 160, 26);
  t->setCannotAttack(true);
  // The range covers the decisions of 100 and 125. Both are stamped as shots although nothing is
  // drawn or fired.
  run(*t, 100, 130);
  EXPECT_TRUE(draws.empty());
  EXPECT_TRUE(bullets.empty());
  EXPECT_EQ(t->lastShootTick(), 125);
  t->setCannotAttack(false);
  // The rhythm was kept, so the next decision is at 150 and its release at 155, the last tick of
  // the run. A tower that began anew at 131 would have released at 136.
  run(*t, 131, 155);
  EXPECT_EQ(bullets.size(), 1u);
}

TEST_F(TowerTest, TargetLostDuringTheWindUpAbandonsTheShot) {
  auto t = tower(100, 100);
  auto m = monster(160, 160, 26);
  run(*t, 100, 102);
  // The target dies after the decision at 100 and before the release at 105. The tower must give
  // up the shot and not stay in its wind-up.
  m->setDead(true);
  run(*t, 103, 110);
  EXPECT_TRUE(bullets.empty());
  EXPECT_FALSE(t->isShoot());
}

TEST_F(TowerTest, WingsOfAPrivilegedOwnerAfterIdleTicks) {
  fightData->isPrivilege = true;
  auto t = tower(100, 100);
  // Counting from the first update at tick 1, tick 74 is the 74th idle one, just short of the 75
  // needed.
  run(*t, 1, 74);
  EXPECT_FALSE(t->playedWingAnimation());
  run(*t, 75, 75);
  EXPECT_TRUE(t->playedWingAnimation()) << "75 idle ticks after the creation";
  auto m = monster(160, 160, 26);
  run(*t, 76, 77);
  EXPECT_FALSE(t->playedWingAnimation()) << "the attack clip takes them away";
  // The target goes during the wind-up, but the attack clip begun at 76 still plays its 12 frames
  // to 88. Idle ticks count only from 89.
  m->setActivity(false);
  run(*t, 78, 88);  // attack clip to its end at 88
  ASSERT_FALSE(t->isPlayShoot());
  const int idleFrom = 89;
  run(*t, idleFrom, idleFrom + 123);
  EXPECT_FALSE(t->playedWingAnimation());
  // 89 + 124 = 213 is the 125th idle tick; the run before ended on the 124th.
  run(*t, idleFrom + 124, idleFrom + 124);
  EXPECT_TRUE(t->playedWingAnimation()) << "125 idle ticks after the attack clip";

  fightData->isPrivilege = false;
  auto plain = tower(300, 300);
  // 201 idle ticks are more than either waiting time, so it is the missing privilege that keeps
  // the wings away.
  run(*plain, 1000, 1200);
  EXPECT_FALSE(plain->playedWingAnimation());
}

TEST_F(TowerTest, LocksAndPermissions) {
  auto t = tower(100, 100);
  EXPECT_TRUE(t->canUseStarLevelUp());
  EXPECT_TRUE(t->canUseRemoveTower());
  t->setTowerRemoveLock(true);
  EXPECT_FALSE(t->canUseRemoveTower());
  t->towerRemoveRefused();
  EXPECT_TRUE(t->canUseRemoveTower()) << "a removal that did not happen frees the tower again";

  t->setTowerLevelUpLock(true);
  // The class TowerLevelUp does not exist yet. The lock is normally released by that clip's last
  // frame, so without a clip it has to be released at once.
  t->playStarLevelUpComplete();
  EXPECT_FALSE(t->towerLevelUpLock()) << "no level-up clip: nothing would end the lock";
  addClasses(battletest::classes({battletest::clipClass("TowerLevelUp", 3)}));
  auto u = tower(200, 200);
  u->setTowerLevelUpLock(true);
  u->playStarLevelUpComplete();
  EXPECT_TRUE(u->towerLevelUpLock());
  // The clip has 3 frames: after 1 tick the lock still holds, and after 1 + 2 it is gone.
  ticks(1);
  EXPECT_TRUE(u->towerLevelUpLock());
  ticks(2);
  EXPECT_FALSE(u->towerLevelUpLock()) << "cleared at the clip's last frame";

  auto other = tower(300, 300, nullptr, "8");
  EXPECT_FALSE(other->canUseStarLevelUp());
  // Built without ending its creation, so both the level-up and the selection are refused.
  auto early = std::make_shared<QXTower>(hooks, "7", nullptr, record(), fightData);
  EXPECT_FALSE(early->canUseStarLevelUp()) << "still in its creation";
  early->select(true);
  EXPECT_FALSE(early->isSelect());
}

TEST_F(TowerTest, SelectionShowsControlsOnlyToTheOwner) {
  std::vector<std::string> shown;
  hooks->showTowerShootRange = [&](QXTower&) { shown.push_back("range"); };
  hooks->showTowerCompoments = [&](QXTower&) { shown.push_back("controls"); };
  // The default owner is the player of this side, and the tower below belongs to the user 8. Its
  // range may be looked at, but it offers no controls.
  auto mine = tower(100, 100);
  auto theirs = tower(300, 300, nullptr, "8");
  mine->select(true);
  EXPECT_EQ(shown, (std::vector<std::string>{"range", "controls"}));
  EXPECT_TRUE(scene->deleteBtnVisible);
  shown.clear();
  theirs->select(true);
  EXPECT_EQ(shown, (std::vector<std::string>{"range"}));
}

TEST_F(TowerTest, NegativeDamageLeavesTheStatisticsAlone) {
  auto t = tower(100, 100);
  t->addDamageStatisticsValue(30);
  // A negative amount is ignored, not subtracted: the sum stays 30 and not 25, and the effective
  // sum does not fall below 0.
  t->addDamageStatisticsValue(-5);
  t->addEffectiveDamageStatisticsValue(-1);
  EXPECT_EQ(t->getDamageStatisticsValue(), 30);
  EXPECT_EQ(t->getEffectiveDamageStatisticsValue(), 0);
}

}  // namespace

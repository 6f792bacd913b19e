// Bullets: whole-pixel flight by battle ticks, arrival with damage, listener,
// explosion and sounds, and the cases where the target is gone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/battle/TowerFixture.h"

namespace {

class CountingAttacker final : public QXAttacker {
 public:
  // Attacks on a list are dropped, so hits counts single-target attacks only.
  void attackSceneObjectList(const std::vector<std::shared_ptr<QXSceneObject>>&, double, std::int32_t) override {}
  void attackSceneObject(QXSceneObject& object, double value, std::int32_t) override {
    hits.push_back(value);
    // The target dies inside the attack call, while the bullet is still in the middle of its
    // arrival.
    if (kills) object.setDead(true);
  }
  std::vector<double> hits;
  bool kills = false;
};

class BulletTest : public battletest::TowerFixture {
 protected:
  BulletTest() {
    addClasses(battletest::classes({
        battletest::clipClass("B_fly", 2, 10, 10, R"(, { "name": "mc_activePoint", "kind": "point", "x": 5, "y": 5 })"),
        battletest::clipClass("B_boom", 3, 20, 20),
        R"({ "name": "bullet_10001", "size": [10, 10], "children": [
             { "name": "bullet", "class": "B_fly" }, { "name": "explode", "class": "B_boom" } ] })",
        // A tip off the turning centre on both axes, so the aim depends on the heading.
        battletest::clipClass("B_tip", 2, 12, 6, R"(, { "name": "mc_activePoint", "kind": "point", "x": 11, "y": 1 })"),
        R"({ "name": "bullet_10002", "size": [12, 6], "children": [
             { "name": "bullet", "class": "B_tip" }, { "name": "centred", "class": "B_fly" } ] })",
    }));
    // A hundred pixels to the right of the default launch point of fire, on the same height, so
    // flights between them run level.
    target->setPosition(200, 50);
    scene->addSceneObject(target, 50);
  }

  std::shared_ptr<QXBullet> fire(double speed, runtime::display::Point from = {100, 50}) {
    // Built directly and not through QXBullet::make, so these tests do not depend on what the pool
    // holds.
    auto b = std::make_shared<QXBullet>(hooks, &attacker, "bullet_", 10001, target, speed);
    b->shoot("7", 30, from);
    return b;
  }
  // Updates from tick 1 on until the bullet ends; the x step of each update.
  std::vector<double> fly(QXBullet& b, int limit = 20) {
    std::vector<double> steps;
    // Stops at the end of the flight, so the number of steps is also the number of updates up to
    // arrival, the unmoving first one included.
    for (int tick = 1; tick <= limit && !b.isEnded(); ++tick) {
      const double before = b.x();
      b.update(tick);
      steps.push_back(b.x() - before);
    }
    return steps;
  }
  // Updates from tick 1 on until the bullet ends, the target moved to
  // `place(tick)` after each; every update's "x,y,heading", space-separated.
  template <class Place>
  std::string flightPath(QXBullet& b, Place place) {
    std::string path;
    for (int tick = 1; tick <= 60 && !b.isEnded(); ++tick) {
      b.update(tick);
      path += (path.empty() ? "" : " ") + std::to_string(static_cast<int>(b.x())) + "," +
              std::to_string(static_cast<int>(b.y())) + "," + std::to_string(b.heading());
      // The target moves after the bullet, so an update aims at the place set after the one before
      // it; the first update sees the place the caller set.
      const runtime::display::Point next = place(tick);
      target->setPosition(next.x, next.y);
    }
    return path;
  }
  // A tower that has just released a bullet at a monster (ticks 100 to 105).
  std::shared_ptr<QXTower> towerWithABulletOut() {
    addClasses(battletest::classes({figure(10001)}));
    auto t = tower(100, 100);
    monster(160, 160, 26);
    // Ticks 100 to 105 bring the tower to its release. flyOut goes on from 106, so the bullet sees
    // no gap in time.
    for (int tick = 100; tick <= 105; ++tick) t->update(tick);
    // An EXPECT does not stop the caller, so the tests assert the count again before they use
    // bullets[0].
    EXPECT_EQ(bullets.size(), 1u);
    return t;
  }
  void flyOut(QXBullet& b) {
    for (int tick = 106; tick < 130 && !b.isEnded(); ++tick) b.update(tick);
    EXPECT_TRUE(b.isEnded());
  }
  // Counts both layers, so a test need not know on which of them an explosion is put.
  std::size_t explosions() const { return scene->aboveObjectLayer().children().size() + scene->belowObjectLayer().children().size(); }

  CountingAttacker attacker;
  std::shared_ptr<battletest::TestMonster> target = std::make_shared<battletest::TestMonster>(std::make_shared<QXMonsterTemplate>());
};

// Everything a caller can read of a bullet, for comparing two of them.
std::string stateOf(QXBullet& b) {
  std::string out;
  // std::to_string writes six decimals, so two states are equal when their values agree to that
  // precision.
  const auto add = [&](const char* name, double v) { out += std::string(name) + "=" + std::to_string(v) + " "; };
  add("x", b.x());
  add("y", b.y());
  add("rotation", b.rotation());
  add("scaleX", b.scaleX());
  add("alpha", b.alpha());
  add("visible", b.visible());
  add("mouse", static_cast<const runtime::display::Node&>(b).mouseEnabled());
  add("canMouse", b.canMouseEnabled());
  add("activity", b.activity());
  add("dead", b.dead());
  add("disposed", b.isDisposed());
  add("shot", b.isShot());
  add("ended", b.isEnded());
  add("heading", b.heading());
  add("travelledX", b.travelled().x);
  add("travelledY", b.travelled().y);
  add("children", static_cast<double>(b.numChildren()));
  add("width", b.width());
  add("height", b.height());
  const auto& inner = b.innerSprite();
  add("innerX", inner.x());
  add("innerY", inner.y());
  add("innerScaleX", inner.scaleX());
  add("innerFills", static_cast<double>(inner.graphics().fills().size()));
  // A missing clip map gives -1 and so differs from an empty one.
  add("clips", b.clipMap() ? static_cast<double>(b.clipMap()->size()) : -1);
  out += "movie=" + b.getCurrentMovieName() + " label=" + b.getCurrentFrameName() + " ";
  add("hasFrame", b.getCurrentFrame() != nullptr);
  // Takes in the clip names of both test sources, so a clip left over from a life with the other
  // source would show.
  for (const char* name : {"bullet", "centred", "explode"}) {
    add(name, b.getFrame(name));
    add("last", b.isLastFrame(name));
  }
  const auto centre = b.getCenterPoint(false);
  add("centreX", centre.x);
  add("centreY", centre.y);
  add("parent", b.parent() != nullptr);
  return out;
}

// A bullet taken from the pool after a life of its own (another source,
// flight and explosion clip, a listener, no hurt) is in the state of a new
// one at every step: made, shot, each update, arrival; it calls back alike,
// and holders of its old life see that life gone.
TEST_F(BulletTest, AReusedBulletIsANewOneInEverythingItShows) {
  target->setPosition(160, 90);
  // Each setting differs from those of the second life below, so anything that is not reset on
  // reuse shows up in the comparison.
  auto first = QXBullet::make(hooks, &attacker, "bullet_", 10002, target, 300);
  first->setShootAnimationName("centred");
  first->setExplodeAnimationName("none");
  first->setCanHurtObject(false);
  int firstHeard = 0;
  first->setOnShootSceneObjectListener([&](QXBullet&, QXSceneObject&) { ++firstHeard; });
  first->shoot("8", 99, {300, 200});
  fly(*first, 60);
  ASSERT_TRUE(first->isEnded());
  ASSERT_EQ(firstHeard, 1);
  // Watches the first life without keeping it alive; the plain address below is there to recognise
  // the same memory later.
  const std::weak_ptr<QXBullet> firstLife = first;
  const QXBullet* address = first.get();
  // The bullet returns to the pool only when its last owner lets go, so both this pointer and the
  // fixture's list are emptied before the pool is checked.
  first.reset();
  bullets.clear();
  ASSERT_TRUE(firstLife.expired());
  ASSERT_EQ(hooks->bulletPool->size(), 1u);

  target->setPosition(200, 50);
  auto reused = QXBullet::make(hooks, &attacker, "bullet_", 10001, target, 250);
  ASSERT_EQ(reused.get(), address) << "taken from the pool";
  EXPECT_EQ(hooks->bulletPool->size(), 0u);
  // An expired weak pointer cannot come back, so the reused bullet must have started a new
  // ownership count.
  EXPECT_TRUE(firstLife.expired()) << "the old life stays gone";
  EXPECT_EQ(reused->shared_from_this(), reused);
  // The measure to compare with: same arguments, but never near the pool.
  auto fresh = std::make_shared<QXBullet>(hooks, &attacker, "bullet_", 10001, target, 250);
  EXPECT_EQ(stateOf(*reused), stateOf(*fresh)) << "made";

  std::vector<std::string> heard[2];
  QXBullet* pair[2] = {reused.get(), fresh.get()};
  for (int i = 0; i < 2; ++i) {
    pair[i]->setOnShootSceneObjectListener(
        [&heard, i](QXBullet& b, QXSceneObject&) { heard[i].push_back("hit at " + std::to_string(b.x())); });
    // Both bullets play into the same sound list, so it is emptied before each one's turn and what
    // it played is added to that bullet's own record.
    sounds.clear();
    pair[i]->shoot("7", 30, {100, 60});
    heard[i].insert(heard[i].end(), sounds.begin(), sounds.end());
  }
  EXPECT_EQ(stateOf(*reused), stateOf(*fresh)) << "shot";
  for (int tick = 1; tick <= 60 && !fresh->isEnded(); ++tick) {
    for (int i = 0; i < 2; ++i) {
      sounds.clear();
      pair[i]->update(tick);
      heard[i].insert(heard[i].end(), sounds.begin(), sounds.end());
    }
    // Moved only after both bullets have updated, so they aim at the same place. Halves are
    // dropped: after tick 3 the target is at (203, 51).
    target->setPosition(200 + tick, 50 + tick / 2);
    ASSERT_EQ(stateOf(*reused), stateOf(*fresh)) << "tick " << tick;
  }
  EXPECT_TRUE(reused->isEnded());
  EXPECT_EQ(heard[0], heard[1]);
  EXPECT_EQ(heard[0].size(), 3u) << "the attack sound, the listener and the hit sound";
  // One hit from each bullet of the pair. The first life's 99 is missing because it was set not to
  // hurt.
  EXPECT_EQ(attacker.hits, (std::vector<double>{30, 30}));
}

// A bullet that something beyond its own life touched (here a layer) is not
// reused: it is destroyed.
TEST_F(BulletTest, ABulletWithALayerIsNotKeptForReuse) {
  auto b = QXBullet::make(hooks, &attacker, "bullet_", 10001, target, 300);
  b->aboveLayer();
  b.reset();
  EXPECT_EQ(hooks->bulletPool->size(), 0u);
  // The counterpart: the same bullet without the layer call is kept, so the layer alone makes the
  // difference.
  auto plain = QXBullet::make(hooks, &attacker, "bullet_", 10001, target, 300);
  plain.reset();
  EXPECT_EQ(hooks->bulletPool->size(), 1u);
}

TEST_F(BulletTest, NoMoveOnTheFirstUpdateThenSeventeenPixelsAtSpeed400) {
  auto b = fire(400);
  const auto steps = fly(*b, 2);
  // At 40 ms a tick, speed 400 comes to 16 pixels; the first move is one more than that, as the 21
  // at speed 500 is in the next test.
  EXPECT_EQ(steps, (std::vector<double>{0, 17}));
  EXPECT_EQ(b->heading(), 0);
}

TEST_F(BulletTest, StepsOfAHundredPixelFlightAtSpeed500) {
  auto b = fire(500);
  // Speed 500 is 20 pixels a tick. The moves add up to 100, the extra pixel of the first being
  // made up by the shorter last one.
  EXPECT_EQ(fly(*b), (std::vector<double>{0, 21, 20, 20, 20, 19})) << "arrives on its sixth update";
  EXPECT_TRUE(b->isEnded());
  EXPECT_EQ(attacker.hits, (std::vector<double>{30}));
  EXPECT_EQ(sounds, (std::vector<std::string>{"7_bullet_attack", "7_bullet_hit"}));
  EXPECT_EQ(explosions(), 1u);
  // The bullet enters the scene once and is taken out on arrival.
  EXPECT_EQ(log, (std::vector<std::string>{"bullet@0", "removed bullet"}));
}

// Whole flights as recorded: each update's place and heading ("x,y,heading"),
// the last one being the arrival, for targets standing, walking and circling
// in every quadrant, with the tip on and off the turning centre.
TEST_F(BulletTest, FlightsFollowTheirRecordedPaths) {
  struct Case {
    const char* name;
    std::int32_t source;
    double speed;
    runtime::display::Point from, at;
    // Used only when circle is 0; otherwise the target goes round and the walk is ignored.
    double vx, vy;      // the target's walk per update
    double circle = 0;  // or a circle of this radius about `at`, a tenth of a radian per update
    const char* path;
  } cases[] = {
      {"standing, right", 10001, 500, {100, 50}, {200, 50}, 0, 0, 0,
       "100,50,0 121,50,0 141,50,0 161,50,0 181,50,0 200,50,0"},
      {"walking away, down right", 10002, 300, {100, 50}, {160, 90}, 1.5, 0.75, 0,
       "100,50,33 110,57,35 120,64,34 130,71,34 140,78,34 150,84,34 160,91,34 165,94,34"},
      {"walking across, up left", 10002, 400, {300, 200}, {180, 120}, 0, 2, 0,
       "300,200,214 286,191,214 273,182,214 259,174,213 245,166,212 231,158,212 217,151,211 202,144,210 187,138,209 186,138,209"},
      {"walking toward, down left", 10002, 250, {250, 40}, {120, 160}, 1, -1, 0,
       "250,40,137 242,47,137 235,54,138 227,61,138 220,67,138 212,74,138 205,81,138 197,87,138 190,94,138 182,101,138 175,107,138 167,114,138 160,120,138 152,127,138 145,134,138 138,140,138 139,140,138"},
      {"circling, up right", 10002, 350, {60, 220}, {150, 120}, 0, 0, 30,
       "60,220,321 71,211,322 83,202,323 94,194,324 106,186,324 117,179,325 129,171,325 141,164,326 153,156,326 165,148,326 164,149,326"},
      {"circling, slow bullet", 10002, 150, {200, 200}, {200, 120}, 0, 0, 45,
       "200,200,300 204,194,303 207,189,304 211,185,305 214,180,306 218,175,306 222,170,306 225,165,306 228,160,306 227,160,304"},
  };
  for (const auto& c : cases) {
    const auto place = [&](int tick) {
      if (c.circle == 0) return runtime::display::Point{c.at.x + c.vx * tick, c.at.y + c.vy * tick};
      return runtime::display::Point{c.at.x + c.circle * std::cos(tick / 10.0), c.at.y + c.circle * std::sin(tick / 10.0)};
    };
    // place(0) is the start seen by the first update. For a circle it is on the rim and not at the
    // centre: radius 30 about (150, 120) starts at (180, 120).
    target->setPosition(place(0).x, place(0).y);
    auto b = std::make_shared<QXBullet>(hooks, &attacker, "bullet_", c.source, target, c.speed);
    b->shoot("7", 30, c.from);
    const std::string path = flightPath(*b, place);
    EXPECT_TRUE(b->isEnded()) << c.name;
    // The heading is worked out anew during flight, falling from 214 to 209 as the target walks
    // across. The last step lands on the aim even if that means a pixel back, as from 138 to 139
    // in the flight toward the walking target.
    EXPECT_EQ(path, c.path) << c.name;
  }
}

// The tip is taken at each shot: shot again with another flight clip, a
// bullet flies as one shot with that clip alone, though its heading is the same.
TEST_F(BulletTest, ASecondShotTakesTheNewClipsTip) {
  const auto standing = [](int) { return runtime::display::Point{160, 90}; };
  target->setPosition(160, 90);
  auto once = std::make_shared<QXBullet>(hooks, &attacker, "bullet_", 10002, target, 300);
  once->setShootAnimationName("centred");
  once->shoot("7", 30, {100, 50});
  auto twice = std::make_shared<QXBullet>(hooks, &attacker, "bullet_", 10002, target, 300);
  twice->shoot("7", 30, {100, 50});
  // Set between the two shots, so the first shot was aimed with the off-centre tip and only the
  // second can pick up the centred one.
  twice->setShootAnimationName("centred");
  twice->shoot("7", 30, {100, 50});
  // The two flights run one after the other in an order the language leaves open; that does no
  // harm because the target stands still.
  EXPECT_EQ(flightPath(*twice, standing), flightPath(*once, standing));
}

TEST_F(BulletTest, HeadingIsWholeDegreesClockwiseFromPlusX) {
  struct Case {
    runtime::display::Point from;
    std::int32_t heading;
  } cases[] = {{{200, 150}, 270}, {{100, 150}, 315}, {{300, 50}, 180}, {{200, -50}, 90}, {{150, 0}, 45}};
  // Read straight after the shot, before any update: the heading is set at launch.
  for (const auto& c : cases) EXPECT_EQ(fire(100, c.from)->heading(), c.heading) << c.from.x << "," << c.from.y;
}

TEST_F(BulletTest, AnInactiveTargetIsNeverShot) {
  target->setActivity(false);
  auto b = fire(500);
  // The shot is refused as a whole: no sound, no place in the scene, and the bullet stays unshot.
  EXPECT_FALSE(b->isShot());
  EXPECT_TRUE(sounds.empty());
  EXPECT_TRUE(log.empty());
}

TEST_F(BulletTest, ATargetThatDiesInFlightTakesNothingButTheHitSoundPlays) {
  bool heard = false;
  auto b = fire(500);
  b->setOnShootSceneObjectListener([&](QXBullet&, QXSceneObject&) { heard = true; });
  b->update(1);
  b->update(2);
  target->setPosition(220, 50);  // followed while alive
  b->update(3);
  // The bullet has taken in the move to x = 220 on its third update, so it keeps that point as its
  // goal once the target is dead.
  target->setDead(true);
  fly(*b);
  EXPECT_TRUE(b->isEnded());
  EXPECT_EQ(b->x(), 220) << "flown to its last centre";
  EXPECT_TRUE(attacker.hits.empty());
  EXPECT_FALSE(heard);
  EXPECT_EQ(explosions(), 0u);
  // Only the sound remains of the arrival; damage, listener and explosion need a target that is
  // alive when the bullet gets there.
  EXPECT_EQ(sounds.back(), "7_bullet_hit");
}

TEST_F(BulletTest, NoHurtCallsOnlyTheListenerOnce) {
  int heard = 0;
  auto b = fire(500);
  b->setCanHurtObject(false);
  // Counts a call only when it names this very target, so a result of 1 proves both the number of
  // calls and the object passed.
  b->setOnShootSceneObjectListener([&](QXBullet&, QXSceneObject& t) { heard += &t == target.get(); });
  fly(*b);
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(attacker.hits.empty());
}

TEST_F(BulletTest, AnAimOnTheLaunchPointArrivesOnTheFirstMove) {
  auto b = fire(500, {200, 50});
  // Two updates: the first never moves a bullet, and the second finds no distance left and
  // arrives.
  EXPECT_EQ(fly(*b).size(), 2u);
  EXPECT_EQ(attacker.hits.size(), 1u);
}

TEST_F(BulletTest, AKillingShotStillShowsItsExplosion) {
  attacker.kills = true;
  auto b = fire(500);
  fly(*b);
  EXPECT_TRUE(target->dead());
  // Whether to explode depends on the target being alive on arrival, before the damage. A target
  // killed earlier in flight gets no explosion.
  EXPECT_EQ(explosions(), 1u);
}

TEST_F(BulletTest, ABulletOfADisposedTowerStillHurtsWithoutACriticalDraw) {
  auto t = towerWithABulletOut();
  ASSERT_EQ(bullets.size(), 1u);
  t->dispose();
  // Cleared after the launch, so anything found below comes from the hit and not from the tower's
  // own attack.
  draws.clear();
  calls.clear();
  // Compared as a difference, so attacks made while setting up do not matter.
  const auto hitsBefore = battle_->attackCount;
  flyOut(*bullets[0]);
  // The disposed tower is still held by the test's pointer, so the bullet can deal its damage
  // through it.
  EXPECT_EQ(battle_->attackCount, hitsBefore + 1) << "the target is hit";
  EXPECT_TRUE(draws.empty());
  EXPECT_TRUE(callsOf("warrior_critical_strike_trigger").empty());
}

TEST_F(BulletTest, ABulletOutlivingItsTowerDealsNothing) {
  auto t = towerWithABulletOut();
  ASSERT_EQ(bullets.size(), 1u);
  std::weak_ptr<QXTower> watched = t;
  // The scene's hold, then the test's own, has to go before the tower can be destroyed.
  scene->removeSceneObject(*t);
  t->dispose();
  t.reset();  // gone, not only disposed
  // Proves the setup: if the bullet in flight, or anything else, still owned the tower, it would
  // not be gone and the test would show nothing.
  ASSERT_TRUE(watched.expired());
  const auto hitsBefore = battle_->attackCount;
  flyOut(*bullets[0]);
  EXPECT_EQ(battle_->attackCount, hitsBefore) << "nothing dealt through a tower that is gone";
}

}  // namespace

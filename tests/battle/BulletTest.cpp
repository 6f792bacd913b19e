// Bullets: whole-pixel flight by battle ticks, arrival with damage, listener,
// explosion and sounds, and the cases where the target is gone.
#include <gtest/gtest.h>

#include "tests/battle/TowerFixture.h"

namespace {

class CountingAttacker final : public QXAttacker {
 public:
  void attackSceneObjectList(const std::vector<std::shared_ptr<QXSceneObject>>&, double, std::int32_t) override {}
  void attackSceneObject(QXSceneObject& object, double value, std::int32_t) override {
    hits.push_back(value);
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
    }));
    target->setPosition(200, 50);
    scene->addSceneObject(target, 50);
  }

  std::shared_ptr<QXBullet> fire(double speed, runtime::display::Point from = {100, 50}) {
    auto b = std::make_shared<QXBullet>(hooks, &attacker, "bullet_", 10001, target, speed);
    b->shoot("7", 30, from);
    return b;
  }
  // Updates from tick 1 on until the bullet ends; the x step of each update.
  std::vector<double> fly(QXBullet& b, int limit = 20) {
    std::vector<double> steps;
    for (int tick = 1; tick <= limit && !b.isEnded(); ++tick) {
      const double before = b.x();
      b.update(tick);
      steps.push_back(b.x() - before);
    }
    return steps;
  }
  // A tower that has just released a bullet at a monster (ticks 100 to 105).
  std::shared_ptr<QXTower> towerWithABulletOut() {
    addClasses(battletest::classes({figure(10001)}));
    auto t = tower(100, 100);
    monster(160, 160, 26);
    for (int tick = 100; tick <= 105; ++tick) t->update(tick);
    EXPECT_EQ(bullets.size(), 1u);
    return t;
  }
  void flyOut(QXBullet& b) {
    for (int tick = 106; tick < 130 && !b.isEnded(); ++tick) b.update(tick);
    EXPECT_TRUE(b.isEnded());
  }
  std::size_t explosions() const { return scene->aboveObjectLayer().children().size() + scene->belowObjectLayer().children().size(); }

  CountingAttacker attacker;
  std::shared_ptr<battletest::TestMonster> target = std::make_shared<battletest::TestMonster>(std::make_shared<QXMonsterTemplate>());
};

TEST_F(BulletTest, NoMoveOnTheFirstUpdateThenSeventeenPixelsAtSpeed400) {
  auto b = fire(400);
  const auto steps = fly(*b, 2);
  EXPECT_EQ(steps, (std::vector<double>{0, 17}));
  EXPECT_EQ(b->heading(), 0);
}

TEST_F(BulletTest, StepsOfAHundredPixelFlightAtSpeed500) {
  auto b = fire(500);
  EXPECT_EQ(fly(*b), (std::vector<double>{0, 21, 20, 20, 20, 19})) << "arrives on its sixth update";
  EXPECT_TRUE(b->isEnded());
  EXPECT_EQ(attacker.hits, (std::vector<double>{30}));
  EXPECT_EQ(sounds, (std::vector<std::string>{"7_bullet_attack", "7_bullet_hit"}));
  EXPECT_EQ(explosions(), 1u);
  EXPECT_EQ(log, (std::vector<std::string>{"bullet@0", "removed bullet"}));
}

TEST_F(BulletTest, HeadingIsWholeDegreesClockwiseFromPlusX) {
  struct Case {
    runtime::display::Point from;
    std::int32_t heading;
  } cases[] = {{{200, 150}, 270}, {{100, 150}, 315}, {{300, 50}, 180}, {{200, -50}, 90}, {{150, 0}, 45}};
  for (const auto& c : cases) EXPECT_EQ(fire(100, c.from)->heading(), c.heading) << c.from.x << "," << c.from.y;
}

TEST_F(BulletTest, AnInactiveTargetIsNeverShot) {
  target->setActivity(false);
  auto b = fire(500);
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
  target->setDead(true);
  fly(*b);
  EXPECT_TRUE(b->isEnded());
  EXPECT_EQ(b->x(), 220) << "flown to its last centre";
  EXPECT_TRUE(attacker.hits.empty());
  EXPECT_FALSE(heard);
  EXPECT_EQ(explosions(), 0u);
  EXPECT_EQ(sounds.back(), "7_bullet_hit");
}

TEST_F(BulletTest, NoHurtCallsOnlyTheListenerOnce) {
  int heard = 0;
  auto b = fire(500);
  b->setCanHurtObject(false);
  b->setOnShootSceneObjectListener([&](QXBullet&, QXSceneObject& t) { heard += &t == target.get(); });
  fly(*b);
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(attacker.hits.empty());
}

TEST_F(BulletTest, AnAimOnTheLaunchPointArrivesOnTheFirstMove) {
  auto b = fire(500, {200, 50});
  EXPECT_EQ(fly(*b).size(), 2u);
  EXPECT_EQ(attacker.hits.size(), 1u);
}

TEST_F(BulletTest, AKillingShotStillShowsItsExplosion) {
  attacker.kills = true;
  auto b = fire(500);
  fly(*b);
  EXPECT_TRUE(target->dead());
  EXPECT_EQ(explosions(), 1u);
}

TEST_F(BulletTest, ABulletOfADisposedTowerStillHurtsWithoutACriticalDraw) {
  auto t = towerWithABulletOut();
  ASSERT_EQ(bullets.size(), 1u);
  t->dispose();
  draws.clear();
  calls.clear();
  const auto hitsBefore = battle_->attackCount;
  flyOut(*bullets[0]);
  EXPECT_EQ(battle_->attackCount, hitsBefore + 1) << "the target is hit";
  EXPECT_TRUE(draws.empty());
  EXPECT_TRUE(callsOf("warrior_critical_strike_trigger").empty());
}

TEST_F(BulletTest, ABulletOutlivingItsTowerDealsNothing) {
  auto t = towerWithABulletOut();
  ASSERT_EQ(bullets.size(), 1u);
  std::weak_ptr<QXTower> watched = t;
  scene->removeSceneObject(*t);
  t->dispose();
  t.reset();  // gone, not only disposed
  ASSERT_TRUE(watched.expired());
  const auto hitsBefore = battle_->attackCount;
  flyOut(*bullets[0]);
  EXPECT_EQ(battle_->attackCount, hitsBefore) << "nothing dealt through a tower that is gone";
}

}  // namespace

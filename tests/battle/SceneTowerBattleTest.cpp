// The scene's tower hooks: draws from the fight's generator, bullets flying
// on the battle clock over the objects and gone from both once they arrive.
#include <gtest/gtest.h>

#include "battle/objects/QXBullet.h"
#include "battle/scene/QXSceneTowerBattle.h"
#include "tests/battle/BattleFixture.h"

namespace {

class Hitting final : public QXAttacker {
 public:
  void attackSceneObjectList(const std::vector<std::shared_ptr<QXSceneObject>>&, double, std::int32_t) override {}
  void attackSceneObject(QXSceneObject&, double value, std::int32_t) override { hits += value; }
  double hits = 0;
};

class SceneTowerBattleTest : public battletest::BattleFixture {
 protected:
  // A monster on the scene at (200, 50), for bullets to fly to.
  std::shared_ptr<battletest::TestMonster> placedTarget() {
    auto target = std::make_shared<battletest::TestMonster>(std::make_shared<QXMonsterTemplate>());
    target->setPosition(200, 50);
    scene->addSceneObject(target, 50);
    return target;
  }
};

TEST_F(SceneTowerBattleTest, DrawsComeFromTheFightsGenerator) {
  auto hooks = QXSceneTowerBattle::make(*scene, nullptr);
  QXRandomSeed reference(12345);
  for (double p : {0.0, 0.3, 0.9, 1.0}) EXPECT_EQ(hooks->isHit(p), reference.isHit(p)) << p;
  EXPECT_EQ(seed->getCount(), 4);
}

TEST_F(SceneTowerBattleTest, BulletsFlyOnTheBattleClockAndLeaveOnArrival) {
  auto hooks = QXSceneTowerBattle::make(*scene, nullptr);
  auto target = placedTarget();
  Hitting attacker;
  std::weak_ptr<QXBullet> watched;
  {
    auto bullet = std::make_shared<QXBullet>(hooks, &attacker, "bullet_", 1, target, 500);
    bullet->shoot("7", 12, {100, 50});
    watched = bullet;
  }
  ASSERT_FALSE(watched.expired()) << "the layer holds it";
  EXPECT_TRUE(battleClock().hasTask(*watched.lock()));
  EXPECT_EQ(scene->aboveObjectLayer().numChildren(), 1u);
  ticks(6);
  EXPECT_EQ(attacker.hits, 12);
  EXPECT_EQ(scene->aboveObjectLayer().numChildren(), 0u);
  EXPECT_TRUE(watched.expired()) << "released at the end of its event";
}

// What the scene does with an ended bullet (off the layer and the clock,
// released after its event) leaves it fit for reuse: the next shot of the
// battle takes it from the pool, and it flies and leaves again the same way.
TEST_F(SceneTowerBattleTest, AnEndedBulletIsTheNextShotAndFliesAgain) {
  auto hooks = QXSceneTowerBattle::make(*scene, nullptr);
  auto target = placedTarget();
  Hitting attacker;
  const QXBullet* first = nullptr;
  for (int shot = 1; shot <= 2; ++shot) {
    std::weak_ptr<QXBullet> watched;
    {
      auto bullet = QXBullet::make(hooks, &attacker, "bullet_", 1, target, 500);
      if (shot == 1) first = bullet.get();
      EXPECT_EQ(bullet.get(), first) << "shot " << shot;
      bullet->shoot("7", 12, {100, 50});
      watched = bullet;
    }
    EXPECT_TRUE(battleClock().hasTask(*watched.lock())) << "shot " << shot;
    EXPECT_EQ(scene->aboveObjectLayer().numChildren(), 1u) << "shot " << shot;
    ticks(6);
    EXPECT_EQ(attacker.hits, 12 * shot);
    EXPECT_EQ(scene->aboveObjectLayer().numChildren(), 0u) << "shot " << shot;
    EXPECT_TRUE(watched.expired()) << "shot " << shot;
    EXPECT_EQ(hooks->bulletPool->size(), 1u) << "shot " << shot;
  }
}

}  // namespace

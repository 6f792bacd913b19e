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

class SceneTowerBattleTest : public battletest::BattleFixture {};

TEST_F(SceneTowerBattleTest, DrawsComeFromTheFightsGenerator) {
  auto hooks = QXSceneTowerBattle::make(*scene, nullptr);
  QXRandomSeed reference(12345);
  for (double p : {0.0, 0.3, 0.9, 1.0}) EXPECT_EQ(hooks->isHit(p), reference.isHit(p)) << p;
  EXPECT_EQ(seed->getCount(), 4);
}

TEST_F(SceneTowerBattleTest, BulletsFlyOnTheBattleClockAndLeaveOnArrival) {
  auto hooks = QXSceneTowerBattle::make(*scene, nullptr);
  auto target = std::make_shared<battletest::TestMonster>(std::make_shared<QXMonsterTemplate>());
  target->setPosition(200, 50);
  scene->addSceneObject(target, 50);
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

}  // namespace

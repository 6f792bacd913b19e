// The tower figures, bullets and tower decorations in content/ carry what
// the towers read: both facings, the shoot label and shoot point, the bullet
// clips, the creation, level-up and star-mark clips.
#include <gtest/gtest.h>

#include "runtime/display/Clip.h"
#include "tests/battle/MapFixture.h"
#include "tests/battle/TowerFixture.h"

namespace {

class ContentTowerTest : public battletest::TowerFixture {
 protected:
  ContentTowerTest() {
    addClasses(battletest::readSourceFile("content/bundles/common.json"));
    addClasses(battletest::readSourceFile("content/bundles/tower_10001.json"));
  }
};

TEST_F(ContentTowerTest, AContentTowerCreatesShootsAndLevelsUp) {
  auto t = std::make_shared<QXTower>(hooks, "7", nullptr, record(), fightData);
  for (const char* clip : {"s_br", "s_tr", "a_br", "a_tr"}) EXPECT_TRUE(t->getMovie(clip)) << clip;
  t->setPosition(100, 100);
  scene->addSceneObject(t);
  t->initTower();
  const auto before = t->numChildren();
  t->playCreatingAnimation();
  EXPECT_TRUE(t->isCreating());
  EXPECT_EQ(t->numChildren(), before + 1) << "the creation clip on top";
  t->stopCreatingAnimation();
  EXPECT_FALSE(t->isCreating());
  EXPECT_EQ(t->numChildren(), before + 1) << "the creation clip gone, the star mark on top";
  EXPECT_EQ(t->getBattleWarriorInfo()->starLvl(), 1) << "the star mark shows one star";

  const auto g = t->getGravityPoint(true);
  monster(g.x + 40, g.y + 30, 26);
  t->update(100);
  // The figures are strip clips: the shot leaves on their last frame but one.
  const int release = t->getMovie("a_br")->totalFrames() - 1;
  EXPECT_EQ(t->castingTick(), release);
  EXPECT_TRUE(t->getShootPoint());
  for (int tick = 101; tick < 100 + release; ++tick) t->update(tick);
  EXPECT_TRUE(bullets.empty());
  t->update(100 + release);
  ASSERT_EQ(bullets.size(), 1u);
  EXPECT_TRUE(bullets[0]->getMovie("bullet"));
  EXPECT_TRUE(bullets[0]->getMovie("explode"));

  t->setStarLevel(3);
  EXPECT_EQ(t->getBattleWarriorInfo()->starLvl(), 3);
  t->setTowerLevelUpLock(true);
  t->playStarLevelUpComplete();
  EXPECT_TRUE(t->towerLevelUpLock());
  ticks(12);
  EXPECT_FALSE(t->towerLevelUpLock());
}

}  // namespace

// The battle's shared pictures in content/ are the ones the map objects and
// default buff pictures ask for, with the key points they read.
#include <gtest/gtest.h>

#include "battle/objects/QXObstacle.h"
#include "battle/objects/QXSurfaceElement.h"
#include "battle/scene/QXGlobalFunctionTargeting.h"
#include "enum/BuffConst.h"
#include "enum/KeyPointNames.h"
#include "tests/battle/BattleFixture.h"
#include "tests/battle/MapFixture.h"

namespace {

// Loads the real bundle instead of classes written in the test, so a clip renamed or removed in
// content/ fails here.
class ContentMapObjectsTest : public battletest::BattleFixture {
 protected:
  ContentMapObjectsTest() { addClasses(battletest::readSourceFile("content/bundles/common.json")); }
};

TEST_F(ContentMapObjectsTest, ObstacleMarkSurfaceElementAndDefaultBuffPicturesAreThere) {
  auto stone = std::make_shared<QXObstacle>("1");
  ASSERT_TRUE(stone->getMovie());
  EXPECT_TRUE(stone->getMovie()->hasPoint(KeyPointNames::POINT_NAME_GRAVITY_POINT));
  EXPECT_EQ(stone->getOffset(), (runtime::display::Point{22, 32}));
  stone->showObstacleStandArea(false);
  ASSERT_TRUE(stone->standArea());
  // The frames are counted on a fresh instance from the cache, not on the area shown under the
  // stone.
  EXPECT_EQ(cache().createByDefinition(QXObstacle::STAND_AREA_CLASS)->totalFrames(), 2);
  EXPECT_NE(space_.find("DeleteObstacleButton"), nullptr);

  // The mark has to be animated: a picture of one frame would exist and still fail.
  auto mark = std::make_shared<QXSurfaceElement>();
  ASSERT_TRUE(mark->getMovie());
  EXPECT_GT(mark->getMovie()->totalFrames(), 1);

  // Each type needs an animated picture placed at the head. The ASSERT ends the test on a missing
  // picture, because the checks after it dereference the pointer.
  for (int type : {6, 8, 9, 10, 11, 12, 14}) {
    auto picture = QXGlobalFunction::getDefaultBuffBitmapMovie(type);
    ASSERT_TRUE(picture) << type;
    EXPECT_GT(picture->totalFrames(), 1) << type;
    EXPECT_EQ(QXGlobalFunction::getSkillPositionType(picture.get()), QXGlobaldef::SKILL_POSITION_TYPE_HEAD) << type;
  }
}

}  // namespace

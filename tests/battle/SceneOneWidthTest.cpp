// One scene width for every layout and every pick: the map bitmap's, not the
// width of what the scene holds. A scene whose content reaches past the map
// still puts a tower, a tap, the tutorial's cell and the road marks of a cell
// at the same point (layout point + map width / 2, + 150).
#include <gtest/gtest.h>

#include "runtime/display/Shape.h"
#include "tests/battle/ScenePlacementFixture.h"

namespace {

using runtime::display::Point;

class SceneOneWidthTest : public battletest::ScenePlacementFixture {};

TEST_F(SceneOneWidthTest, TowersTapsAndMarksOfACellMeetWhateverTheSceneHolds) {
  startFight();
  // A decoration hanging past the right edge widens the scene's content.
  auto wide = std::make_shared<runtime::display::Shape>();
  wide->graphics().beginFill(0x000000);
  wide->graphics().drawRect(0, 0, scene->mapWidth() + 136, 10);
  wide->graphics().endFill();
  scene->addChild(wide);
  ASSERT_NE(scene->width(), scene->mapWidth());
  scene->setPosition(-120, -40);  // a dragged map

  struct Case {
    int row, col;
  };
  for (const Case c : {Case{0, 1}, Case{2, 1}}) {
    MapData& map = *scene->battleMapData();
    const Point layout = map.getGridLayoutPoint(c.row, c.col);
    const Point marks{layout.x + scene->mapWidth() / 2, layout.y + 150};  // obstacles, road marks, the tutorial
    EXPECT_EQ(map.getGridPoint(c.row, c.col), marks) << c.row << "_" << c.col;

    const auto tower = place(c.row, c.col);
    ASSERT_TRUE(tower) << c.row << "_" << c.col;
    const Point gravity = tower->getGravityPoint(false);
    EXPECT_EQ(tower->x() + gravity.x, marks.x) << "the tower stands on its cell";
    EXPECT_EQ(tower->y() + gravity.y, marks.y + 12);

    const Point tap = scene->localToGlobal({marks.x, marks.y + 12});  // the diamond's middle, on screen
    EXPECT_EQ(map.getGrid(*scene, tap.x, tap.y).get(), cell(c.row, c.col)) << "a tap there names the cell";
  }
}

}  // namespace

// Obstacles before the first wave: refused where they would cut a start off
// (and on starts and ends), roads found again on placing and removing, the
// count, the obstacle time, the road guide's frames and the road marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/objects/QXObstacle.h"
#include "battle/scene/QXGrid.h"
#include "battle/scene/UserOperation.h"
#include "tests/battle/SceneWavesFixture.h"

namespace {

using Op = UserOperation;

// Two rows of road between a start at 0_0 and the end at 0_3: every inner
// cell has a way round it. 1_2 is a slope.
constexpr const char* kWideRoad =
    "row_col\tbaseType\tfunType\tnpcType\tnpcValue\n"
    "0_0\t110\t101\t\t\n0_1\t110\t1\t\t\n0_2\t110\t1\t\t\n0_3\t110\t3\t\t\n"
    "1_0\t110\t1\t\t\n1_1\t110\t1\t\t\n1_2\t311\t1\t\t\n1_3\t110\t1\t\t\n";

// Adds the obstacle's clip and a way to build the wide map in place of the fixture's own. The
// tests queue operations and then run the clock, since nothing happens to a cell until the
// operation's tick comes.
class SceneObstaclesTest : public battletest::SceneWavesFixture {
 protected:
  SceneObstaclesTest() {
    addClasses(R"({"classes": [{"name": "Obstacle", "size": [44, 40], "children": [)"
               R"({"name": "mc_gravityPoint", "kind": "point", "x": 22, "y": 32}]}]})");
  }
  // The rows, the tollgate's 2 by 4 size and its centre have to agree with the map and be set
  // before build. The default wait of 600000 ms is 15000 ticks of 40 ms, so the first wave stays
  // far off and the obstacle time stays open.
  void buildWide(double delay = 600000) {
    grid_ = battletest::loadGrid(kWideRoad);
    params.gridTeplateMap = std::make_shared<MapData::GridFileRows>(grid_->getValueMap());
    shapeTollgate = [](QXTollgateTemplate& t) {
      t.row_num = 2;
      t.col_num = 4;
      t.centre_point = "1,1";
    };
    build(delay);
  }
  std::shared_ptr<QXGrid> cell(int row, int col) { return scene->battleMapData()->getGridAt(row, col); }
  // Looks at the road of start 101, the one start on the wide map, and compares positions alone.
  // The at call throws when that road is missing, so a lost road fails the test loudly.
  bool roadHas(int row, int col) {
    const auto& road = *scene->battleSceneData().monsterRoadPathMap.at(101);
    return std::any_of(road.begin(), road.end(), [&](const RoadNode& n) { return n.pos == GridPos{row, col}; });
  }
  // An operation carries the column in x and the row in y, the reverse of the argument order here.
  // Any type other than adding is queued as a removal.
  void queue(int type, int row, int col) {
    UserOperation op;
    op.x = col;
    op.y = row;
    if (type == Op::USER_OPERATION_TIYE_ADD_OBSTACLE) scene->addAddObstacleUserOperationData(op);
    else scene->addRemoveObstacleUserOperationData(op);
  }
  int left() { return scene->battleSceneData().currentObstacleNum(); }
};

// An operation queued at tick 5 runs at 6. The count goes from 3 to 2 on placing and back to 3 on
// removing. The second removal finds an empty cell and must not raise it to 4.
TEST_F(SceneObstaclesTest, AnObstacleReroutesTheRoadAndItsRemovalGivesTheCountBack) {
  buildWide();
  scene->playGame();
  runTo(5);
  ASSERT_TRUE(roadHas(0, 1));
  EXPECT_EQ(left(), 3);
  queue(Op::USER_OPERATION_TIYE_ADD_OBSTACLE, 0, 1);
  runTo(6);
  ASSERT_TRUE(cell(0, 1)->obstacle);
  EXPECT_FALSE(roadHas(0, 1)) << "the road goes round";
  EXPECT_EQ(left(), 2);
  EXPECT_EQ(cell(0, 1)->obstacle->grid(), cell(0, 1));
  EXPECT_FALSE(scene->startImmediateAnimationPlaying);

  queue(Op::USER_OPERATION_TIYE_REMOVE_OBSTACLE, 0, 1);
  runTo(7);
  EXPECT_FALSE(cell(0, 1)->obstacle);
  EXPECT_TRUE(roadHas(0, 1));
  EXPECT_EQ(left(), 3);
  queue(Op::USER_OPERATION_TIYE_REMOVE_OBSTACLE, 0, 1);  // nothing there now
  runTo(8);
  EXPECT_EQ(left(), 3);
}

TEST_F(SceneObstaclesTest, CellsThatWouldCutARoadAndStartsAndEndsAreRefused) {
  // On single-file roads a blocked inner cell leaves no way round, which the wide map cannot show.
  build(600000);  // the fixture map: single-file roads
  MapData& map = *scene->battleMapData();
  struct Case {
    int row, col;
    const char* what;
  } refused[] = {{1, 4, "the only way from start 102"}, {5, 2, "the only way from start 101"},
                 {0, 4, "a start"}, {3, 5, "the end"}, {0, 1, "a tower cell"}, {9, 9, "off the map"}};
  for (const auto& c : refused) {
    EXPECT_FALSE(scene->canAddObstacle(map.getGridAt(c.row, c.col).get())) << c.what;
  }
  // Taken before the operation is queued, so the comparison further down shows that a refused
  // obstacle leaves the roads as they were.
  const auto roadsBefore = scene->battleSceneData().monsterRoadPathMap;
  scene->playGame();
  queue(Op::USER_OPERATION_TIYE_ADD_OBSTACLE, 1, 4);
  runTo(3);
  EXPECT_FALSE(map.getGridAt(1, 4)->obstacle) << "only a warning in the log";
  EXPECT_EQ(left(), 3);
  EXPECT_EQ(scene->battleSceneData().monsterRoadPathMap, roadsBefore);
  EXPECT_FALSE(map.getGridAt(1, 4)->obstacleMask) << "the test clears its mask";
}

// The order of ticks is the point. The add runs at 3 and uses up the one obstacle, start now is
// queued at 3 for 11, and the removal, queued after it, overtakes it at 4 and gives the obstacle
// back. So at 12 the add is refused although one is left.
TEST_F(SceneObstaclesTest, AfterStartNowObstacleOperationsAreRefusedAndTheLastOnePlaysTheHint) {
  params.monsterBornTemplates = {row(1, 101, "13001,")};
  buildWide(10000);
  scene->battleSceneData().currentObstacleData.setValue(1);
  scene->playGame();
  runTo(2);
  queue(Op::USER_OPERATION_TIYE_ADD_OBSTACLE, 1, 1);
  runTo(3);
  EXPECT_EQ(left(), 0);
  EXPECT_TRUE(scene->startImmediateAnimationPlaying) << "no obstacle left";
  scene->startFightImmediate();  // runs at 11, spawning from 12
  queue(Op::USER_OPERATION_TIYE_REMOVE_OBSTACLE, 1, 1);  // runs at 4: still the obstacle time
  runTo(4);
  EXPECT_EQ(left(), 1);
  runTo(11);
  queue(Op::USER_OPERATION_TIYE_ADD_OBSTACLE, 0, 1);  // runs at 12, after the obstacle time closed
  runTo(13);
  EXPECT_FALSE(scene->isAddObstacleTime);
  EXPECT_FALSE(cell(0, 1)->obstacle);
  EXPECT_EQ(scene->monsterRoadGuideArea(), nullptr) << "the guide goes when spawning starts";
}

// The first cell takes frame 0 and the last takes 5. Between them a step to a lower column gives
// 2, to a higher column 4, to a lower row 3 and to a higher row 1. So 3_5 to 3_4 puts 2 on 3_4,
// and 2_3 to 3_3 puts 1 on 3_3.
TEST_F(SceneObstaclesTest, TheGuideFrameOfEachCellFollowsItsStepFromThePreviousCell) {
  auto road = [](std::vector<GridPos> cells) {
    MonsterRoad r;
    for (auto p : cells) r.push_back({p, false});
    return r;
  };
  struct Case {
    MonsterRoad road;
    std::vector<int> frames;
  } cases[] = {
      {road({{3, 5}, {3, 4}, {2, 4}, {1, 4}, {0, 4}}), {0, 2, 3, 3, 5}},
      {road({{2, 2}, {2, 3}, {3, 3}, {3, 2}}), {0, 4, 1, 5}},
      {road({{0, 0}, {0, 1}, {1, 1}}), {0, 0, 5}},  // after the cell 0_0 the next counts as a first
  };
  for (const auto& c : cases) EXPECT_EQ(QXScene::roadGuideFrames(c.road), c.frames);
}

TEST_F(SceneObstaclesTest, MarksGoOnTheFlatFreeRoadCellsAroundAndTheGuideDrawsEveryRoadCell) {
  // These classes must be known before buildWide, because the guide is drawn during set-up. The
  // guide needs six frames for the values 0 to 5.
  addClasses(R"({"classes": [)"
             R"({"name": "MonsterRoadGuide", "size": [48, 24], "frames": 6},)"
             R"({"name": "GridMark", "size": [48, 24], "frames": 2}]})");
  buildWide();
  ASSERT_NE(scene->monsterRoadGuideArea(), nullptr) << "shown at set-up";
  EXPECT_EQ(scene->monsterRoadGuideArea()->numChildren(), scene->battleSceneData().monsterRoadPathMap.at(101)->size());
  EXPECT_EQ(scene->childAt(2), scene->monsterRoadGuideArea());

  // The block of three by three around 0_1 has six cells on this map, and without the slope five
  // remain, the asked cell first. The same five are counted as children of the mark area below.
  EXPECT_EQ(scene->gridMarkCells(cell(0, 1).get()),
            (std::vector<GridPos>{{0, 1}, {1, 1}, {0, 2}, {0, 0}, {1, 0}}))
      << "the slope 1_2 takes none; the start is a road cell and does";
  EXPECT_TRUE(scene->gridMarkCells(cell(1, 2).get()).empty()) << "a slope takes no marks";
  EXPECT_TRUE(scene->canAddObstacle(cell(1, 2).get())) << "but may take an obstacle";
  scene->addGridMark(cell(0, 1).get(), false);
  ASSERT_NE(scene->gridMarkArea(), nullptr);
  EXPECT_EQ(scene->gridMarkArea()->numChildren(), 5U);
  EXPECT_DOUBLE_EQ(scene->gridMarkArea()->childAt(0)->alpha(), 0.8);
  scene->removeGridMark();
  EXPECT_EQ(scene->gridMarkArea(), nullptr);
}

}  // namespace

// The battle map: cells and their predicates, layout points, picking a raised
// cell under the pointer and the neighbouring tower cell.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "battle/scene/MapData.h"
#include "runtime/display/Group.h"
#include "tests/battle/MapFixture.h"

namespace {

using runtime::display::Group;
using runtime::display::Point;

struct Pos {
  int row;
  int col;
};

// Gives the map a scene with a known width and a position off the origin, so that a forgotten
// conversion between the scene and its parent shifts the result and fails a test.
class MapDataTest : public battletest::MapFixture {
 protected:
  MapDataTest() {
    // The rectangle gives the otherwise empty group its width of 400, the same value the map is
    // told below.
    scene_.graphics().beginFill(0x000000);
    scene_.graphics().drawRect(0, 0, kSceneWidth, 10);
    scene_.graphics().endFill();
    scene_.setPosition(kSceneX, kSceneY);
    map_.setSceneWidth(kSceneWidth);
  }

  // A point (in the scene's parent) whose picking values are a (row) and b (column).
  static Point pointOf(double a, double b) {
    // The inverse of picking: a step in row moves (-24, +12), a step in column (+24, +12), and 150
    // is the map's offset from the top. For a = b = 0.5 the point is (0 + 200 - 30, 12 + 150 + 20)
    // = (170, 182).
    return {24 * (b - a) + kSceneWidth / 2 + kSceneX, 12 * (a + b) + 150 + kSceneY};
  }
  // The middle of the picking square of (row, col).
  static Point middleOf(int row, int col) { return pointOf(row + 0.5, col + 0.5); }

  // Turns the picked cell into its position, and no cell into an empty optional, so that a case
  // can state either.
  static std::optional<Pos> where(const std::shared_ptr<QXGrid>& cell) {
    if (!cell) return std::nullopt;
    return Pos{cell->rowIndex, cell->colIndex};
  }

  static constexpr double kSceneWidth = 400;
  static constexpr double kSceneX = -30;
  static constexpr double kSceneY = 20;
  Group scene_;
};

TEST_F(MapDataTest, BuildMakesEveryCellOfTheRectangleAndListsDecorationsInRowMajorOrder) {
  ASSERT_EQ(map_.getGrids().size(), 6u);
  for (const auto& line : map_.getGrids()) ASSERT_EQ(line.size(), 6u);
  EXPECT_EQ(cell(3, 2).rowIndex, 3);
  EXPECT_EQ(cell(3, 2).colIndex, 2);
  EXPECT_EQ(cell(3, 2).gridTemplate(), nullptr);  // no row in the file: an empty cell
  ASSERT_EQ(map_.getDecorateGrids().size(), 2u);
  // Compared by address: the list refers to the same cells as the grid and holds no copies.
  EXPECT_EQ(map_.getDecorateGrids()[0].get(), &cell(0, 0));
  EXPECT_EQ(map_.getDecorateGrids()[1].get(), &cell(4, 2));
  EXPECT_TRUE(map_.getSurfaceElementGrids().empty());  // no surface-element table loaded
  // The fixture has already built this map, and a second build is refused.
  EXPECT_THROW(map_.createGrids(rows_->getValueMap()), std::exception);
}

TEST_F(MapDataTest, SurfaceElementCellsNeedTheirRow) {
  ASSERT_EQ(loadText("surface_element.txt", "id\ttype\tdescription\tvalue_1\n1\t1\t攻击提高\t10\n"), "");
  // A new map is needed because the fixture's was built before the table was loaded, and the list
  // is filled during the build.
  MapData map(kSide, kSide);
  map.createGrids(rows_->getValueMap());
  ASSERT_EQ(map.getSurfaceElementGrids().size(), 1u);
  EXPECT_EQ(map.getSurfaceElementGrids()[0]->rowIndex, 4);
  EXPECT_EQ(map.getSurfaceElementGrids()[0]->colIndex, 4);
}

TEST_F(MapDataTest, CellPredicates) {
  // The columns follow the order of the checks below. A start or end cell is a road too, and flat
  // alone does not make a cell buildable.
  struct Case {
    Pos pos;
    bool road, start, end, flat, buildable;
  };
  const Case cases[] = {
      {{1, 4}, true, false, false, true, false},   // road, layer 1
      {{0, 4}, true, true, false, true, false},    // start 102
      {{3, 5}, true, false, true, true, false},    // end
      {{0, 3}, false, false, false, true, true},   // tower cell, layer 2
      {{4, 1}, false, false, false, true, false},  // first player's area: never a tower here
      {{4, 2}, false, false, false, true, false},  // decoration
      {{0, 0}, false, false, false, false, false}, // ground decoration
      {{2, 0}, false, false, false, false, false}, // slope
      {{3, 2}, false, false, false, false, false}, // empty
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pos.row) + "_" + std::to_string(c.pos.col));
    const QXGrid& grid = cell(c.pos.row, c.pos.col);
    EXPECT_EQ(grid.isRoad(), c.road);
    EXPECT_EQ(grid.isStartPoint(), c.start);
    EXPECT_EQ(grid.isEndPoint(), c.end);
    EXPECT_EQ(grid.isFlat(), c.flat);
    EXPECT_EQ(grid.canCreateTower(), c.buildable);
  }
  // Something standing on a cell, or an obstacle test, takes it off the road.
  cell(3, 5).obstacleMask = true;
  // The mask is undone afterwards and the cell is a road again, so the answer is worked out on
  // each call and not stored at build time.
  EXPECT_FALSE(cell(3, 5).isRoad());
  cell(3, 5).obstacleMask = false;
  EXPECT_TRUE(cell(3, 5).isRoad());
  // The object is a mere token that is not null; nothing may be called on it.
  cell(1, 4).obstacle = battletest::standing<QXObstacle>();
  EXPECT_FALSE(cell(1, 4).isRoad());
  cell(0, 3).tower = battletest::standing<QXTower>();
  EXPECT_FALSE(cell(0, 3).canCreateTower());
}

TEST_F(MapDataTest, GetGridAtAnswersNullOffTheMap) {
  // The extreme values matter because a check that first adds to or subtracts from the index would
  // overflow; they have to be turned down by comparison alone.
  for (const Pos pos : {Pos{-1, 0}, Pos{0, -1}, Pos{6, 0}, Pos{0, 6}, Pos{std::numeric_limits<int>::min(), 0},
                        Pos{0, std::numeric_limits<int>::max()}})
    EXPECT_EQ(map_.getGridAt(pos.row, pos.col), nullptr) << pos.row << "_" << pos.col;
  EXPECT_NE(map_.getGridAt(5, 5), nullptr);
}

TEST_F(MapDataTest, LayoutPointsAreTheDiamondsTopCornerLessTheRaise) {
  struct Case {
    Pos pos;
    Point point;
  };
  // x is 24 * (col - row) and y is 12 * (row + col) less the raise. For (5, 0) that is -120 and 60
  // - 24 = 36; for (-1, 7), which has no cell, 192 and 72 come from the formula alone.
  const Case cases[] = {
      {{0, 0}, {0, 0}},       // ground
      {{2, 2}, {0, 0}},       // layer 2 at (2, 2) is drawn where the ground cell (0, 0) lies
      {{1, 1}, {0, 0}},       // layer 1 at (1, 1) likewise
      {{5, 0}, {-120, 36}},   // layer 1: 12 * 5 - 24
      {{2, 0}, {-48, 12}},    // layer-1 slope: raised by 12
      {{3, 2}, {-24, 60}},    // empty: no raise
      {{-1, 7}, {192, 72}},   // off the map: no raise
      {{0, 3}, {72, -12}},    // layer 2: 36 - 48
  };
  for (const Case& c : cases) {
    EXPECT_EQ(map_.getGridLayoutPoint(c.pos.row, c.pos.col), c.point) << c.pos.row << "_" << c.pos.col;
  }
  // The same point moved into the scene, by half its width and 150 down: (80, 186).
  EXPECT_EQ(map_.getGridPoint(5, 0), (Point{-120 + kSceneWidth / 2, 36 + 150}));
}

TEST_F(MapDataTest, RaiseOfEveryBaseType) {
  struct Case {
    int baseType;
    int raise;
  };
  // The raise is no plain multiple of the layer: from 110 to 120 it grows by 24, but from 311 to
  // 321 and from 411 to 421 by 18. Types not known, such as 115 and -1, count as ground.
  const Case cases[] = {{0, 0},    {100, 0},  {110, 24}, {120, 48}, {311, 12}, {314, 12}, {321, 30}, {324, 30},
                        {411, 24}, {414, 24}, {421, 42}, {424, 42}, {115, 0},  {-1, 0}};
  for (const Case& c : cases) EXPECT_EQ(QXGrid::raiseOf(c.baseType), c.raise) << c.baseType;
}

TEST_F(MapDataTest, PickingTriesLayerOneThenLayerTwoAndNeverTheGround) {
  struct Case {
    const char* what;
    double a, b;
    std::optional<Pos> picked;
  };
  // With r and c the floors of a and b, the candidates are (r + 1, c + 1) if it is on layer 1,
  // then (r + 2, c + 2) if it is on layer 2. For (-1.5, 1.5) these are (-1, 2), off the map, and
  // (0, 3), which is picked. Rows above -2 are brought to -2, so -50 gives the same cell.
  const Case cases[] = {
      {"layer 1 at (1,1) before layer 2 at (2,2)", 0.5, 0.5, Pos{1, 1}},
      {"row -1: layer 1 at (0,1)", -0.5, 0.5, Pos{0, 1}},
      {"row -2: layer 2 at (0,3)", -1.5, 1.5, Pos{0, 3}},
      {"far above the top corner: still row -2", -50, 1.2, Pos{0, 3}},
      {"a flat road cell is picked", 2.5, 2.5, Pos{3, 3}},
      {"(2,1) of layer 1", 1.5, 0.2, Pos{2, 1}},
      {"ground at (0,0), layer 1 at (1,1) is not layer 2", -0.5, -0.5, std::nullopt},
      {"slope at (2,0)", 1.5, -0.5, std::nullopt},
      {"road of layer 1 at (3,4) cannot be a layer-2 pick", 1.5, 2.5, std::nullopt},
      {"row past the map", 6.5, 0.5, std::nullopt},
      {"column past the map", 0.5, 6.5, std::nullopt},
      {"last position: both raised cells off the map", 5.5, 5.5, std::nullopt},
      {"far below", 1e12, 1e12, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Point p = pointOf(c.a, c.b);
    const auto picked = where(map_.getGrid(scene_, p.x, p.y));
    // Has to stop the test on a mismatch, since the lines below read both optionals.
    ASSERT_EQ(picked.has_value(), c.picked.has_value());
    if (picked) {
      EXPECT_EQ(picked->row, c.picked->row);
      EXPECT_EQ(picked->col, c.picked->col);
    }
  }
  // Not a number fails every ordered comparison, and converting it to an integer is undefined, so
  // it needs a case of its own.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(map_.getGrid(scene_, nan, nan), nullptr);
}

TEST_F(MapDataTest, SiblingTowerCellIsTheLastBuildableOfTheNineNotTheNearest) {
  // The search covers the square under the point and its eight neighbours, here rows and columns
  // -1 to 1, and keeps overwriting its result, so the last hit remains. Each tower placed below
  // removes the current winner and uncovers the one before it.
  const Point p = middleOf(0, 0);
  // (0,1) via (-1,0), (1,1) via (0,0), (2,1) via (1,0): the last in row-major order wins.
  EXPECT_EQ(map_.getSiblingTowerGrid(p.x, p.y, scene_).get(), &cell(2, 1));
  cell(2, 1).tower = battletest::standing<QXTower>();
  EXPECT_EQ(map_.getSiblingTowerGrid(p.x, p.y, scene_).get(), &cell(1, 1));
  // Sharing one token between cells is enough, since only its presence is tested.
  cell(1, 1).tower = cell(2, 1).tower;
  EXPECT_EQ(map_.getSiblingTowerGrid(p.x, p.y, scene_).get(), &cell(0, 1));
  cell(0, 1).tower = cell(2, 1).tower;
  EXPECT_EQ(map_.getSiblingTowerGrid(p.x, p.y, scene_), nullptr);

  // The neighbours have rows 5 to 7, and a raised cell lies at least one row further on, so each
  // candidate is off the 6-row map.
  const Point off = middleOf(6, 0);
  EXPECT_EQ(map_.getSiblingTowerGrid(off.x, off.y, scene_), nullptr);
  const Point above = pointOf(-9, 2.5);  // row -2, column 2: only (-2,1) gives a tower cell, layer 2 at (0,3)
  EXPECT_EQ(map_.getSiblingTowerGrid(above.x, above.y, scene_).get(), &cell(0, 3));
}

TEST_F(MapDataTest, CentreCellComesFromTheTollgate) {
  QXTollgateTemplate tollgate;
  tollgate.centre_point = "4,2";
  EXPECT_EQ(map_.getCenterGrid(tollgate).get(), &cell(4, 2));
  // The text must hold exactly two numbers, row then column, that name a cell of the map; anything
  // else gives null and no exception.
  for (const char* text : {"", "4", "4,2,1", "9,9"}) {
    tollgate.centre_point = text;
    EXPECT_EQ(map_.getCenterGrid(tollgate), nullptr) << text;
  }
}

TEST_F(MapDataTest, DisposeForgetsStandingObjectsAndDropsTheCells) {
  // A second owner keeps the cell alive after the map drops it, so its state can still be read.
  // Whoever holds a cell like this must no longer find a tower on it.
  auto keep = map_.getGridAt(1, 1);
  keep->tower = battletest::standing<QXTower>();
  map_.dispose();
  EXPECT_EQ(keep->tower, nullptr);
  EXPECT_NE(keep->gridTemplate(), nullptr);  // the cell itself is not ended
  // The rows are gone after dispose, and a lookup that was valid before answers null instead of
  // reading past the empty grid.
  EXPECT_TRUE(map_.getGrids().empty());
  EXPECT_EQ(map_.getGridAt(1, 1), nullptr);
}

}  // namespace

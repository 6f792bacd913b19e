// Monster roads: the path finder against the search as the game defines it
// (sort the open list stably by f, take the first), the road map's order, the
// centre node and the failures (no end, a cut start).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "battle/scene/MapData.h"
#include "battle/scene/QXAstar.h"
#include "runtime/display/Stage.h"
#include "tests/battle/MapFixture.h"
#include "ui/QXScrollMessage.h"

namespace {

// The search word for word: a list of marks sorted in full before each pick.
MonsterRoad referenceFindWay(const GridRows& cells, GridPos start, GridPos end) {
  struct Mark {
    int row, col, parent, g, f;
  };
  const int rows = static_cast<int>(cells.size());
  const int cols = static_cast<int>(cells[0].size());
  std::vector<Mark> all{{start.row, start.col, -1, 0, 0}};
  std::vector<int> open;
  std::vector<bool> marked(static_cast<std::size_t>(rows * cols), false);
  int current = 0;
  while (true) {
    const Mark from = all[static_cast<std::size_t>(current)];
    const int steps[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    for (const auto& s : steps) {
      const int r = from.row + s[0], c = from.col + s[1];
      if (r < 0 || r >= rows || c < 0 || c >= cols) continue;
      if (!cells[r][c]->isRoad() || marked[static_cast<std::size_t>(r * cols + c)]) continue;
      const int g = from.g + 10;
      all.push_back({r, c, current, g, g + 10 * (std::abs(end.row - r) + std::abs(end.col - c))});
      marked[static_cast<std::size_t>(r * cols + c)] = true;
      open.push_back(static_cast<int>(all.size()) - 1);
    }
    if (open.empty()) return {};
    std::stable_sort(open.begin(), open.end(), [&](int a, int b) { return all[a].f < all[b].f; });
    current = open.front();
    open.erase(open.begin());
    if (all[current].row == end.row && all[current].col == end.col) {
      MonsterRoad road;
      for (int at = current; at >= 0; at = all[at].parent) road.push_back({{all[at].row, all[at].col}, false});
      return road;
    }
  }
}

std::vector<GridPos> cellsOf(const MonsterRoad& road) {
  std::vector<GridPos> out;
  for (const auto& node : road) out.push_back(node.pos);
  return out;
}

std::vector<std::size_t> centreNodes(const MonsterRoad& road) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < road.size(); ++i)
    if (road[i].nearestCenterRoad) out.push_back(i);
  return out;
}

// A map from lines of characters: '.' empty, '#' road, 'E' end, digits start
// points 100 + digit, 'T' tower cell.
std::string gridText(const std::vector<std::string>& lines) {
  std::string text = "row_col\tbaseType\tfunType\n";
  for (std::size_t r = 0; r < lines.size(); ++r) {
    for (std::size_t c = 0; c < lines[r].size(); ++c) {
      const char ch = lines[r][c];
      int fun = 0;
      if (ch == '#') fun = 1;
      if (ch == 'E') fun = 3;
      if (ch == 'T') fun = 4;
      if (ch >= '0' && ch <= '9') fun = 100 + (ch - '0');
      if (fun != 0) text += std::to_string(r) + "_" + std::to_string(c) + "\t110\t" + std::to_string(fun) + "\n";
    }
  }
  return text;
}

struct DrawnMap {
  std::shared_ptr<QXTextLoader<QXGridTemplate>> rows;
  std::unique_ptr<MapData> map;
};

DrawnMap drawMap(const std::vector<std::string>& lines) {
  DrawnMap out{battletest::loadGrid(gridText(lines)), nullptr};
  out.map = std::make_unique<MapData>(static_cast<int>(lines.size()), static_cast<int>(lines[0].size()));
  out.map->createGrids(out.rows->getValueMap());
  return out;
}

class RoadsTest : public battletest::MapFixture {
 protected:
  RoadsTest() { QXScrollMessage::init(*stage_); }
  std::shared_ptr<runtime::display::Stage> stage_ = runtime::display::Stage::make();
};

TEST_F(RoadsTest, FixtureRoadsRunEndFirstInStartTypeOrderWithOneCentreNode) {
  MonsterRoadMap roads;
  ASSERT_TRUE(map_.findMonsterRoads(roads, GridPos{4, 2}));
  ASSERT_EQ(roads.size(), 2u);
  EXPECT_EQ(roads.begin()->first, 101);  // found second (row-major), visited first
  EXPECT_EQ(cellsOf(*roads.at(101)), (std::vector<GridPos>{{3, 5}, {3, 4}, {3, 3}, {4, 3}, {5, 3}, {5, 2}, {5, 1}, {5, 0}}));
  EXPECT_EQ(cellsOf(*roads.at(102)), (std::vector<GridPos>{{3, 5}, {3, 4}, {2, 4}, {1, 4}, {0, 4}}));
  // 3_3, 4_3, 5_3, 5_2 and 5_1 all lie 1 away (cut): the one nearest the end wins.
  EXPECT_EQ(centreNodes(*roads.at(101)), std::vector<std::size_t>{2});
  EXPECT_EQ(centreNodes(*roads.at(102)), std::vector<std::size_t>{1});
  EXPECT_EQ(MapData::getFirstRoad(roads), roads.at(101));
  ASSERT_NE(map_.getEndGridTemplate(), nullptr);
  EXPECT_EQ(map_.getEndGridTemplate()->key, "3_5");
}

TEST_F(RoadsTest, WithoutACentrePointTheMiddleNodeIsMarked) {
  MonsterRoadMap roads;
  ASSERT_TRUE(map_.findMonsterRoads(roads, std::nullopt));
  EXPECT_EQ(centreNodes(*roads.at(101)), std::vector<std::size_t>{4});
  EXPECT_EQ(centreNodes(*roads.at(102)), std::vector<std::size_t>{2});
}

TEST_F(RoadsTest, AnObstacleTestOnTheOnlyConnectionCutsTheRoad) {
  struct Case {
    GridPos masked;
    bool answer;
    std::vector<int> stored;
  };
  const Case cases[] = {
      {{5, 2}, false, {102}},  // 102 (first in row-major order) is stored before 101 fails
      {{3, 4}, false, {}},     // the first start already fails: the loop ends there
      {{0, 1}, true, {101, 102}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.masked.row) + "_" + std::to_string(c.masked.col));
    cell(c.masked.row, c.masked.col).obstacleMask = true;
    MonsterRoadMap roads;
    EXPECT_EQ(map_.findMonsterRoads(roads, GridPos{4, 2}), c.answer);
    std::vector<int> stored;
    for (const auto& [key, road] : roads) stored.push_back(key);
    EXPECT_EQ(stored, c.stored);
    cell(c.masked.row, c.masked.col).obstacleMask = false;
  }
}

TEST_F(RoadsTest, NoEndWarnsAndStoresNothingNoStartIsADataError) {
  const auto noEnd = drawMap({"1##", "..#"});
  MonsterRoadMap roads;
  EXPECT_FALSE(noEnd.map->findMonsterRoads(roads, GridPos{0, 0}));
  EXPECT_TRUE(roads.empty());
  ASSERT_EQ(QXScrollMessage::lineCount(), 1u);
  EXPECT_EQ(QXScrollMessage::lineAt(0)->text, "[QXScene.findMonsterRoads] endGrid is null");
  EXPECT_EQ(noEnd.map->getEndGridTemplate(), nullptr);

  const auto noStart = drawMap({"E##"});
  EXPECT_THROW(noStart.map->findMonsterRoads(roads, GridPos{0, 0}), std::exception);
}

TEST_F(RoadsTest, EdgeCasesOfTheSearch) {
  {  // a start next to the end: two nodes, end first
    const auto m = drawMap({"1E"});
    MonsterRoadMap roads;
    ASSERT_TRUE(m.map->findMonsterRoads(roads, GridPos{0, 0}));
    EXPECT_EQ(cellsOf(*roads.at(101)), (std::vector<GridPos>{{0, 1}, {0, 0}}));
    EXPECT_EQ(centreNodes(*roads.at(101)), std::vector<std::size_t>{1});
  }
  {  // a road may pass over another start; the same key twice: the later road replaces the earlier
    const auto m = drawMap({"1#2#E", "....1"});
    MonsterRoadMap roads;
    ASSERT_TRUE(m.map->findMonsterRoads(roads, GridPos{0, 0}));
    EXPECT_EQ(cellsOf(*roads.at(101)), (std::vector<GridPos>{{0, 4}, {1, 4}}));
    EXPECT_EQ(roads.at(102)->size(), 3u);
  }
  {  // an obstacle on a loop leaves a detour
    auto m = drawMap({"1###", "#..#", "####", "...E"});
    m.map->getGridAt(0, 2)->obstacleMask = true;
    MonsterRoadMap roads;
    ASSERT_TRUE(m.map->findMonsterRoads(roads, GridPos{0, 0}));
    EXPECT_EQ(roads.at(101)->size(), 7u);
  }
}

TEST_F(RoadsTest, PriorityQueueFindsTheSameRoadsAsTheStableSortOnWideRoadAreas) {
  std::mt19937 random(2027);
  int found = 0;
  for (int trial = 0; trial < 300; ++trial) {
    const int rows = 4 + static_cast<int>(random() % 14);
    const int cols = 4 + static_cast<int>(random() % 14);
    std::vector<std::string> lines(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(cols), '.'));
    for (auto& line : lines)
      for (auto& ch : line) ch = random() % 100 < 65 ? '#' : '.';
    const GridPos start{static_cast<int>(random() % rows), static_cast<int>(random() % cols)};
    GridPos end{static_cast<int>(random() % rows), static_cast<int>(random() % cols)};
    if (end == start) end.col = (end.col + 1) % cols;
    lines[start.row][start.col] = '1';
    lines[end.row][end.col] = 'E';
    const auto m = drawMap(lines);
    QXAstar astar(m.map->getGrids());
    for (int again = 0; again < 2; ++again) {  // one path finder serves many searches
      const MonsterRoad road = astar.findWay(start.row, start.col, end.row, end.col);
      const MonsterRoad expected = referenceFindWay(m.map->getGrids(), start, end);
      ASSERT_EQ(cellsOf(road), cellsOf(expected)) << "trial " << trial;
      found += road.empty() ? 0 : 1;
    }
  }
  EXPECT_GT(found, 100);  // the maps are not all cut
}

TEST_F(RoadsTest, RaggedRowsCountAsEndingEarly) {
  const auto m = drawMap({"1##", "..#", "..E"});
  GridRows ragged = m.map->getGrids();
  ragged[1].resize(1);  // row 1 has one cell: (1,2) is off the map now
  QXAstar astar(ragged);
  EXPECT_TRUE(astar.findWay(0, 0, 2, 2).empty());
  EXPECT_EQ(astar.findWay(0, 0, 0, 2).size(), 3u);
}

}  // namespace

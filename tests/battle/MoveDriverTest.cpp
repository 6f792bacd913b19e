// The road mover, headless: whole-pixel steps from battle ticks, holds, going
// back, the centre walk, the end of the road and the depth re-filing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/objects/QXSceneObjectMoveDriver.h"
#include "battle/scene/QXGrid.h"

namespace {

using Driver = QXSceneObjectMoveDriver;

// A straight road of n cells along row 0: index i is column i (index 0 the end).
std::shared_ptr<const MonsterRoad> straightRoad(int n, int centre = -1) {
  auto road = std::make_shared<MonsterRoad>();
  for (int i = 0; i < n; ++i) road->push_back(RoadNode{GridPos{0, i}, i == centre});
  return road;
}

struct Walker final : Driver::Walker {
  explicit Walker(double speed, std::shared_ptr<const MonsterRoad> road, int start = -1)
      : driver(*this, world(), speed, road, start < 0 ? static_cast<int>(road->size()) - 1 : start) {
    driver.setSceneObjectArriveInGridFun([this] {
      arrivals.push_back(tick);
      targets.push_back(driver.getCurrentPos().col);
    });
    driver.setMoveEndFun([this] { ends.push_back(tick); });
    driver.setPlayFrameFun([this](int) { ++frames; });
  }
  Driver::World world() {
    Driver::World w;
    w.layoutPoint = [](GridPos p) { return Driver::Point{24.0 * (p.col - p.row), 12.0 * (p.row + p.col)}; };
    w.gridAt = [this](GridPos p) -> const QXGrid* { return barricadeAt == p.col ? &barricadeCell : nullptr; };
    w.moveToCenter = [this] { return centre; };
    return w;
  }
  Driver::Point walkGravityPoint() override { return {}; }
  void walkPlace(double px, double py) override {
    x = px;
    y = py;
  }
  void walkRefile() override { refiles.push_back(tick); }
  void run(int ticks) {
    for (int i = 0; i < ticks; ++i) driver.step(++tick);
  }

  Driver driver;
  int tick = 0;
  double x = 0, y = 0;
  int frames = 0;
  bool centre = false;
  int barricadeAt = -100;
  QXGrid barricadeCell = [] {
    QXGrid g(nullptr);
    g.barricade = true;
    return g;
  }();
  std::vector<int> arrivals, targets, ends, refiles;
};

// Ticks from the placing step to the first arrival on a level segment
// (24 x 12 pixels), by speed and hold.
TEST(MoveDriver, ArrivalTickBySpeedAndHold) {
  struct Case {
    double speed;
    int holdFrom, holdTicks;  // hold during [holdFrom, holdFrom + holdTicks) ticks after placing
    int arrival;              // ticks after the placing step
  } cases[] = {
      {26, 0, 0, 24},
      {52, 0, 0, 12},
      {26, 5, 10, 34},  // a stop of 10 ticks mid-segment delays by exactly 10
  };
  for (const auto& c : cases) {
    Walker w(c.speed, straightRoad(3));
    w.run(1);  // places the object
    const int placed = w.tick;
    while (w.arrivals.empty() && w.tick < placed + 200) {
      const int k = w.tick - placed;
      w.driver.setStopMove(k >= c.holdFrom && k < c.holdFrom + c.holdTicks && c.holdTicks > 0);
      w.run(1);
    }
    ASSERT_FALSE(w.arrivals.empty());
    EXPECT_EQ(w.arrivals[0] - placed, c.arrival) << c.speed << " hold " << c.holdTicks;
  }
}

TEST(MoveDriver, FirstStepOfASegmentMovesOnePixelOnEachAxis) {
  Walker w(26, straightRoad(3));
  w.run(1);
  const double x0 = w.x, y0 = w.y;
  w.run(1);
  EXPECT_EQ(w.x - x0, -24 + 23);  // walking to a smaller column: up and left
  EXPECT_EQ(w.y - y0, -1);
  // The y axis is complete after 23 ticks, x after 24.
  w.run(21);
  EXPECT_EQ(y0 - w.y, 11);
  w.run(1);
  EXPECT_EQ(y0 - w.y, 12);
  EXPECT_EQ(x0 - w.x, 23);
  EXPECT_TRUE(w.arrivals.empty());
  w.run(1);
  EXPECT_EQ(x0 - w.x, 24);
  EXPECT_EQ(w.arrivals.size(), 1u);
}

TEST(MoveDriver, HeldOrSpeedlessObjectsMoveOnlyTheStartPixel) {
  struct Case {
    const char* name;
    double speed;
    bool stop, petrified;
    int frames;  // frame callbacks over the 20 ticks after placing
  } cases[] = {
      {"held from the first step", 26, true, false, 20},
      {"speed -5 stored as 0", -5, false, false, 20},
      {"petrified: no frames", 26, false, true, 0},
  };
  for (const auto& c : cases) {
    Walker w(c.speed, straightRoad(3));
    w.driver.setStopMove(c.stop);
    w.driver.setPetrifaction(c.petrified);
    w.run(1);
    const double x0 = w.x, y0 = w.y;
    w.run(20);
    EXPECT_EQ(x0 - w.x, 1) << c.name;
    EXPECT_EQ(y0 - w.y, 1) << c.name;
    EXPECT_EQ(w.frames, c.frames) << c.name;
    EXPECT_TRUE(w.arrivals.empty()) << c.name;
  }
  Walker barricaded(26, straightRoad(3));
  barricaded.barricadeAt = 1;  // the cell being walked to is a barricade
  barricaded.run(40);
  EXPECT_TRUE(barricaded.arrivals.empty());
}

// The four holds stand apart: the object stays while any is set, and
// clearing one leaves the others as they were.
TEST(MoveDriver, EachHoldLastsUntilItsOwnClearing) {
  using Set = void (Driver::*)(bool);
  using Is = bool (Driver::*)() const;
  struct Hold {
    const char* name;
    Set set;
    Is is;  // null: the hold has no getter
  } holds[] = {
      {"stop", &Driver::setStopMove, &Driver::isStopMove},
      {"petrified", &Driver::setPetrifaction, &Driver::isPetrifaction},
      {"compulsory", &Driver::setCompulsoryStopMove, &Driver::isCompulsoryStopMove},
      {"skill clip", &Driver::setStopForActiveSkill, nullptr},
  };
  for (const auto& first : holds)
    for (const auto& second : holds) {
      if (&first == &second) continue;
      Walker w(26, straightRoad(3));
      w.run(2);  // placed, then the first pixel of the segment
      const double x0 = w.x;
      (w.driver.*first.set)(true);
      (w.driver.*second.set)(true);
      w.run(10);
      (w.driver.*first.set)(false);
      w.run(10);
      EXPECT_EQ(w.x, x0) << first.name << " cleared, " << second.name << " still held";
      if (first.is) {
        EXPECT_FALSE((w.driver.*first.is)()) << first.name;
      }
      if (second.is) {
        EXPECT_TRUE((w.driver.*second.is)()) << second.name;
      }
      (w.driver.*second.set)(false);
      w.run(10);
      EXPECT_LT(w.x, x0) << first.name << " and " << second.name << " cleared";
    }
}

TEST(MoveDriver, GoingBackWalksUpToTheStartAndStays) {
  Walker w(260, straightRoad(10));
  while (w.driver.getRoadPathIndex() != 3) w.run(1);  // walking towards cell 4
  w.driver.setGoBack(true);
  w.targets.clear();
  w.run(60);
  ASSERT_GE(w.targets.size(), 8u);
  // The segment under way ends on 4, the next targets 4 again, then up the road.
  const std::vector<int> expected{4, 4, 5, 6, 7, 8, 9, 9};
  EXPECT_EQ(std::vector<int>(w.targets.begin(), w.targets.begin() + 8), expected);
  EXPECT_TRUE(w.ends.empty());
}

TEST(MoveDriver, CentreWalkGathersThenTheWalkEndsOnTheRoad) {
  Walker w(260, straightRoad(10, 2));
  while (w.driver.getRoadPathIndex() != 6) w.run(1);  // walking towards cell 7
  // The segment towards 7 ends; the gathering moves the index from 6, so it
  // passes over cell 6, then walks 4, 3 and stays on the centre cell 2.
  w.centre = true;
  w.targets.clear();
  w.run(40);
  ASSERT_GE(w.targets.size(), 7u);
  EXPECT_EQ(std::vector<int>(w.targets.begin(), w.targets.begin() + 7), (std::vector<int>{7, 5, 4, 3, 2, 2, 2}));
  EXPECT_TRUE(w.ends.empty());
  w.centre = false;
  w.targets.clear();
  w.run(40);
  EXPECT_EQ(w.targets, (std::vector<int>{2, 1, 0}));
  ASSERT_EQ(w.ends.size(), 1u);
  EXPECT_EQ(w.ends[0], w.arrivals.back());  // arrival, then the end, in one step
  const int frames = w.frames;
  w.run(10);
  EXPECT_EQ(w.frames, frames);  // nothing after the end
  EXPECT_EQ(w.ends.size(), 1u);
  EXPECT_EQ(w.driver.roadPath(), nullptr);
}

// The distance walked adds the root of each step's squares, to the bit, over
// steps on one axis alone and on both, towards smaller and larger coordinates.
TEST(MoveDriver, MoveDistanceAddsTheLengthOfEveryStep) {
  struct Case {
    const char* name;
    double speed;
    bool goBack;
  } cases[] = {
      {"a step a tick", 26, false},
      {"several pixels a tick", 150, false},
      {"going back", 60, true},
  };
  for (const auto& c : cases) {
    Walker w(c.speed, straightRoad(12), 6);
    w.driver.setGoBack(c.goBack);
    w.run(1);
    double expected = 0;
    int oneAxis = 0, bothAxes = 0;
    for (int i = 0; i < 200; ++i) {
      const double x0 = w.x, y0 = w.y;
      w.run(1);
      const double dx = w.x - x0, dy = w.y - y0;
      if (dx != 0 || dy != 0) expected += std::sqrt(dx * dx + dy * dy);
      ((dx == 0) != (dy == 0) ? oneAxis : bothAxes) += dx != 0 || dy != 0;
    }
    EXPECT_EQ(w.driver.getMoveDistance(), expected) << c.name;
    EXPECT_GT(oneAxis, 0) << c.name;
    EXPECT_GT(bothAxes, 0) << c.name;
  }
}

TEST(MoveDriver, DepthRefilingOnlyOnThirdTicksWithVerticalMotion) {
  Walker w(26, straightRoad(3));
  std::vector<int> expected;
  for (int i = 0; i < 60; ++i) {
    const double y0 = w.y;
    w.run(1);
    if (w.tick > 1 && w.y != y0 && w.tick % 3 == 0) expected.push_back(w.tick);
  }
  EXPECT_GE(expected.size(), 5u);
  EXPECT_EQ(w.refiles, expected);
}

// A walker that sets no function: the mover calls its own handlers.
struct OwnHandlers final : Driver::Walker {
  explicit OwnHandlers(std::shared_ptr<const MonsterRoad> road)
      : driver(*this, Driver::World{}, 52, road, static_cast<int>(road->size()) - 1) {}
  Driver::Point walkGravityPoint() override { return {}; }
  void walkPlace(double, double) override {}
  void walkRefile() override {}
  void walkFrame(int direction) override { frames.push_back({tick, direction}); }
  void walkArrived() override { arrivals.push_back(tick); }
  void walkEnded() override { ends.push_back(tick); }

  Driver driver;
  int tick = 0;
  std::vector<std::pair<int, int>> frames;  // (tick, direction)
  std::vector<int> arrivals, ends;
};

// Without functions set, the walker's own handlers hear every frame, arrival
// and end exactly when the functions would; and each frame faces the way
// from the cell left to the cell walked to, also when the speed, the sense or
// a hold changes in the middle of a segment.
TEST(MoveDriver, OwnHandlersHearWhatTheFunctionsHearFacingTheCellWalkedTo) {
  // A staircase: a column step, then a row step, and so on.
  auto road = std::make_shared<MonsterRoad>();
  for (int i = 0; i < 12; ++i) road->push_back(RoadNode{GridPos{i / 2, (i + 1) / 2}, false});
  OwnHandlers own(road);
  Driver twin(own, Driver::World{}, 52, road, static_cast<int>(road->size()) - 1);
  std::vector<std::pair<int, int>> frames;
  std::vector<int> arrivals, ends;
  int tick = 0;
  twin.setPlayFrameFun([&](int direction) { frames.push_back({tick, direction}); });
  twin.setSceneObjectArriveInGridFun([&] { arrivals.push_back(tick); });
  twin.setMoveEndFun([&] { ends.push_back(tick); });
  // Expected facing, from the cells themselves: the last change of cell.
  std::vector<int> facing;
  GridPos last{-1, -1}, current{-1, -1};
  int expected = 0;
  for (tick = 1; tick <= 400; ++tick) {
    for (Driver* d : {&own.driver, &twin}) {
      if (tick == 30) d->setSpeed(130);   // faster, in the middle of a segment
      if (tick == 37) d->setGoBack(true); // the next segment turns round
      if (tick == 60) d->setGoBack(false);
      d->setPetrifaction(tick >= 70 && tick < 75);  // no frames while petrified
    }
    own.tick = tick;
    own.driver.step(tick);
    twin.step(tick);
    const GridPos at = own.driver.getCurrentPos();
    if (!(at == current)) {
      last = current;
      current = at;
      if (last.row >= 0) {
        if (current.row > last.row) expected = Driver::MOVE_DIRECTION_SOUTHWEST;
        else if (current.row < last.row) expected = Driver::MOVE_DIRECTION_NORTHEAST;
        else if (current.col > last.col) expected = Driver::MOVE_DIRECTION_SOUTHEAST;
        else if (current.col < last.col) expected = Driver::MOVE_DIRECTION_NORTHWEST;
      }
    }
    if (!own.frames.empty() && own.frames.back().first == tick) facing.push_back(expected);
  }
  EXPECT_EQ(own.frames, frames);
  EXPECT_EQ(own.arrivals, arrivals);
  EXPECT_EQ(own.ends, ends);
  ASSERT_EQ(own.ends.size(), 1u);
  ASSERT_EQ(own.frames.size(), facing.size());
  int turns = 0;
  for (std::size_t i = 0; i < facing.size(); ++i) {
    EXPECT_EQ(own.frames[i].second, facing[i]) << "frame at tick " << own.frames[i].first;
    turns += i > 0 && facing[i] != facing[i - 1];
  }
  EXPECT_GE(turns, 8);  // the staircase and the turn back were walked
  // Nothing after the end, for either.
  own.driver.step(++tick);
  twin.step(tick);
  EXPECT_EQ(own.frames, frames);
}

// A frame function set in the middle of a walk takes the frames from the
// walker's own handler, and clearing it gives them back.
TEST(MoveDriver, AFrameFunctionSetOrClearedMidWalkTakesOrGivesBackTheFrames) {
  OwnHandlers own(straightRoad(60));  // without a map every cell is one point: a cell a step
  int taken = 0;
  for (int tick = 1; tick <= 30; ++tick) {
    if (tick == 10) own.driver.setPlayFrameFun([&](int) { ++taken; });
    if (tick == 20) own.driver.setPlayFrameFun(nullptr);
    own.tick = tick;
    own.driver.step(tick);
  }
  EXPECT_EQ(taken, 10);
  ASSERT_EQ(own.frames.size(), 19u);  // ticks 2 to 9 and 20 to 30 (the first step only places)
  EXPECT_EQ(own.frames[7].first, 9);
  EXPECT_EQ(own.frames[8].first, 20);
}

}  // namespace

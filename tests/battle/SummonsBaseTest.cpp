// The summons base: the cell-to-cell walk (whole pixels per axis, one pixel
// ahead, arrival), life and settlement lengths in ticks, the creation clip,
// a changed life, the layers and the end of a summons.
#include <gtest/gtest.h>

#include <vector>

#include "battle/skills/summons/QXCellWalk.h"
#include "battle/skills/summons/QXSummons.h"
#include "core/QXGlobaldef.h"
#include "tests/battle/SummonsFixture.h"

namespace {

using namespace battletest;

TEST(CellWalkTest, AxisStepsRunOnePixelAheadAndNeverOvershoot) {
  struct Case {
    double d, extent, coveredBefore, step, coveredAfter;
  };
  const double h = QXCellWalk::stepLength();
  const Case cases[] = {
      {0, 24, 0, 1, 1},          // the first step of a leg: one pixel at once
      {0, -24, 0, -1, 1},        // toward the left or up
      {0, 24, 1, 0, 1},          // no time: no further pixel
      {h, 24, 1, 23, 24},        // a whole step: the cell is reached (wanted 25 is capped)
      {h / 2, 24, 20, 0, 20},    // never back
      {100, 12, 30, 0, 12},      // covered beyond the extent is cut to it
      {5, 0, 0, 0, 0},           // a leg of no length on this axis
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "d " << c.d << " extent " << c.extent);
    double covered = c.coveredBefore;
    EXPECT_EQ(QXCellWalk::axisStep(c.d, c.extent, covered), c.step);
    EXPECT_EQ(covered, c.coveredAfter);
  }
  EXPECT_DOUBLE_EQ(h, std::sqrt(720.0));
}

TEST(CellWalkTest, At26PixelsASecondALegToANeighbourEnds24TicksAfterItsFirstStep) {
  QXCellWalk walk;
  walk.begin(nullptr, {0, 0});
  auto next = std::make_shared<QXGrid>(nullptr);
  bool asked = false;
  const auto nextCell = [&] {
    if (asked) return std::shared_ptr<QXGrid>();
    asked = true;
    return next;
  };
  const auto pointOf = [](const QXGrid&) { return runtime::display::Point{24, 12}; };
  EXPECT_FALSE(walk.step(100, 26, nextCell, pointOf).moved) << "the first call only notes the tick";
  double x = 0, y = 0;
  std::vector<std::pair<double, double>> first;
  int arrival = 0;
  for (int tick = 101; tick < 140 && !arrival; ++tick) {
    const auto step = walk.step(tick, 26, nextCell, pointOf);
    ASSERT_TRUE(step.moved);
    x += step.dx;
    y += step.dy;
    if (first.size() < 2) first.emplace_back(step.dx, step.dy);
    if (step.arrived) arrival = tick;
  }
  EXPECT_EQ(first[0], (std::pair<double, double>{1, 1})) << "one pixel ahead on each axis";
  EXPECT_EQ(first[1], (std::pair<double, double>{1, 0})) << "x runs ahead of y";
  EXPECT_EQ(arrival - 101, 24);
  EXPECT_EQ(x, 24);
  EXPECT_EQ(y, 12);
  EXPECT_FALSE(walk.step(arrival + 1, 26, nextCell, pointOf).moved) << "no next cell: it stands";
}

TEST(CellWalkTest, AtSpeed0ALegGetsItsFirstPixelAndThenStands) {
  QXCellWalk walk;
  walk.begin(nullptr, {0, 0});
  auto next = std::make_shared<QXGrid>(nullptr);
  const auto nextCell = [&] { return next; };
  const auto pointOf = [](const QXGrid&) { return runtime::display::Point{-24, 12}; };
  walk.step(1, 0, nextCell, pointOf);
  const auto one = walk.step(2, 0, nextCell, pointOf);
  EXPECT_EQ(one.dx, -1);
  EXPECT_EQ(one.dy, 1);
  for (int tick = 3; tick < 60; ++tick) {
    const auto step = walk.step(tick, 0, nextCell, pointOf);
    EXPECT_EQ(step.dx, 0);
    EXPECT_EQ(step.dy, 0);
  }
  // The time at speed 0 does not count once it moves: one tick at 26 px/s is 1 pixel more at most.
  const auto moving = walk.step(60, 26, nextCell, pointOf);
  EXPECT_EQ(moving.dx, 0);
}

// A summons that counts its settlements and its end.
class ProbeSummons final : public QXSummons {
 public:
  ProbeSummons(const std::string& asset, double settlementMs) : QXSummons("u1", asset), settlementMs_(settlementMs) {}
  using QXSummons::addToStage;
  using QXSummons::changeLastTime;
  std::vector<int> settlements;
  int completedAt = -1;
  int overAt = -1;

 protected:
  void onCreateComplete() override {
    completedAt = currentTick();
    if (settlementMs_ > 0) startSettlementTimer(settlementMs_);
  }
  void onSettlementTimer() override { settlements.push_back(currentTick()); }
  void onTimeOver() override { overAt = currentTick(); }

 private:
  double settlementMs_;
};

class SummonsBaseTest : public SummonsFixture {
 protected:
  std::shared_ptr<ProbeSummons> probe(const std::string& asset, double lifeMs, double settlementMs = 0,
                                      bool setLife = true) {
    auto s = std::make_shared<ProbeSummons>(asset, settlementMs);
    s->setBeginGrid(cell(3, 3));
    if (setLife) s->setLastTime(static_cast<std::int32_t>(lifeMs));
    s->endCreate();
    return s;
  }
  // Ticks until the summons is disposed; its life in ticks from its creation's end (-1: still there).
  int lifeTicks(ProbeSummons& s, int limit = 200) {
    for (int i = 0; i < limit && !s.isDisposed(); ++i) ticks(1);
    return s.isDisposed() ? s.overAt - s.completedAt : -1;
  }
};

TEST_F(SummonsBaseTest, LivesRoundUpToWholeTicksFromTheEndOfTheCreationClip) {
  struct Case {
    double ms;
    bool set;
    int ticks;
  };
  const Case cases[] = {{500, true, 13}, {40, true, 1}, {2, true, 1}, {2000, true, 50}, {0, false, 1},
                        {0, true, -1},   {-5, true, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.ms << " ms" << (c.set ? "" : " (never set)"));
    auto s = probe("princess_skill_2", c.ms, 0, c.set);  // no creation clip: created at once
    EXPECT_EQ(s->completedAt, tick());
    EXPECT_EQ(lifeTicks(*s, 80), c.ticks);
    if (!s->isDisposed()) s->dispose();
  }
  auto withClip = probe("princess_skill_1", 40);
  EXPECT_EQ(withClip->completedAt, -1) << "the creation clip plays first";
  ticks(3);
  EXPECT_GE(withClip->completedAt, 0);
  EXPECT_EQ(lifeTicks(*withClip), 1);
}

TEST_F(SummonsBaseTest, SettlementsRunAtOnceAndThenEveryPeriod) {
  const std::pair<double, std::vector<int>> cases[] = {{500, {0, 13, 26}}, {2, {0, 1, 2}}, {40, {0, 1, 2}}};
  for (const auto& [ms, expected] : cases) {
    SCOPED_TRACE(::testing::Message() << ms << " ms");
    auto s = probe("princess_skill_2", 0, ms);
    const int start = tick();
    while (s->settlements.size() < 3) ticks(1);
    std::vector<int> offsets;
    for (int t : s->settlements) offsets.push_back(t - start);
    EXPECT_EQ(offsets, expected);
    s->dispose();
    EXPECT_FALSE(s->settlementTimerRunning());
    ticks(30);
    EXPECT_EQ(s->settlements.size(), 3u) << "no settlement after the end";
  }
}

TEST_F(SummonsBaseTest, AChangedLifeCountsFromTheStartOfTheLifeTimer) {
  auto s = probe("princess_skill_2", 2000);
  ticks(10);
  s->changeLastTime(800);  // 20 ticks from the start: 10 more
  EXPECT_EQ(lifeTicks(*s), 20);

  auto shorter = probe("princess_skill_2", 2000);
  ticks(10);
  shorter->changeLastTime(100);  // already past: ends at the next tick
  EXPECT_EQ(lifeTicks(*shorter), 11);

  auto early = std::make_shared<ProbeSummons>("princess_skill_1", 0);
  early->setBeginGrid(cell(3, 3));
  early->setLastTime(80);
  early->endCreate();
  early->changeLastTime(4000);  // no life timer yet: nothing changes
  ticks(3);
  EXPECT_EQ(lifeTicks(*early), 2);
}

TEST_F(SummonsBaseTest, ASummonsStandsOnItsCellOnItsLayerAndLeavesItAtItsEnd) {
  struct Case {
    int kind;
    runtime::display::Group* layer;
  };
  for (const auto& c : {Case{QXGlobaldef::BATTLE_CHILD_TYPE_BELOW_SCENE_OBJECT, &scene->belowObjectLayer()},
                        Case{QXGlobaldef::BATTLE_CHILD_TYPE_ABOVE_SCENE_OBJECT, &scene->aboveObjectLayer()},
                        Case{QXGlobaldef::BATTLE_CHILD_TYPE_SCENE_OBJECT, nullptr}}) {
    SCOPED_TRACE(c.kind);
    auto s = std::make_shared<ProbeSummons>("princess_skill_1", 0);
    s->setLayerType(c.kind);
    s->setBeginGrid(cell(3, 3));
    s->setLastTime(400);
    s->endCreate();
    EXPECT_EQ(s->getGravityPoint(true), centre(3, 3));
    EXPECT_FALSE(s->canMouseEnabled());
    if (c.layer) {
      EXPECT_EQ(s->parent(), c.layer);
    } else {
      EXPECT_TRUE(scene->sceneObjectContainer().getLongitudeSprite(centre(3, 3).y)->contains(s.get()));
    }
    EXPECT_EQ(battle_->summons.size(), 1u) << "the battle holds it while it lives";
    lifeTicks(*s);
    EXPECT_TRUE(s->isDisposed());
    EXPECT_FALSE(s->activity());
    EXPECT_EQ(s->parent(), nullptr);
    EXPECT_TRUE(battle_->summons.empty());
    EXPECT_FALSE(s->getAttacker());
  }
}

}  // namespace

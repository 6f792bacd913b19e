// The fight loading screen's simulated bar: it holds between 80 and 98 until
// the end is asked for, ends in steps of 5 from the hold or 10 before it,
// calls its end once after "100%", and turns its battle tips every 250 steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/module/FightLoadingProgress.h"

namespace {

// A fixed draw replaces the random one, so the hold and the creeping speed can be worked out in
// advance.
FightLoadingProgress barWith(double draw, std::vector<std::string> tips = {}) {
  return FightLoadingProgress([draw] { return draw; }, [tips] { return tips; });
}

TEST(FightLoadingProgressTest, WithoutAnEndTheBarNeverPassesItsHold) {
  for (const double draw : {0.0, 0.5, 0.999}) {
    SCOPED_TRACE(draw);
    FightLoadingProgress bar = barWith(draw);
    bar.start();
    // A draw of 0.5 holds at 89 and one of 0.999 at 97.982; a draw below 1 never reaches 98.
    EXPECT_DOUBLE_EQ(bar.holdValue(), 80 + 18 * draw);
    for (int i = 0; i < 5000; ++i) EXPECT_FALSE(bar.step());
    EXPECT_LE(bar.progress(), bar.holdValue());
    // A draw of 0 is held only to the upper bound above, not to arriving at the hold.
    if (draw > 0) {
      EXPECT_DOUBLE_EQ(bar.progress(), bar.holdValue()) << "it creeps up to the hold";
    }
    EXPECT_GE(bar.holdValue(), 80);
    EXPECT_LT(bar.holdValue(), 98);
  }
}

TEST(FightLoadingProgressTest, TheEndTakesStepsOfFiveFromTheHoldAndTenBefore) {
  // From the hold of 89, steps of 5 go 94, 99, 100: three. From 0, steps of 10 take ten. After 40
  // creeping steps of 0.25 the bar is at 10, and the remaining 90 take nine.
  struct Case {
    int stepsBefore;
    double speed;
    int stepsToEnd;
  };
  // Draw 0.5: creeping 0.25 a step below 25, then 0.1; hold 89.
  for (const Case& c : {Case{2000, 5, 3}, Case{0, 10, 10}, Case{40, 10, 9}}) {
    SCOPED_TRACE(c.stepsBefore);
    FightLoadingProgress bar = barWith(0.5);
    bar.start();
    for (int i = 0; i < c.stepsBefore; ++i) bar.step();
    int calls = 0;
    std::string shownAtEnd;
    bar.stopProgress([&] {
      ++calls;
      // Read inside the callback, so the text must already be at 100% when the end is called.
      shownAtEnd = bar.progressText();
    });
    EXPECT_EQ(bar.stopSpeed(), c.speed);
    int steps = 0;
    while (!bar.step()) ++steps;
    // The loop counts only the steps that returned false; the one that ended the bar is added
    // here.
    EXPECT_EQ(steps + 1, c.stepsToEnd);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(shownAtEnd, "100%");
    bar.step();
    EXPECT_EQ(calls, 1) << "once";
  }
}

TEST(FightLoadingProgressTest, FromAHoldOf80TheEndIsFourStepsOf40Ms) {
  FightLoadingProgress bar = barWith(0.999);
  for (int i = 0; i < 2000; ++i) bar.step();  // not started: the hold stays 80
  ASSERT_DOUBLE_EQ(bar.progress(), 80);
  bool ended = false;
  bar.stopProgress([&] { ended = true; });
  // From 80 in steps of 5: 85, 90, 95, 100.
  int steps = 0;
  while (!bar.step()) ++steps;
  EXPECT_EQ(steps + 1, 4);
  EXPECT_EQ((steps + 1) * FightLoadingProgress::STEP_MS, 160);
  EXPECT_TRUE(ended);
}

TEST(FightLoadingProgressTest, AnEndAskedForBeforeTheViewStartsStillStopsAt100) {
  FightLoadingProgress bar = barWith(0.9);
  bool ended = false;
  bar.stopProgress([&] { ended = true; });
  // Starting must keep the end asked for earlier. Without it step would go on returning false at
  // the hold and the loop below would not finish.
  bar.start();
  while (!bar.step()) ASSERT_LE(bar.progress(), 100);
  EXPECT_TRUE(ended);
  EXPECT_DOUBLE_EQ(bar.progress(), 100);
}

TEST(FightLoadingProgressTest, TipsShowOnTheFirstStepAndTurnEvery250Steps) {
  struct Case {
    std::vector<std::string> tips;
    std::vector<std::string> shown;  // at steps 1, 250, 251, 500
  };
  for (const Case& c : {Case{{"a", "b"}, {"a", "b", "b", "a"}}, Case{{"a"}, {"a", "a", "a", "a"}},
                        Case{{}, {"", "", "", ""}}}) {
    FightLoadingProgress bar = barWith(0.1, c.tips);
    std::vector<std::string> shown;
    for (int step = 1; step <= 500; ++step) {
      bar.step();
      // Steps 250 and 251 show that a turned tip stays. With two tips, step 500 wraps round to the
      // first; a single tip follows itself.
      if (step == 1 || step == 250 || step == 251 || step == 500) shown.push_back(bar.currentTip());
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(bar.tipShown(), !c.tips.empty()) << "without tips the field stays hidden";
  }
}

}  // namespace

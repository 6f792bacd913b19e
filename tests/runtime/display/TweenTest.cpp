/*
 * Runs tweens against a Stage whose clock is moved by hand through enterFrame, so every position
 * is exact and no real time passes. The tests follow a tween through its easing, its single
 * completion and the ways it can end early. The returned handle is kept to ask whether the tween
 * is still active.
 */
#include <gtest/gtest.h>

#include "runtime/display/Tween.h"
#include "tests/runtime/display/DisplayFixtures.h"
#include "tests/support/CaseName.h"

namespace {

using namespace displaytest;

TEST(Tween, MovesWithEasingAndCompletesOnce) {
  auto stage = Stage::make();
  auto node = box("n", 0, 100, 10, 10);
  stage->application().addChild(node);
  int completions = 0;
  auto tween = Tween::to(*stage, node, 200, {.x = 100, .y = std::nullopt, .alpha = 0}, [&] { ++completions; });
  // At half time quad-out gives 1 - 0.5 * 0.5 = 0.75, so x is 75 of 100 and alpha has gone from 1
  // down to 0.25.
  stage->enterFrame(100);  // half way: quad-out gives 0.75
  EXPECT_DOUBLE_EQ(node->x(), 75);
  EXPECT_DOUBLE_EQ(node->alpha(), 0.25);
  EXPECT_DOUBLE_EQ(node->y(), 100) << "untouched property";
  EXPECT_EQ(completions, 0);
  // Goes well past the end at 200, so a completion sent more than once would be counted.
  for (std::int64_t t = 140; t <= 600; t += 40) stage->enterFrame(t);
  EXPECT_EQ(completions, 1);
  EXPECT_DOUBLE_EQ(node->x(), 100);
  EXPECT_DOUBLE_EQ(node->alpha(), 0);
  EXPECT_FALSE(tween->active());
  node->setX(5);
  stage->enterFrame(640);
  EXPECT_EQ(node->x(), 5) << "a finished tween no longer moves the node";
}

struct EndCase {
  const char* what;
  int action;  // 0 kill, 1 node released, 2 zero duration
  int completions;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.what; }

class TweenEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(TweenEnds, EndsAsExpected) {
  const EndCase& c = GetParam();
  auto stage = Stage::make();
  auto node = box("n", 0, 0, 10, 10);
  int completions = 0;
  auto tween = Tween::to(*stage, node, c.action == 2 ? 0 : 200, {.x = 50}, [&] { ++completions; });
  if (c.action == 0) tween->kill();
  // The node was never put on the stage, so this drops the test's only reference to it; the frames
  // below then run with the node gone.
  if (c.action == 1) node.reset();
  for (std::int64_t t = 40; t <= 400; t += 40) stage->enterFrame(t);
  EXPECT_EQ(completions, c.completions) << c.what;
  EXPECT_FALSE(tween->active()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, TweenEnds,
                         ::testing::Values(EndCase{"killed: no completion", 0, 0},
                                           EndCase{"node gone: no completion, no crash", 1, 0},
                                           EndCase{"zero duration completes on the next frame", 2, 1}),
                         testsupport::CaseName());

TEST(Tween, CompletionMayStartAnotherTween) {
  auto stage = Stage::make();
  auto node = box("n", 0, 0, 10, 10);
  std::shared_ptr<Tween> second;
  int secondDone = 0;
  auto first = Tween::to(*stage, node, 40, {.x = 10}, [&] {
    // Starts from within the first tween's completion, while the stage is still handling that
    // frame. The first ends at 40 and the second at 80, so x goes to 10 and back to 0.
    second = Tween::to(*stage, node, 40, {.x = 0}, [&] { ++secondDone; });
  });
  for (std::int64_t t = 40; t <= 200; t += 40) stage->enterFrame(t);
  EXPECT_EQ(secondDone, 1);
  EXPECT_DOUBLE_EQ(node->x(), 0);
}

}  // namespace

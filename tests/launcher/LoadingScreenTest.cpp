// The start-up bar: creeping and held at 80, the end phase, a missing skin,
// and the messages it shows.
#include <gtest/gtest.h>

#include "launcher/PreloadBackground.h"
#include "runtime/Clock.h"
#include "runtime/Loop.h"
#include "tests/support/ContextFixture.h"

namespace {

class LoadingScreen : public testsupport::ContextFixture {
 protected:
  LoadingScreen() {
    screen->random = [this] { return draw; };
    screen->onLoadComplete = [this] { ++loadCompletes; };
    screen->onProgressEnd = [this] { ++ends; };
    screen->onTimer = [this] { ++timers; };
  }
  // Without an asset loader the skin cannot load: the screen runs bare.
  void showBare() {
    screen->load();
    loop.runPending();
  }
  void tickUntil(double progress) {
    for (int i = 0; i < 100000 && screen->progress() < progress; ++i) loop.advance(40);
  }
  runtime::ManualClock clock;
  runtime::Loop loop{clock};
  std::shared_ptr<PreloadBackground> screen = std::make_shared<PreloadBackground>(loop);
  double draw = 0.999;
  int loadCompletes = 0;
  int ends = 0;
  int timers = 0;
};

TEST_F(LoadingScreen, MissingSkinStillShowsMessagesAndRunsTheBar) {
  screen->showMessage("dropped");  // before the screen is shown
  EXPECT_EQ(screen->message(), "");
  showBare();
  EXPECT_EQ(loadCompletes, 1);
  EXPECT_FALSE(screen->skinned());
  screen->showMessage("开始加载...");
  EXPECT_EQ(screen->message(), "开始加载...");
  loop.advance(400);
  EXPECT_EQ(timers, 10);
  EXPECT_GT(screen->progress(), 0);
}

TEST_F(LoadingScreen, WithoutStopTheBarHoldsAtEighty) {
  showBare();
  loop.advance(120000);
  EXPECT_DOUBLE_EQ(screen->progress(), 80);
  EXPECT_EQ(ends, 0);
}

TEST_F(LoadingScreen, EndPhaseSpeedDependsOnWhereTheBarIs) {
  struct Case {
    double from;
    int ticksToEnd;
  };
  const Case cases[] = {{30, 7}, {80, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    screen = std::make_shared<PreloadBackground>(loop);
    screen->random = [this] { return draw; };
    ends = 0;
    screen->onProgressEnd = [this] { ++ends; };
    showBare();
    tickUntil(c.from);
    const double at = screen->progress();
    screen->stopProgress();
    int ticks = 0;
    while (ends == 0 && ticks < 50) {
      loop.advance(40);
      ++ticks;
    }
    // From just above `from` the step count is the one for `from`.
    EXPECT_NEAR(ticks, c.ticksToEnd, 1) << "from " << at;
    EXPECT_EQ(ends, 1);
    loop.advance(1000);
    EXPECT_EQ(ends, 1);  // reported once
    EXPECT_DOUBLE_EQ(screen->progress(), 100);
  }
}

}  // namespace

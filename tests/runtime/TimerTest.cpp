/*
 * Tests a repeating timer driven by a Loop on a manual clock, so time passes just when a test
 * calls loop.advance and the firing times are exact. The fixture's make() builds the timer and
 * subscribes callbacks that record the loop time, count and running state, then run an optional
 * hook. Tests use those hooks to stop, restart, reconfigure or destroy the timer from inside its
 * own callback, and compare the recorded sequences. A timer must be started before it fires, and
 * completion comes after the tick callbacks of the last period.
 */
#include "runtime/Timer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/Loop.h"
#include "tests/runtime/LogCapture.h"

namespace {

using runtime::Loop;
using runtime::Timer;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// What a timer callback saw.
struct Seen {
  // Loop time, not time since the timer started.
  std::int64_t atMs;
  int count;
  bool running;
  bool operator==(const Seen&) const = default;
};

// GoogleTest picks this up to print readable values when a match fails.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
  return out << "{" << s.atMs << " ms, count " << s.count << (s.running ? ", running}" : ", stopped}");
}

class TimerTest : public ::testing::Test {
 protected:
  // A timer whose callbacks record what they see, then run `onTick` / `onDone`.
  void make(double delayMs, int repeatCount) {
    // Calling make() again destroys the previous timer first; its subscriptions are replaced just
    // afterwards, so they briefly outlive it.
    timer = std::make_unique<Timer>(loop, delayMs, repeatCount);
    ticks = timer->onTimer([this] {
      // The record is taken before the hook runs, because the hook may change the timer or destroy
      // it.
      fired.push_back(seen());
      if (onTick) onTick();
    });
    completes = timer->onComplete([this] {
      completed.push_back(seen());
      if (onDone) onDone();
    });
  }
  Seen seen() const { return {loop.nowMs(), timer->currentCount(), timer->running()}; }

  runtime::ManualClock clock;
  // The loop refers to the clock and the timer to the loop, so they are declared in this order and
  // destroyed in reverse.
  Loop loop{clock};
  std::unique_ptr<Timer> timer;
  runtime::Subscription ticks;
  runtime::Subscription completes;
  std::function<void()> onTick;
  std::function<void()> onDone;
  std::vector<Seen> fired;
  std::vector<Seen> completed;
};

TEST_F(TimerTest, RepeatCountThreeFiresThreeTimesThenCompletesOnce) {
  make(100, 3);
  EXPECT_FALSE(timer->running());
  timer->start();
  EXPECT_TRUE(timer->running());
  loop.advance(1000);

  // The count goes up before the callbacks of its period run.
  EXPECT_THAT(fired, ElementsAre(Seen{100, 1, true}, Seen{200, 2, true}, Seen{300, 3, true}));
  EXPECT_THAT(completed, ElementsAre(Seen{300, 3, false}));
  EXPECT_FALSE(timer->running());
  EXPECT_EQ(timer->currentCount(), 3);
}

TEST_F(TimerTest, RepeatCountZeroRepeatsForever) {
  make(40, 0);
  timer->start();
  // 500 periods of 40 ms end at 20000 ms, and the one due at that very moment still fires.
  loop.advance(40 * 500);
  ASSERT_EQ(fired.size(), 500u);
  EXPECT_EQ(fired.back(), (Seen{20000, 500, true}));
  EXPECT_TRUE(completed.empty());
  EXPECT_TRUE(timer->running());
}

TEST_F(TimerTest, ControlFromInsideTheTimerCallback) {
  enum class Action { Stop, Reset, StopStart, Start, RepeatTwo };
  struct Case {
    const char* name;
    // In the last period the outcome depends on the count: after stop() it is still 3 and the
    // timer completes, while reset() puts it back to 0 and the timer does not.
    int atCount;  // the period whose callback acts
    Action action;
    std::vector<std::int64_t> fireTimes;
    std::vector<std::int64_t> completeTimes;
    int countAfter;
    bool runningAfter;
  };
  // Delay 100, repeat count 3.
  const Case cases[] = {
      {"stop keeps the count", 2, Action::Stop, {100, 200}, {}, 2, false},
      {"reset sets the count to 0", 2, Action::Reset, {100, 200}, {}, 0, false},
      {"stop and start restart the period", 2, Action::StopStart, {100, 200, 300}, {300}, 3, false},
      {"start while running changes nothing", 1, Action::Start, {100, 200, 300}, {300}, 3, false},
      {"stop in the last period still completes", 3, Action::Stop, {100, 200, 300}, {300}, 3, false},
      {"reset in the last period does not complete", 3, Action::Reset, {100, 200, 300}, {}, 0, false},
      {"restart in the last period still completes", 3, Action::StopStart, {100, 200, 300}, {300}, 3, false},
      {"a repeat count reached completes", 2, Action::RepeatTwo, {100, 200}, {200}, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fired.clear();
    completed.clear();
    make(100, 3);
    onTick = [&] {
      // The hook runs in every period but acts in just one.
      if (timer->currentCount() != c.atCount) return;
      switch (c.action) {
        case Action::Stop: timer->stop(); break;
        case Action::Reset: timer->reset(); break;
        case Action::StopStart: timer->stop(); timer->start(); break;
        case Action::Start: timer->start(); break;
        case Action::RepeatTwo: timer->setRepeatCount(2); break;
      }
    };
    // The loop is shared by all rows and its clock never goes back, so times are taken relative to
    // this start.
    const std::int64_t startMs = loop.nowMs();
    timer->start();
    loop.advance(1000);

    std::vector<std::int64_t> fireTimes;
    for (const auto& s : fired) fireTimes.push_back(s.atMs - startMs);
    std::vector<std::int64_t> completeTimes;
    for (const auto& s : completed) completeTimes.push_back(s.atMs - startMs);
    EXPECT_EQ(fireTimes, c.fireTimes);
    EXPECT_EQ(completeTimes, c.completeTimes);
    EXPECT_EQ(timer->currentCount(), c.countAfter);
    EXPECT_EQ(timer->running(), c.runningAfter);
    onTick = nullptr;
  }
}

TEST_F(TimerTest, StopKeepsTheCountAndStartGoesOnFromIt) {
  make(100, 3);
  timer->start();
  // Ticks come at 100 and 200. The 50 ms already spent in the third period are lost on stop(), so
  // after the start at 750 a full period runs and the third tick comes at 850.
  loop.advance(250);
  timer->stop();
  loop.advance(500);
  EXPECT_EQ(fired.size(), 2u);
  timer->start();  // at 750
  loop.advance(1000);
  EXPECT_THAT(fired, ElementsAre(Seen{100, 1, true}, Seen{200, 2, true}, Seen{850, 3, true}));
  EXPECT_THAT(completed, ElementsAre(Seen{850, 3, false}));
}

TEST_F(TimerTest, StartedAgainFromItsCompleteCallbackFiresOnceMoreAndCompletesAgain) {
  make(100, 2);
  onDone = [&] {
    // Without the size check each completion would start the timer again. The count is not reset,
    // so it goes on from 2 to 3, past the repeat count, and completes after that single tick.
    if (completed.size() == 1) timer->start();
  };
  timer->start();
  loop.advance(1000);
  EXPECT_THAT(fired, ElementsAre(Seen{100, 1, true}, Seen{200, 2, true}, Seen{300, 3, true}));
  EXPECT_THAT(completed, ElementsAre(Seen{200, 2, false}, Seen{300, 3, false}));
}

TEST_F(TimerTest, ResetThenStartRunsTheFullCountAgain) {
  make(100, 2);
  timer->start();
  loop.advance(500);
  // reset() puts the count back to 0, so the start at 500 gives two more ticks, at 600 and 700.
  // Without it just one more would follow.
  timer->reset();
  timer->start();
  loop.advance(500);
  EXPECT_EQ(fired.size(), 4u);
  EXPECT_THAT(completed, ElementsAre(Seen{200, 2, false}, Seen{700, 2, false}));
}

TEST_F(TimerTest, SettingTheDelayWhileRunningRestartsThePeriod) {
  make(100, 0);
  timer->start();
  loop.advance(50);
  // The 50 ms already waited do not count towards the new delay: the next tick is at 50 + 30 = 80,
  // then every 30 ms.
  timer->setDelay(30);
  loop.advance(100);
  EXPECT_THAT(fired, ElementsAre(Seen{80, 1, true}, Seen{110, 2, true}, Seen{140, 3, true}));

  timer->stop();
  timer->setDelay(10);  // a stopped timer stays stopped
  loop.advance(100);
  EXPECT_EQ(fired.size(), 3u);
  EXPECT_EQ(timer->delay(), 10);
}

TEST_F(TimerTest, PeriodsAreWholeMillisecondsOfAtLeastOne) {
  struct Case {
    double delay;
    std::vector<std::int64_t> fireTimes;  // within the first 5 ms
  };
  // Delays 0 and 0.4 are raised to 1 ms. 2.6 becomes 3, so it fires at 3 and its next tick, at 6,
  // lies outside the window.
  const Case cases[] = {{0, {1, 2, 3, 4, 5}}, {0.4, {1, 2, 3, 4, 5}}, {2.6, {3}}, {33.4, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.delay);
    fired.clear();
    make(c.delay, 0);
    const std::int64_t startMs = loop.nowMs();
    timer->start();
    loop.advance(5);
    timer->stop();
    std::vector<std::int64_t> times;
    for (const auto& s : fired) times.push_back(s.atMs - startMs);
    EXPECT_EQ(times, c.fireTimes);
  }
}

TEST_F(TimerTest, BadDelaysAreRefused) {
  for (double bad : {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    EXPECT_THROW(Timer(loop, bad), std::invalid_argument) << bad;
    Timer t(loop, 50);
    // A refused delay must leave the old one in force, as the check for 50 below shows.
    EXPECT_THROW(t.setDelay(bad), std::invalid_argument) << bad;
    EXPECT_EQ(t.delay(), 50);
  }
}

TEST_F(TimerTest, ExceptionInOneCallbackDoesNotStopTheOthersOrTheTimer) {
  runtimetest::LogCapture log;
  make(100, 2);
  // This callback is registered between the fixture's and the counter, so the counter shows that
  // callbacks after the throwing one still run.
  const auto thrower = timer->onTimer([] { throw std::runtime_error("tick failed"); });
  int after = 0;
  const auto counter = timer->onTimer([&] { ++after; });
  timer->start();
  loop.advance(1000);
  EXPECT_EQ(fired.size(), 2u);
  EXPECT_EQ(after, 2);
  EXPECT_THAT(completed, ElementsAre(Seen{200, 2, false}));
  // One line is logged for each of the two periods, as the callback throws in both.
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_THAT(log.lines()[0].second, HasSubstr("tick failed"));
}

TEST_F(TimerTest, DestroyedByItsOwnCallback) {
  make(100, 2);
  int laterCallbacks = 0;
  // Registered after the fixture's callback, so it is still waiting its turn in the same tick when
  // the timer is destroyed, and must then be skipped.
  const auto later = timer->onTimer([&] { ++laterCallbacks; });
  onTick = [&] { timer.reset(); };
  // The raw pointer is used just to start the timer; it dangles once the first tick has run.
  Timer* raw = timer.get();
  raw->start();
  loop.advance(1000);
  EXPECT_EQ(timer, nullptr);
  EXPECT_EQ(fired.size(), 1u);
  EXPECT_EQ(laterCallbacks, 0);
  EXPECT_TRUE(completed.empty());
  // Subscriptions that outlive the timer are released safely.
  ticks.reset();
  completes.reset();
}

TEST_F(TimerTest, DestroyedInItsLastPeriodDoesNotComplete) {
  // With a repeat count of 1 the first period is also the last, so completion would come right
  // after the callback that destroys the timer.
  make(100, 1);
  onTick = [&] { timer.reset(); };
  timer->start();
  loop.advance(1000);
  EXPECT_EQ(fired.size(), 1u);
  EXPECT_TRUE(completed.empty());
}

TEST_F(TimerTest, ARemovedCallbackIsNotCalled) {
  make(100, 0);
  int calls = 0;
  auto extra = timer->onTimer([&] { ++calls; });
  timer->start();
  loop.advance(100);
  // Releasing the subscription removes just this callback; the timer runs on and the fixture's
  // callback sees the second tick.
  extra.reset();
  loop.advance(100);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(fired.size(), 2u);
}

TEST_F(TimerTest, StoppedOnDestructionWhileRunning) {
  make(100, 0);
  timer->start();
  loop.advance(150);
  // Destroyed at 150, between ticks, with the tick for 200 still pending in the loop.
  timer.reset();
  loop.advance(1000);  // the loop must not call into the destroyed timer
  EXPECT_EQ(fired.size(), 1u);
}

}  // namespace

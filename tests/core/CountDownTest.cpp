/*
 * Drives the count-downs and the cool-down bar with a clock set by hand, so each step falls on a
 * known millisecond. All QXCountDownTimer objects share one timer with a 200 ms period, and the
 * callbacks write to log_, whose order the tests compare. QXGameCDTool runs on the battle clock
 * instead, which must be set up first and ticks every 40 ms.
 */
#include <gtest/gtest.h>

#include <any>
#include <type_traits>
#include <string>
#include <vector>

#include "core/QXContext.h"
#include "core/QXCountDownTimer.h"
#include "core/QXGameCDTool.h"
#include "core/QXProxyTimerManager.h"
#include "runtime/Loop.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextBox.h"

namespace {

// The loop outlives the context, whose shared timer runs on it.
class CountDownTest : public ::testing::Test {
 protected:
  // The body runs after all members are built, so scope_ has already made context_ current when
  // the shared timer is set up.
  CountDownTest() { QXCountDownTimer::init(loop_); }
  runtime::ManualClock clock_;
  runtime::Loop loop_{clock_};
  QXContext context_;
  QXContext::Scope scope_{context_};
  std::vector<std::string> log_;

  QXCountDownTimer::CompleteFn complete() {
    // A value that is present must be an int, or any_cast throws. No value is logged as empty
    // brackets.
    return [this](const std::any& v) {
      log_.push_back(v.has_value() ? "complete(" + std::to_string(std::any_cast<int>(v)) + ")" : "complete()");
    };
  }
  QXCountDownTimer::SecondFn second() {
    return [this](int s) { log_.push_back("second(" + std::to_string(s) + ")"); };
  }
};

TEST_F(CountDownTest, ZeroSecondsClosesWithinOnePeriod) {
  auto t = QXCountDownTimer::create(0, INT_MAX, true, complete());
  EXPECT_TRUE(QXCountDownTimer::timerRunning());
  // Even a count of zero waits for the shared timer's next period: nothing at 199 ms, closed at
  // 200.
  loop_.advance(199);
  EXPECT_TRUE(log_.empty());
  loop_.advance(1);
  EXPECT_EQ(log_, (std::vector<std::string>{"complete()"}));
  EXPECT_TRUE(QXCountDownTimer::runningObjects().empty());
  EXPECT_FALSE(QXCountDownTimer::timerRunning()) << "the last close stops the shared timer";
}

TEST_F(CountDownTest, ReachingZeroEmptiesTheTextThenClosesAtTheNextPeriod) {
  auto box = std::make_shared<runtime::display::TextBox>();
  auto t = QXCountDownTimer::create(2, INT_MAX, true, complete(), 7, second());
  t->setShowObject(box);
  // Five periods of 200 ms make one second, so the first report is second(1).
  loop_.advance(1000);
  EXPECT_EQ(box->text(), "00:00:01");
  loop_.advance(1000);
  EXPECT_EQ(log_, (std::vector<std::string>{"second(1)", "second(0)"}));
  EXPECT_EQ(box->text(), "");
  loop_.advance(200);
  // Closing calls complete first and then reports second(0) once more, after the report made on
  // reaching zero.
  EXPECT_EQ(log_, (std::vector<std::string>{"second(1)", "second(0)", "complete(7)", "second(0)"}));
}

TEST_F(CountDownTest, AGapTakesTheCountToZeroNotBelow) {
  auto box = std::make_shared<runtime::display::TextBox>();
  auto t = QXCountDownTimer::create(3, INT_MAX, true, complete(), 0, second());
  t->setShowObject(box);
  loop_.advance(200);
  // Setting the clock directly passes 10 seconds without running the loop, so the next period sees
  // the whole gap at once.
  clock_.setNow(clock_.monotonicMs() + 10'000);  // the application was away
  loop_.advance(200);
  ASSERT_FALSE(log_.empty());
  EXPECT_EQ(log_[0], "second(0)") << "clamped: callers never see a negative count";
  EXPECT_EQ(t->interval(), 0);
  EXPECT_EQ(box->text(), "");
  loop_.advance(200);
  EXPECT_EQ(log_, (std::vector<std::string>{"second(0)", "complete()", "second(0)"})) << "0 is not passed";
  EXPECT_EQ(QXCountDownTimer::create(-5)->interval(), 0) << "a negative start counts as 0";
}

TEST_F(CountDownTest, Patterns) {
  struct Case {
    const char* format;
    int seconds;
    const char* text;
  };
  // A pattern shows just the parts it names, and larger units are dropped, not added in: 3600 as
  // mm:ss is 00:00, and 75 as ss is 15. Hours may grow past two digits.
  const Case cases[] = {{"hh:mm:ss", 3725, "01:02:05"}, {"mm:ss", 3725, "02:05"}, {"mm:ss", 59, "00:59"},
                        {"mm:ss", 3600, "00:00"},       {"ss", 75, "15"},          {"hh:mm:ss", 360000, "100:00:00"},
                        {"剩余 hh 时", 7200, "剩余 02 时"}};
  for (const Case& c : cases) {
    auto t = QXCountDownTimer::create(c.seconds);
    t->setFormat(c.format);
    EXPECT_EQ(t->currentText(), c.text) << c.format << " " << c.seconds;
    t->closeNotCall();
  }
}

TEST_F(CountDownTest, GrowingCoolDownLocksAtTheCeilingWithTheRedGlow) {
  auto box = std::make_shared<runtime::display::TextBox>();
  const runtime::display::BlurFilter own;
  box->setFilters({own});
  // 590 + 5 = 595 stays below the ceiling of 600. The next 5 reach it: they are still accepted,
  // but the timer then locks, and a further call is refused and changes nothing.
  auto t = QXCountDownTimer::create(590, 600, true);
  t->setShowObject(box);
  EXPECT_TRUE(t->addSecond(5));
  EXPECT_TRUE(t->timeStatus());
  EXPECT_EQ(box->filters().size(), 1u);
  EXPECT_TRUE(std::holds_alternative<runtime::display::BlurFilter>(box->filters()[0]));
  EXPECT_TRUE(t->addSecond(5));
  EXPECT_FALSE(t->timeStatus()) << "600 is not below 600";
  // The glow takes the place of the box's own blur and is not added to it. The blur comes back
  // when the count has run out.
  ASSERT_EQ(box->filters().size(), 1u);
  const auto* glow = std::get_if<runtime::display::GlowFilter>(&box->filters()[0]);
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->color, 0xFF3732u);
  EXPECT_TRUE(glow->inner);
  EXPECT_EQ(glow->strength, 10);
  EXPECT_FALSE(t->addSecond(5));
  EXPECT_EQ(t->interval(), 600);
  // The full 600 seconds and one more period, since closing comes a period after zero.
  loop_.advance(600'000 + 200);
  EXPECT_TRUE(t->timeStatus()) << "open again once run out";
  EXPECT_TRUE(std::holds_alternative<runtime::display::BlurFilter>(box->filters()[0]));
}

TEST_F(CountDownTest, RemoveRelationCountsOnSilentlyAndCloseOfAStoppedOneDoesNothing) {
  auto box = std::make_shared<runtime::display::TextBox>();
  auto t = QXCountDownTimer::create(1, INT_MAX, true, complete(), 0, second());
  t->setShowObject(box);
  t->removeRelation();
  // Longer than the one second and the closing period together, so both callbacks had their chance
  // to run.
  loop_.advance(1400);
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(t->getShowObject(), nullptr);
  EXPECT_TRUE(QXCountDownTimer::runningObjects().empty());
  auto u = QXCountDownTimer::create(5, INT_MAX, true, complete());
  u->close();
  // The second close finds the count-down already stopped, so complete is logged once.
  u->close();
  EXPECT_EQ(log_, (std::vector<std::string>{"complete()"}));
}

TEST_F(CountDownTest, CoolDownBarFillsOverBattleTicks) {
  QXProxyTimerManager::init(loop_);
  loop_.advance(40);  // the clock's first frame only takes the time
  auto bar = std::make_shared<runtime::display::Shape>();
  bar->graphics().beginFill(0xFFFFFF);
  bar->graphics().drawRect(0, 0, 10, 100);
  int calls = 0;
  auto tool = QXGameCDTool::create(bar, 1000);
  EXPECT_EQ(bar->height(), 0);
  tool->setCoolingTimeFun([&] { ++calls; });
  tool->start();
  loop_.advance(40);  // the first update counts 0
  loop_.advance(40);
  // One tick of 40 ms out of 1000 fills 4 of the bar's 100 units.
  EXPECT_NEAR(bar->height(), 100 * 40.0 / 1000, 1e-9);
  // 24 counted ticks make 960 ms, still short of 1000; the next one makes it exactly 1000.
  loop_.advance(40 * 23);
  EXPECT_EQ(calls, 0);
  loop_.advance(40);
  EXPECT_EQ(calls, 1) << "the 25th tick after the first update";
  EXPECT_EQ(bar->height(), 100);
  loop_.advance(400);
  EXPECT_EQ(calls, 1);

  auto early = QXGameCDTool::create(bar, 1000);
  int earlyCalls = 0;
  early->setCoolingTimeFun([&] { ++earlyCalls; });
  early->start();
  loop_.advance(40);
  early->setCompensateTime(500);
  // Twelve ticks after the first update give 480 + 500 = 980, just too little. The thirteenth
  // gives 1020 and ends the cool-down.
  loop_.advance(40 * 12);
  EXPECT_EQ(earlyCalls, 0);
  loop_.advance(40);
  EXPECT_EQ(earlyCalls, 1) << "half a second earlier";

  auto never = QXGameCDTool::create(bar, 1000);
  int neverCalls = 0;
  never->setCoolingTimeFun([&] { ++neverCalls; });
  // Stopped before it was ever started, the tool fills the bar that create() had emptied, and with
  // false it does not call back.
  never->stop(false);
  EXPECT_EQ(neverCalls, 0);
  EXPECT_EQ(bar->height(), 100);
}

}  // namespace

// Every count-down counts: one cannot be made but through create().
static_assert(!std::is_constructible_v<QXCountDownTimer, int, int, bool, QXCountDownTimer::CompleteFn, std::any,
                                       QXCountDownTimer::SecondFn>);
// A Made cannot be default-constructed from outside either.
static_assert(!std::is_default_constructible_v<QXCountDownTimer::Made>);

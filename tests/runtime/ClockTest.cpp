/*
 * Checks the runtime clocks against known instants, so that a change in zone handling or in the
 * time source shows up as a wrong calendar field. The fixture saves the process-wide TZ variable,
 * lets a test switch zones through pin, and restores it afterwards, since later tests in the
 * process would otherwise inherit it. Conversion and the manual clock are compared with fixed
 * values, while the system clock can only be held between bounds read around it.
 */
#include "runtime/Clock.h"

#include <gtest/gtest.h>

#include <chrono>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

using runtime::CalendarTime;
using runtime::Clock;

// Pins TZ for one test and puts the previous value back.
class PinnedZone : public ::testing::Test {
 protected:
  // The value is copied into a string because setenv may invalidate the pointer getenv returned.
  // An unset TZ leaves saved_ empty, so TearDown unsets it again rather than setting it to an
  // empty text.
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
  }
  void TearDown() override {
    if (saved_)
      setenv("TZ", saved_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  static void pin(const char* zone) {
    setenv("TZ", zone, 1);
    // The C library keeps zone data parsed from TZ, and localtime_r need not notice a changed
    // variable by itself.
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

TEST_F(PinnedZone, LocalTimeFollowsTheZoneDatabase) {
  struct Case {
    const char* zone;
    // Months count from 1, and weekdays run with Wednesday as 3 and Thursday as 4.
    std::int64_t wallMs;
    CalendarTime expected;  // year, month, day, hour, minute, second, ms, weekday
  };
  const Case cases[] = {
      {"Asia/Shanghai", 1'700'000'000'000, {2023, 11, 15, 6, 13, 20, 0, 3}},
      {"Asia/Shanghai", 1'700'000'000'123, {2023, 11, 15, 6, 13, 20, 123, 3}},
      {"Asia/Shanghai", 0, {1970, 1, 1, 8, 0, 0, 0, 4}},
      // Before 1970 the milliseconds still count up within their second.
      {"Asia/Shanghai", -1, {1970, 1, 1, 7, 59, 59, 999, 4}},
      {"Asia/Shanghai", 951'782'400'000, {2000, 2, 29, 8, 0, 0, 0, 2}},
      // Summer time, which Shanghai kept in 1988.
      {"Asia/Shanghai", 583'761'600'000, {1988, 7, 1, 21, 0, 0, 0, 5}},
      {"America/New_York", 1'700'000'000'000, {2023, 11, 14, 17, 13, 20, 0, 2}},
      {"UTC", 1'700'000'000'999, {2023, 11, 14, 22, 13, 20, 999, 2}},
  };
  for (const auto& c : cases) {
    pin(c.zone);
    const CalendarTime t = Clock::localTime(c.wallMs);
    const CalendarTime& e = c.expected;
    SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.wallMs));
    EXPECT_EQ(t.year, e.year);
    EXPECT_EQ(t.month, e.month);
    EXPECT_EQ(t.day, e.day);
    EXPECT_EQ(t.hour, e.hour);
    EXPECT_EQ(t.minute, e.minute);
    EXPECT_EQ(t.second, e.second);
    EXPECT_EQ(t.millisecond, e.millisecond);
    EXPECT_EQ(t.weekday, e.weekday);
  }
}

TEST_F(PinnedZone, ManualClockWallTimeMovesWithItsMonotonicTime) {
  pin("Asia/Shanghai");
  runtime::ManualClock clock(1'700'000'000'000);
  // 06:13:20 in Shanghai plus 3,601,500 ms is 07:13:21.500, so the monotonic value is added to the
  // wall start.
  clock.setNow(3'600'000 + 1'500);
  EXPECT_EQ(clock.wallMs(), 1'700'003'601'500);
  const CalendarTime t = clock.localNow();
  EXPECT_EQ(t.hour, 7);
  EXPECT_EQ(t.minute, 13);
  EXPECT_EQ(t.second, 21);
  EXPECT_EQ(t.millisecond, 500);
}

TEST(SystemClock, MonotonicFromConstructionAndWallSince1970) {
  // Bounds from the same clock as wallMs: time() reads a coarse clock that can lag by a tick.
  const auto epochMs = [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
  const std::int64_t before = epochMs();
  runtime::SystemClock clock;
  const std::int64_t first = clock.monotonicMs();
  const std::int64_t wall = clock.wallMs();
  const std::int64_t after = epochMs();

  EXPECT_GE(first, 0);
  // Monotonic time starts near zero at construction, so the first reading stays under a second.
  EXPECT_LT(first, 1000);
  EXPECT_GE(wall, before);
  EXPECT_LE(wall, after);
  std::int64_t last = first;
  for (int i = 0; i < 1000; ++i) {
    const std::int64_t now = clock.monotonicMs();
    EXPECT_GE(now, last);
    last = now;
  }
}

}  // namespace

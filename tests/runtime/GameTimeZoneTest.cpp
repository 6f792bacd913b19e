/*
 * Applies zone settings one after another and checks, through the hour of a fixed instant, that
 * calendar reads follow each one.
 */
#include <gtest/gtest.h>

#include "runtime/Clock.h"
#include "runtime/GameTimeZone.h"
#include "tests/support/PinnedZone.h"

namespace {

// 2014-01-17 12:00 UTC.
constexpr std::int64_t kNoonUtc = 1389960000000;

TEST(GameTimeZone, TheSettingBecomesTheZoneOfEveryCalendarReadAndABadOneFallsBackToUtcPlus8) {
  testsupport::PinnedZone keep("Europe/Berlin");
  struct Case {
    const char* setting;
    const char* inForce;
    int hour;
  };
  // POSIX zone texts count westward, so a minus sign lies east of Greenwich: noon UTC reads 20
  // under CST-8 and 17:30 under -5:30.
  const Case cases[] = {
      {"", "CST-8", 20},                 // no setting: the game's own UTC+8
      {"CST-8", "CST-8", 20},
      {"UTC0", "UTC0", 12},
      {"<+0530>-5:30", "<+0530>-5:30", 17},
      {"Asia/$(rm -rf)", "CST-8", 20},   // not a TZ text: refused
      {"ABC\n-8", "CST-8", 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    EXPECT_EQ(runtime::GameTimeZone::apply(c.setting), c.inForce);
    EXPECT_EQ(runtime::Clock::localTime(kNoonUtc).hour, c.hour);
  }
}

}  // namespace

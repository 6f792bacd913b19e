/*
 * Checks the calendar functions against fixed moments, given in milliseconds since 1970 in UTC,
 * with the time zone pinned and the clocks set by the fixture. Date texts hold year, month, day,
 * hour and minute, and parseDate reads them in the pinned zone. The window checks, the smallest
 * and largest dates and the registration condition build on such texts. The countdowns and
 * clock-hour checks start from the times a test sets, so each test sets them before it asks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/IUserInfoSource.h"
#include "core/QXGlobalFunction.h"
#include "tests/core/GlobalFunctionFixture.h"

namespace {

namespace G = QXGlobalFunction;

// Moments in Asia/Shanghai (UTC+8, no summer time) and Europe/Berlin.
constexpr std::int64_t kShanghai2015Jan18 = 1421510400000;        // 2015-01-18 00:00
constexpr std::int64_t kShanghai2013Feb15At10 = 1360893600000;    // 2013-02-15 10:00
constexpr std::int64_t kShanghai2014Feb28 = 1393516800000;        // 2014-02-28 00:00
constexpr std::int64_t kShanghai2014Mar31Noon = 1396238400000;    // 2014-03-31 12:00
constexpr std::int64_t kShanghai2014Mar5At907 = 1393981620000;    // 2014-03-05 09:07
// Thirty seconds before 20:00, so the countdown to that hour should read 30.
constexpr std::int64_t kShanghai2014Jan17At1959_30 = 1389959970000;
constexpr std::int64_t kShanghai2014Jan17At20 = 1389960000000;
constexpr std::int64_t kShanghai2014Jan17At235959 = 1389974399000;
// This is 01:30 UTC, half an hour after the clocks went from 2:00 to 3:00.
constexpr std::int64_t kBerlin2014Mar30At0330 = 1396143000000;    // first minutes of summer time
// The evening before the jump, so the next 20:00 is 23 hours away and not 24.
constexpr std::int64_t kBerlin2014Mar29At20 = 1396119600000;
constexpr std::int64_t kBerlin2015Jan1 = 1420066800000;
constexpr std::int64_t kHour = 3'600'000;

class Calendar : public GlobalFunctionFixture {};

// Fields outside their range run over into the next one: December 49 is 49 - 31 = January 18,
// month 13 is January of the next year, and day 0 of March is the last day of February.
TEST_F(Calendar, ParseDateCarriesFieldsOver) {
  struct Case {
    const char* zone;
    const char* text;
    double expected;
  };
  const Case cases[] = {
      {"Asia/Shanghai", "2015-1-17-24-0", kShanghai2015Jan18},
      {"Asia/Shanghai", "2015-1-18-0-0", kShanghai2015Jan18},
      {"Asia/Shanghai", "2015-1-17-23-60", kShanghai2015Jan18},
      {"Asia/Shanghai", "2014-12-49-0-0", kShanghai2015Jan18},
      {"Asia/Shanghai", "2014-13-18-0-0", kShanghai2015Jan18},
      {"Asia/Shanghai", "2013-2-15-10-0", kShanghai2013Feb15At10},
      {"Asia/Shanghai", "2014-3-0-0-0", kShanghai2014Feb28},
      {"Europe/Berlin", "2015-1-1-0-0", kBerlin2015Jan1},
      {"Europe/Berlin", "2014-12-32-0-0", kBerlin2015Jan1},
      // 2:30 does not exist that night: the clock jumps to 3:30.
      {"Europe/Berlin", "2014-3-30-2-30", kBerlin2014Mar30At0330},
      {"Europe/Berlin", "2014-3-30-3-30", kBerlin2014Mar30At0330},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + c.text);
    testsupport::PinnedZone::pin(c.zone);
    EXPECT_EQ(G::parseDate(c.text), c.expected);
  }
}

TEST_F(Calendar, ParseDateDoesNotDependOnToday) {
  // On the 31st of a month a setter-based parse would carry February over into March.
  for (std::int64_t today : {kShanghai2014Mar31Noon, kShanghai2015Jan18, kShanghai2013Feb15At10}) {
    setServerTime(today);
    EXPECT_EQ(G::parseDate("2013-2-15-10-0"), kShanghai2013Feb15At10);
  }
}

TEST_F(Calendar, MalformedDatesAndTheEmptyWindow) {
  // Too few fields, an empty text, a letter and an empty last field all give NaN. It has to be
  // tested with isnan, because NaN is not equal even to itself.
  for (const char* text : {"2014-1-17", "", "2014-a-1-0-0", "2014-1-1-0-"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(std::isnan(G::parseDate(text)));
  }
  // All zeros is well formed, so it gives a real, far negative time and not NaN.
  const double none = G::parseDate("0-0-0-0-0");
  EXPECT_LT(none, -62'000'000'000'000.0);  // before year 1
  const std::vector<std::string> window{"0-0-0-0-0"};
  // The maximum of this window is 0 although its only date is far below that, while the minimum is
  // the date itself. An empty list gives 0 for both.
  EXPECT_EQ(G::getMaxTime(window), 0);
  EXPECT_EQ(G::getMinTime(window), none);
  EXPECT_EQ(G::getMaxTime({}), 0);
  EXPECT_EQ(G::getMinTime({}), 0);
  // The dates are out of order, so taking the first or last entry would not give both right
  // answers.
  const std::vector<std::string> dates{"2015-1-18-0-0", "2013-2-15-10-0", "2014-3-0-0-0"};
  EXPECT_EQ(G::getMaxTime(dates), kShanghai2015Jan18);
  EXPECT_EQ(G::getMinTime(dates), kShanghai2013Feb15At10);
  setServerTime(kShanghai2015Jan18);
  EXPECT_FALSE(G::compareDateString("0", "0-0-0-0-0", "0-0-0-0-0"));
}

TEST_F(Calendar, DateWindowIncludesBothEnds) {
  struct Case {
    std::int64_t now;
    bool inside;
  };
  // The window's end is written as hour 24 of January 17, which is midnight of the 18th. One
  // millisecond before the start or after the end is already outside.
  const Case cases[] = {
      {kShanghai2013Feb15At10 - 1, false}, {kShanghai2013Feb15At10, true}, {kShanghai2014Feb28, true},
      {kShanghai2015Jan18, true},          {kShanghai2015Jan18 + 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    setServerTime(c.now);
    EXPECT_EQ(G::compareDateString("0", "2013-2-15-10-0", "2015-1-17-24-0"), c.inside);
    // A missing or empty first argument works like "0": no condition on when the player
    // registered.
    EXPECT_EQ(G::compareDateString(std::nullopt, "2013-2-15-10-0", "2015-1-17-24-0"), c.inside);
    EXPECT_EQ(G::compareDateString("", "2013-2-15-10-0", "2015-1-17-24-0"), c.inside);
  }
}

// A player with a fixed registration time in seconds. The manor level is there because the
// interface demands it.
class FixedUser final : public IUserInfoSource {
 public:
  explicit FixedUser(double regSeconds) : regSeconds_(regSeconds) {}
  double userGameRegTime() const override { return regSeconds_; }
  std::int32_t manorLvl() const override { return 0; }

 private:
  double regSeconds_;
};

TEST_F(Calendar, RegisteredBeforeNeedsAnEarlyEnoughPlayer) {
  setServerTime(kShanghai2014Feb28);
  // No player: the condition cannot hold.
  EXPECT_FALSE(G::compareDateString("2014-1-1-0-0", "2013-2-15-10-0", "2015-1-18-0-0"));
  // The registration time is in seconds and the parsed dates are in milliseconds, hence the
  // division by 1000.
  IUserInfoSource::install(std::make_shared<FixedUser>(kShanghai2013Feb15At10 / 1000.0));
  // A player registered exactly at the limit still passes; with a limit one minute earlier, at
  // 9:59, the same player fails.
  EXPECT_TRUE(G::compareDateString("2013-2-15-10-0", "2013-2-15-10-0", "2015-1-18-0-0"));
  EXPECT_FALSE(G::compareDateString("2013-2-15-9-59", "2013-2-15-10-0", "2015-1-18-0-0"));
}

TEST_F(Calendar, ServerTimeIsTheDeviceClockPlusTheOffset) {
  setTimes(kShanghai2014Feb28, kShanghai2015Jan18);
  EXPECT_EQ(G::getCurrentServerTime(), kShanghai2015Jan18);
  // The server time is not frozen when it is set: it moves on by the 1500 ms that the clock does.
  clock_.setNow(1500);
  EXPECT_EQ(G::getCurrentServerTime(), kShanghai2015Jan18 + 1500);
}

TEST_F(Calendar, SecondsToAFixedHour) {
  struct Case {
    const char* zone;
    std::int64_t device;
    std::int64_t server;
    std::int32_t rank;
    std::int32_t summon;
  };
  // At 19:59:30 there are 30 seconds to 20:00 and 4 * 3600 + 30 to midnight. At exactly 20:00 the
  // first count starts over at a whole day, 86400, and does not show 0.
  const Case cases[] = {
      {"Asia/Shanghai", kShanghai2014Jan17At1959_30, kShanghai2014Jan17At1959_30, 30, 4 * 3600 + 30},
      {"Asia/Shanghai", kShanghai2014Jan17At20, kShanghai2014Jan17At20, 86400, 4 * 3600},
      {"Asia/Shanghai", kShanghai2014Jan17At235959, kShanghai2014Jan17At235959, 20 * 3600 + 1, 1},
      // The device shows another day: the count still follows the server's date.
      {"Asia/Shanghai", kShanghai2014Jan17At1959_30 - 30 * 24 * kHour, kShanghai2014Jan17At1959_30, 30, 4 * 3600 + 30},
      {"Asia/Shanghai", kShanghai2014Jan17At1959_30 + 24 * kHour, kShanghai2014Jan17At1959_30, 30, 4 * 3600 + 30},
      // The night the clocks go forward is an hour short.
      {"Europe/Berlin", kBerlin2014Mar29At20, kBerlin2014Mar29At20, 82800, 4 * 3600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.server));
    testsupport::PinnedZone::pin(c.zone);
    setTimes(c.device, c.server);
    EXPECT_EQ(G::getRankRewardResidueTime(), c.rank);
    // The rank reward count is the count to hour 20, so both must agree in every case.
    EXPECT_EQ(G::residueSecondsToHour(20), c.rank);
    EXPECT_EQ(G::getSummonWarriorResidueTime(), c.summon);
  }
}

TEST_F(Calendar, ClockHoursOfTheDevice) {
  setServerTime(kShanghai2014Jan17At1959_30);
  EXPECT_FALSE(G::showSwanPrincessSpecialStatus());
  // Both bounds keep the device's minutes and seconds: 18:59:30 and 20:59:30.
  EXPECT_TRUE(G::isInTime(18, 20));
  // The lower bound is 19:59:30, which is exactly now, and a time equal to it is not inside.
  EXPECT_FALSE(G::isInTime(19, 20));
  // Here the lower bound is 20:59:30, an hour from now.
  EXPECT_FALSE(G::isInTime(20, 21));
  EXPECT_FALSE(G::isInTime());
  setServerTime(kShanghai2014Mar5At907);
  EXPECT_TRUE(G::showSwanPrincessSpecialStatus());
  // Taking 7 minutes from 9:07 gives 9:00, and one hour more gives 10:00 of the same day.
  EXPECT_EQ(G::getTimeByString("10:00"), kShanghai2014Mar5At907 - 7 * 60'000 + kHour);
}

TEST_F(Calendar, DateTexts) {
  // Despite its name this one takes milliseconds, while getFormatTime below takes seconds. Neither
  // pads its numbers with zeros.
  EXPECT_EQ(G::getLocalDateBySec(kShanghai2014Mar5At907), "2014-3-5 9:7");
  EXPECT_EQ(G::getFormatTime(kShanghai2014Mar5At907 / 1000.0), "3月5日 9:7");
  // 59,999 ms later is still the same minute, so the parts are cut and not rounded. Months count
  // from 1.
  const QXLocalDateInfo info = G::getLocalDateInfo(kShanghai2014Mar5At907 + 59'999);
  EXPECT_EQ(info.year, 2014);
  EXPECT_EQ(info.month, 3);
  EXPECT_EQ(info.day, 5);
  EXPECT_EQ(info.hour, 9);
  EXPECT_EQ(info.min, 7);
  testsupport::PinnedZone::pin("Europe/Berlin");
  // The same moment is 01:07 UTC, and so 2:07 in Berlin in winter.
  EXPECT_EQ(G::getLocalDateBySec(kShanghai2014Mar5At907), "2014-3-5 2:7");
  EXPECT_EQ(G::getLocalDateBySec(NAN), "NaN-NaN-NaN NaN:NaN");

  struct Case {
    double seconds;
    const char* text;
  };
  // 3725 is 3600 + 2 * 60 + 5. Parts of a second are dropped, and hours run on past 99 without
  // turning into days.
  const Case cases[] = {{3725, "01:02:05"}, {0, "00:00:00"}, {59.9, "00:00:59"}, {360000 + 61, "100:01:01"}};
  for (const Case& c : cases) EXPECT_EQ(G::toFormatTime(c.seconds), c.text) << c.seconds;
}

}  // namespace

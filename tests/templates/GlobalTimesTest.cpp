#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "data/QXFormulaUtil.h"
#include "templates/QXGlobalFunction.h"
#include "tests/data/FormulaFixture.h"
#include "tests/support/ServerClock.h"

namespace {

namespace G = QXGlobalFunction;

constexpr std::int64_t kJan17Midnight = 1389888000000;  // 2014-01-17 00:00 Asia/Shanghai
constexpr std::int64_t kMinute = 60'000;

class GlobalTimes : public formulatest::FormulaFixture {
 protected:
  testsupport::ServerClock time_;
};

TEST_F(GlobalTimes, TeamWindowsByLocalHour) {
  QXFunctionOpenTemplate row;
  row.start_time0 = "0-0-0-12-0";
  row.end_time0 = "0-0-0-14-0";
  row.start_time1 = "0-0-0-20-0";
  row.end_time1 = "0-0-0-22-0";
  struct Case {
    std::int64_t minutes;  // since local midnight
    bool open;
  };
  const Case cases[] = {{11 * 60 + 59, false}, {12 * 60, true},  {13 * 60 + 59, true}, {14 * 60, false},
                        {19 * 60 + 59, false}, {20 * 60, true},  {21 * 60 + 59, true}, {22 * 60, false},
                        {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minutes);
    // The device shows another day and hour; only the server time counts.
    time_.set(kJan17Midnight + 3 * kMinute, kJan17Midnight + c.minutes * kMinute);
    EXPECT_EQ(G::teamIsStart(row), c.open);
  }
  QXFunctionOpenTemplate none;
  none.start_time0 = none.end_time0 = none.start_time1 = none.end_time1 = "0-0-0-0-0";
  time_.set(kJan17Midnight);
  EXPECT_FALSE(G::teamIsStart(none));
}

TEST_F(GlobalTimes, FormulaHours) {
  publish(3, "Formula = {}\nfunction Formula.word_ranking_time() return 22 end\n"
             "function Formula.trave_open_level() return 20.7 end\n");
  ASSERT_EQ(load(3).completed, 1);
  time_.set(kJan17Midnight + 21 * 60 * kMinute + 59 * kMinute + 30'000);
  EXPECT_EQ(G::getRankingTime(), 30);
  time_.set(kJan17Midnight + 22 * 60 * kMinute);
  EXPECT_EQ(G::getRankingTime(), 86400);
  EXPECT_EQ(G::preferenceTradeOpenLvl(), 20);
}

}  // namespace

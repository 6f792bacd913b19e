/*
 * Checks what task, activity, daily-box, arena and island rows work out from their cells. Each
 * test fills just the registry tables it needs and then calls the row's methods, which find
 * related tollgates and gifts through the same registry. A related table must therefore be filled
 * before the method that follows its id is called. The time checks use fixed local times from
 * onTestDay() or a server clock that the test sets.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "tests/support/ServerClock.h"
#include "RegistryFixture.h"
#include "core/QXSession.h"
#include "runtime/Clock.h"
#include "templates/QXAreanRewardTemp.h"
#include "templates/QXDailyActivityTemplate.h"
#include "templates/QXDailyAwardTemplate.h"
#include "templates/QXGiftTemplate.h"
#include "templates/QXIslandTemplate.h"
#include "templates/QXTaskLineTemplate.h"
#include "templates/QXTaskTemplate.h"

namespace {

// Local time on 5 March 2026 in ms, worked out without the code under test.
std::int64_t onTestDay(int hour, int minute, int second = 0) {
  std::tm fields{};
  fields.tm_year = 2026 - 1900;
  // Months count from 0 in std::tm, so 2 is March.
  fields.tm_mon = 2;
  fields.tm_mday = 5;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  // -1 lets mktime find out whether daylight saving applies; the 0 left by the initialiser would
  // claim that it does not.
  fields.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&fields)) * 1000;
}

class TaskTablesTest : public RegistryFixture {
 protected:
  // Replaces the whole task table with a single row, which is why front() is the row asked for.
  // The returned pointer keeps that row alive after a later call has replaced the loader. Cells
  // may be left off at the end.
  std::shared_ptr<QXTaskTemplate> task(const std::string& cells) {
    fill(registry().taskLoader,
         "task_id\ttype\tcomplete_a\tcomplete_b\tobjective\tstart_dialog\tgift_id\n" + cells + "\n");
    return registry().taskLoader->getValues().front();
  }
};

TEST_F(TaskTablesTest, ObjectiveFillsTheFirstPlaceholdersOnceAndKeepsTheResult) {
  // Only the first complete_a becomes 10; the second stays in the text. The result is written back
  // to objective, so the second call meets that leftover placeholder and must not fill it.
  const auto counted = task("1\t1\t10\t3\t打败complete_a个敌人complete_b次，complete_a");
  EXPECT_EQ(counted->getObjective(), "打败10个敌人3次，complete_a");
  EXPECT_EQ(counted->getObjective(), "打败10个敌人3次，complete_a");
  EXPECT_EQ(counted->objective, "打败10个敌人3次，complete_a");
}

// For type 4, complete_a is a tollgate id and is replaced by the tollgate's name. complete_b stays
// in the text although its cell holds 7.
TEST_F(TaskTablesTest, TollgateTaskNamesTheTollgate) {
  fill(registry().tollgateLoader, "tollgate_id\tname\n101\t迷雾森林\n");
  EXPECT_EQ(task("2\t4\t101\t7\t通过complete_a，complete_b")->getObjective(), "通过迷雾森林，complete_b");
  // A tollgate without its row leaves the text as it was.
  EXPECT_EQ(task("3\t4\t999\t0\t通过complete_a")->getObjective(), "通过complete_a");
  // A row that ends before the objective cell gives none, not an empty text.
  EXPECT_EQ(task("4\t1\t1\t1")->getObjective(), std::nullopt);
}

TEST_F(TaskTablesTest, DialogListsAndTheGiftRow) {
  fill(registry().giftLoader, "id\tname\n1001\t礼包\n");
  const auto found = task("5\t1\t0\t0\tx\t3,4,\t1001");
  // The final comma opens a third, empty part, which reads as 0.
  EXPECT_EQ(found->startDialogs(), (std::vector<std::int32_t>{3, 4, 0}));
  // The table has no column for end dialogs, and the list still holds one 0 instead of being
  // empty.
  EXPECT_EQ(found->endDialogs(), (std::vector<std::int32_t>{0}));
  ASSERT_TRUE(found->giftTemplate());
  EXPECT_EQ(found->giftTemplate()->name, "礼包");
  // Gift 1002 has no row, so the lookup gives null.
  EXPECT_EQ(task("6\t1\t0\t0\tx\t0\t1002")->giftTemplate(), nullptr);
}

TEST_F(TaskTablesTest, TaskLineContext) {
  fill(registry().taskLineLoader, "task_line_id\tcontext\n1\t11,12,13,14\n2\t5,\n");
  EXPECT_EQ(row(registry().taskLineLoader, 1)->contextArray(), (std::vector<std::int32_t>{11, 12, 13, 14}));
  // A final comma adds a 0 here as well.
  EXPECT_EQ(row(registry().taskLineLoader, 2)->contextArray(), (std::vector<std::int32_t>{5, 0}));
}

TEST_F(TaskTablesTest, ActivityStartTimeAroundTheDailyWindow) {
  fill(registry().dailyActivityLoader, "id\teveryday_start\teveryday_end\n1\t11:30\t12:00\n");
  const auto activity = row(registry().dailyActivityLoader, 1);
  struct Case {
    int hour, minute;
    std::int32_t result;
  };
  // Results are seconds. Inside the window they count down to its end: 11:40 leaves 20 minutes,
  // 1200. Outside they are negative and count to the next start: at 11:00 that is 30 minutes away,
  // and at 13:00 it is 11:30 tomorrow, 22.5 hours or 81000 seconds. The start already belongs to
  // the window (1800) and the end gives 0.
  const Case cases[] = {{11, 40, 1200}, {11, 0, -1800}, {13, 0, -81000}, {12, 0, 0}, {11, 30, 1800}};
  for (const auto& c : cases) {
    const std::int64_t now = onTestDay(c.hour, c.minute);
    EXPECT_EQ(activity->getActStartTime(static_cast<double>(now)), c.result) << c.hour << ":" << c.minute;
  }
  // Now: the context's device clock (11:00) shifted to server time (11:50 of that day).
  testsupport::ServerClock time;
  time.set(onTestDay(11, 0), onTestDay(11, 50));
  // Ten minutes remain until 12:00 by server time; the device's 11:00 would have given -1800.
  EXPECT_EQ(activity->getActStartTime(), 600);
  // A device set a day and a half behind: today is the server's date, not the device's.
  time.set(onTestDay(11, 50) - 36 * 3'600'000, onTestDay(11, 50));
  // The device reads 23:50 on 3 March here, and a window built on that date would not leave 600
  // seconds.
  EXPECT_EQ(activity->getActStartTime(), 600);
}

TEST_F(TaskTablesTest, DailyBoxGiftIsNamedByTheFormula) {
  fill(registry().giftLoader, "id\tname\n42\t宝箱礼包\n");
  fill(registry().dailyAwardLoader, "id\tname\n3\t第三宝箱\n");
  FormulaArgs seen;
  std::string called;
  // Stands in for the formula module and records the call, so the test can check the name and the
  // arguments. The fraction of 42.9 is cut to reach gift 42; rounding would ask for 43, which has
  // no row.
  const FormulaCall formula = [&](std::string_view name, const FormulaArgs& args) {
    called = name;
    seen = args;
    return 42.9;
  };
  const auto box = row(registry().dailyAwardLoader, 3);
  const auto gift = box->giftTemplate(25, 6, formula);
  ASSERT_TRUE(gift);
  EXPECT_EQ(gift->name, "宝箱礼包");
  EXPECT_EQ(called, "princess_task_prize");
  // prize_num is the box's own id; the other two values are the caller's arguments, in order.
  EXPECT_EQ(seen, (FormulaArgs{{"manor_lv", 25}, {"prize_num", 3}, {"to_now_date", 6}}));
  // A formula result that names no gift row gives null.
  EXPECT_EQ(box->giftTemplate(25, 6, [](std::string_view, const FormulaArgs&) { return 7.0; }), nullptr);
}

// The description is split at commas, one line for each part. An unknown id gives none, which
// callers can tell from an empty list.
TEST_F(TaskTablesTest, ArenaRewardDescriptionLines) {
  fill(registry().areanRewardLoader, "id\tdescription\n1\t银币10000,金币100\n2\t银币5000\n");
  EXPECT_EQ(QXAreanRewardTemp::getRewardDesc(1), (std::vector<std::string>{"银币10000", "金币100"}));
  EXPECT_EQ(QXAreanRewardTemp::getRewardDesc(2), (std::vector<std::string>{"银币5000"}));
  EXPECT_EQ(QXAreanRewardTemp::getRewardDesc(3), std::nullopt);
}

// The table has neither column, so each field keeps what the row class starts with: a text for
// taskSteps, none for name.
TEST_F(TaskTablesTest, IslandWithoutTaskStepsKeepsItsDefault) {
  fill(registry().islandLoader, "id\topen_lvl\n1\t5\n");
  EXPECT_EQ(row(registry().islandLoader, 1)->taskSteps, "20;30;40");
  EXPECT_EQ(row(registry().islandLoader, 1)->name, std::nullopt);
}

}  // namespace

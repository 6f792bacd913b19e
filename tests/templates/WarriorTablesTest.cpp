/*
 * Fills registry tables with a few tab-separated rows and checks what the row classes make of
 * them: time windows, quality texts, rounded numbers, flags and chest lookups. Rows are fetched by
 * id after the fill. The chest lookup is static and takes no table, so it depends on what the
 * registry holds at that moment.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "tests/support/ServerClock.h"
#include "RegistryFixture.h"
#include "core/QXSession.h"
#include "runtime/Clock.h"
#include "templates/QXCardsMappingTemplate.h"
#include "templates/QXHandbookSystemTeamplate.h"
#include "templates/QXWarriorPreferTemplate.h"
#include "templates/QXWarriorTemplate.h"

namespace {

// Local time in ms, worked out here without the code under test.
double localMs(int year, int month, int day, int hour, int minute, int second = 0) {
  std::tm fields{};
  // The tm fields count years from 1900 and months from 0, so 2013-1-30 is stored as 113, 0, 30.
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  // A negative value makes mktime work out daylight saving for the date itself; a fixed 0 would
  // shift summer dates by an hour in zones that use it.
  fields.tm_isdst = -1;
  return static_cast<double>(std::mktime(&fields)) * 1000.0;
}

class WarriorTablesTest : public RegistryFixture {
 protected:
  // Refills the loader with a single row whose id is 1. Columns and cells must hold the same
  // number of tab-separated entries, because the id is put in front of both.
  std::shared_ptr<QXWarriorTemplate> warrior(const std::string& columns, const std::string& cells) {
    fill(registry().warriorLoader, "warrior_id\t" + columns + "\n1\t" + cells + "\n");
    return row(registry().warriorLoader, 1);
  }
};

TEST_F(WarriorTablesTest, FestivalWindowExcludesBothEnds) {
  const auto w = warrior("begin_time\tend_time", "2013-1-30-0-0\t2013-2-6-23-59");
  const double begin = localMs(2013, 1, 30, 0, 0);
  const double end = localMs(2013, 2, 6, 23, 59);
  EXPECT_EQ(w->beginTime(), begin);
  EXPECT_EQ(w->endTime(), end);
  struct Case {
    double now;
    bool active;
  };
  // One millisecond on either side of each end pins the comparison as strict: begin and end
  // themselves are inactive, begin + 1 and end - 1 are active.
  const Case cases[] = {{begin - 1, false}, {begin, false}, {begin + 1, true},   {localMs(2013, 2, 3, 12, 0), true},
                        {end - 1, true},    {end, false},   {end + 60000, false}};
  for (const auto& c : cases) EXPECT_EQ(w->isActive(c.now), c.active) << c.now - begin;
}

TEST_F(WarriorTablesTest, NowIsTheDeviceClockShiftedToServerTime) {
  const auto w = warrior("begin_time\tend_time", "2013-1-30-0-0\t2013-2-6-23-59");
  testsupport::ServerClock time;
  const auto inside = static_cast<std::int64_t>(localMs(2013, 2, 3, 12, 0));
  const auto outside = static_cast<std::int64_t>(localMs(2013, 3, 3, 12, 0));
  time.set(outside);
  EXPECT_FALSE(w->isActive());
  // The device clock reads March here while server time is 3 February, inside the window. The
  // answer follows the second argument, and the next pair swaps the two to prove it the other way
  // round.
  time.set(outside, inside);
  EXPECT_TRUE(w->isActive());
  time.set(inside, outside);
  EXPECT_FALSE(w->isActive());
}

TEST_F(WarriorTablesTest, AWindowWithoutFivePartsIsNeverActive) {
  struct Case {
    const char* begin;
    const char* end;
  };
  // One bad end is enough to close the window, even when the other end leaves 2013 well inside.
  // "2000-1-1-0" has four parts; "2000-x-1-0-0" has five, but one is not a number.
  const Case cases[] = {{"0", "0"},
                        {"0", "2099-1-1-0-0"},
                        {"2000-1-1-0-0", "0"},
                        {"2000-1-1-0", "2099-1-1-0-0"},
                        {"2000-x-1-0-0", "2099-1-1-0-0"}};
  for (const auto& c : cases) {
    const auto w = warrior("begin_time\tend_time", std::string(c.begin) + "\t" + c.end);
    EXPECT_FALSE(w->isActive(localMs(2013, 2, 3, 12, 0))) << c.begin << " " << c.end;
  }
  // No column at all: no window either.
  EXPECT_FALSE(warrior("name", "x")->isActive(localMs(2013, 2, 3, 12, 0)));
}

TEST_F(WarriorTablesTest, QualityTextsCoverOneToSixOnly) {
  struct Case {
    const char* quality;
    const char* color;
    const char* name;
    const char* label;
  };
  // "5.9" gives the gold texts of quality 5, so the cell is cut, not rounded up to 6. Outside 1 to
  // 6 the colour is "#0" and both texts are empty.
  const Case cases[] = {{"1", "#ffffff", "white", "白色礼物"},
                        {"4", "#ff32cc", "purple", "紫色礼物"},
                        {"6", "#ff0000", "red", "红色礼物"},
                        {"5.9", "#ffa54e", "gold", "橙色礼物"},
                        {"7", "#0", "", ""},
                        {"0", "#0", "", ""}};
  for (const auto& c : cases) {
    const auto w = warrior("quality", c.quality);
    EXPECT_EQ(w->qualityColor(), c.color) << c.quality;
    EXPECT_EQ(w->qualityString(), c.name) << c.quality;
    EXPECT_EQ(w->qualityChStr(), c.label) << c.quality;
  }
}

TEST_F(WarriorTablesTest, HundredthsColumnsReadBackCutToTwoDecimals) {
  const auto w = warrior("skill_probability\tattack_range\tattack_value\tcost\trangle_offset\tattack_cool",
                         "0.29\t12.345\t-0.29\t50.7\t-3\tabc");
  // In a double, 0.29 times 100 is 28.999..., which is cut to 28 and reads back as 0.28. The cut
  // goes toward zero, so -0.29 gives -0.28 and not -0.29 or -0.30.
  EXPECT_DOUBLE_EQ(w->skill_probability.getValue(), 0.28);
  EXPECT_DOUBLE_EQ(w->attack_range.getValue(), 12.34);
  EXPECT_DOUBLE_EQ(w->attack_value.getValue(), -0.28);
  EXPECT_EQ(w->cost.getValue(), 50);  // an int column is cut before it is held
  EXPECT_EQ(w->rangle_offset.getValue(), -3);
  // A cell that is not a number reads as 0.
  EXPECT_EQ(w->attack_cool.getValue(), 0);
  // Real columns outside the holder keep the cell as read.
  EXPECT_DOUBLE_EQ(warrior("skill_factor", "0.29")->skill_factor, 0.29);
}

TEST_F(WarriorTablesTest, FlagsReadTheirColumns) {
  const auto w = warrior("is_show\tstar_effect_tpye\ttype", "1\t1\t2");
  EXPECT_TRUE(w->isShow());
  EXPECT_TRUE(w->isBlueWing());
  EXPECT_EQ(w->type, QXWarriorTemplate::FEST_WARRIOR);
  const auto plain = warrior("is_show\tstar_effect_tpye", "2\t0");
  // The cell is 2, so isShow() asks for 1 and not just for a nonzero value.
  EXPECT_FALSE(plain->isShow());
  EXPECT_FALSE(plain->isBlueWing());
}

TEST_F(WarriorTablesTest, PreferenceColourByQualityOneToFour) {
  fill(registry().warriorPreferLoader, "preference_id\tquality\n1\t1\n2\t2\n3\t3\n4\t4\n5\t5\n");
  // These colours differ from the warrior ones, and quality 5 already falls outside the range here
  // and gets "#0".
  const char* colors[] = {"#7f623f", "#4c8a23", "#3a7fc6", "#983dcc", "#0"};
  for (int id = 1; id <= 5; ++id)
    EXPECT_EQ(row(registry().warriorPreferLoader, id)->qualityColorString(), colors[id - 1]);
  EXPECT_EQ(row(registry().warriorPreferLoader, 1)->need_threshold, 0);
}

TEST_F(WarriorTablesTest, HandbookMembersFiveToEightStayZero) {
  fill(registry().handbookSystemTemplateLoader, "id\twarrior1\twarrior4\n3\t10001\t10004\n");
  const auto book = row(registry().handbookSystemTemplateLoader, 3);
  EXPECT_EQ(book->warrior4, 10004);
  // The table has no columns for these four, so they must keep their zero default while warrior4
  // takes its cell.
  EXPECT_EQ(book->warrior5 + book->warrior6 + book->warrior7 + book->warrior8, 0);
}

class CardChestTest : public RegistryFixture {
 protected:
  void cards(const std::string& rows) { fill(registry().cardsMappingLoader, "id\tstar\tbattle_type\n" + rows); }
  // Turns "no chest" into 0, so the rows in these tests need ids other than 0.
  static int chest(int star, bool random) {
    const auto found = QXCardsMappingTemplate::getValue(star, random);
    return found ? found->id : 0;
  }
};

TEST_F(CardChestTest, TheOnlySingleFightChestAnswersOnlyTheNonRandomLookup) {
  // A random lookup matches battle_type 2 and a non-random one matches 1. Each star has just one
  // of the two, so the opposite lookup finds nothing.
  cards("1\t10\t1\n2\t9\t2\n");
  EXPECT_EQ(chest(10, true), 0);
  EXPECT_EQ(chest(10, false), 1);
  EXPECT_EQ(chest(9, true), 2);
  EXPECT_EQ(chest(9, false), 0);
  EXPECT_EQ(chest(8, false), 0);
}

TEST_F(CardChestTest, FirstMatchingRowWins) {
  cards("5\t3\t2\n6\t3\t1\n7\t3\t2\n8\t3\t0\n");
  // Rows 5 and 7 both fit star 3 with battle_type 2; table order decides for 5.
  EXPECT_EQ(chest(3, true), 5);
  EXPECT_EQ(chest(3, false), 6);
}

// No cards() call comes first, so the lookup has to answer without a filled table.
TEST_F(CardChestTest, NoTableNoChest) { EXPECT_EQ(chest(1, false), 0); }

}  // namespace

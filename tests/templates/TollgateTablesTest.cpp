// Tollgate, chapter, wave, prompt, dialog, tutorial and award rows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/support/ServerClock.h"
#include "core/QXSession.h"
#include "runtime/Clock.h"
#include "templates/RegistryLookup.h"
#include "tests/templates/BattleTablesFixture.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// Reduces rows to their keys, so a failed comparison prints ids and not pointers. Order and
// repeats are kept, since several tests check both.
template <class Row>
std::vector<std::string> keysOf(const std::vector<std::shared_ptr<Row>>& rows) {
  std::vector<std::string> keys;
  for (const auto& row : rows) keys.push_back(row->key);
  return keys;
}

// The tables are loaded together because rows follow ids into other tables: a tollgate to its
// dialogs, a wave to its monsters and resistances, a chapter to its tollgates. gift_info.txt is
// not among them; the test that needs it loads it itself.
class TollgateTables : public battletables::BattleTablesFixture {
 protected:
  TollgateTables() {
    loadFixtures({"tollgate_info.txt", "chapter_info.txt", "worldmap_chapter_info.txt", "tollgate_monster_born.txt",
                  "monster_info.txt", "monster_resistance.txt", "dialog_info.txt", "tollgate_prompt_info.txt",
                  "battle_guide_info.txt", "boss_rank_award.txt", "boss_hp_add.txt"});
  }
  static std::shared_ptr<QXTollgateTemplate> tollgate(int id) {
    return tables::lookup(&QXTemplateDataManager::tollgateLoader, id);
  }
  // Waves are looked up by their text key, tollgates by number.
  static std::shared_ptr<QXTollgateMonsterTemplate> wave(std::string_view id) {
    return tables::lookup(&QXTemplateDataManager::tollgateMonsterLoader, id);
  }
};

TEST_F(TollgateTables, CellsTakeTheirColumnsTypes) {
  const auto first = tollgate(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->key, "1");
  EXPECT_EQ(first->level, 1);  // "1.09 " cut to an integer
  EXPECT_EQ(first->map_id, "821");
  EXPECT_EQ(first->name, "第一章 森林入口");
  EXPECT_DOUBLE_EQ(first->hp_add, 0.5);
  EXPECT_EQ(first->theme_id, "alice");
  EXPECT_EQ(first->next_tollgate_id, 2);
  // The file's lines end in CR LF: the last cell keeps no CR.
  EXPECT_EQ(tollgate(4)->next_tollgate_id, 0);
  // The date stays text in the row; endTime() turns it into a time.
  EXPECT_EQ(tollgate(2)->end_time, "2026-3-7-23-59");

  // 0.29 is the telling value in row 2: a hundredths column would cut it to 0.28.
  const auto boss = tables::lookup(&QXTemplateDataManager::bossHpAddLoader, 1);
  EXPECT_DOUBLE_EQ(boss->boss_hp_add, 0.19);
  // A plain real keeps its fraction; only hundredths columns lose one.
  EXPECT_DOUBLE_EQ(tables::lookup(&QXTemplateDataManager::bossHpAddLoader, 2)->boss_hp_add, 0.29);
}

TEST_F(TollgateTables, FightKindsAndCentrePoint) {
  struct Case {
    int tollgate;
    bool trials;
    bool boss;
    std::optional<QXTollgateTemplate::Point> centre;
  };
  // A centre needs exactly two comma-separated parts; fewer or more give none, not a partly filled
  // point.
  const Case cases[] = {
      {1, false, false, QXTollgateTemplate::Point{15, 10}},
      {2, true, false, std::nullopt},   // "15": one part
      {3, false, true, std::nullopt},   // "1,2,3": three parts
      {4, false, false, std::nullopt},  // "0": one part
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tollgate);
    const auto row = tollgate(c.tollgate);
    EXPECT_EQ(row->isTrialsFight(), c.trials);
    EXPECT_EQ(row->isBossFight(), c.boss);
    EXPECT_EQ(row->getCenterPoint(), c.centre);
  }
  // A row built by hand is enough here, because getCenterPoint() reads only the row's own field.
  QXTollgateTemplate row;
  EXPECT_EQ(row.getCenterPoint(), std::nullopt);  // no cell
  row.centre_point = "";
  EXPECT_EQ(row.getCenterPoint(), std::nullopt);
  row.centre_point = "0";
  EXPECT_EQ(row.getCenterPoint(), std::nullopt);
  // Spaces around a part are ignored, and a part that is no number counts as 0 without spoiling
  // the point.
  row.centre_point = " 7 ,x";
  EXPECT_EQ(row.getCenterPoint(), (QXTollgateTemplate::Point{7, 0}));
}

// There are three outcomes to keep apart: none for an empty cell, an empty list for a cell that
// names no known dialog, and otherwise the rows in the order written, not in id order. Tollgate 3
// therefore gives 1002 before 1001.
TEST_F(TollgateTables, DialogListsFollowTheTextAndSkipWhatIsNoDialog) {
  struct Case {
    int tollgate;
    bool start;
    std::optional<std::vector<std::string>> dialogs;
  };
  using Ids = std::vector<std::string>;
  const Case cases[] = {
      {1, true, Ids{"1001", "1002"}},
      {1, false, Ids{}},               // "0": an empty list, not none
      {2, true, std::nullopt},         // empty cell
      {2, false, Ids{}},               // a full-width comma: one part that is no number
      {3, true, Ids{"1002", "1001"}},  // 0, -4 and the unknown 77 skipped
      {3, false, Ids{"1002"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tollgate << (c.start ? " start" : " end"));
    const auto row = tollgate(c.tollgate);
    const auto list = c.start ? row->getStartDialogTemplateList() : row->getEndDialogTemplateList();
    // Stops on a mismatch, so that c.dialogs is dereferenced below only when it holds a list.
    ASSERT_EQ(list.has_value(), c.dialogs.has_value());
    if (list) {
      EXPECT_EQ(keysOf(*list), *c.dialogs);
    }
  }
}

TEST_F(TollgateTables, DatesAreLocalCalendarMinutes) {
  const double begin = QXTollgateTemplate::parseDate(std::string("2026-3-1-0-0"));
  // Checked before the cast below, because converting NaN to an integer is undefined in C++.
  ASSERT_FALSE(std::isnan(begin));
  // Reading the value back as local time keeps the check independent of the machine's time zone.
  const runtime::CalendarTime local = runtime::Clock::localTime(static_cast<std::int64_t>(begin));
  EXPECT_EQ(local.year, 2026);
  EXPECT_EQ(local.month, 3);
  EXPECT_EQ(local.day, 1);
  EXPECT_EQ(local.hour, 0);
  EXPECT_EQ(local.minute, 0);
  EXPECT_EQ(local.second, 0);
  // Dates are milliseconds: 6 days, 23 hours and 59 minutes are 10079 minutes, or 604740000 ms.
  // This holds where the zone's clocks do not change between 1 and 7 March.
  EXPECT_EQ(QXTollgateTemplate::parseDate(std::string("2026-3-7-23-59")) - begin,
            (6 * 24 * 60 + 23 * 60 + 59) * 60000.0);

  // A date needs five numeric parts. Too few parts or a part that is no number gives NaN, as does
  // a missing cell, so callers must test with isnan: NaN compares unequal even to itself.
  for (const char* invalid : {"0", "", "2026-3-1", "2026-3-1-0-x", "0-0-0"}) {
    EXPECT_TRUE(std::isnan(QXTollgateTemplate::parseDate(std::string(invalid)))) << invalid;
  }
  EXPECT_TRUE(std::isnan(QXTollgateTemplate::parseDate(std::nullopt)));
  EXPECT_TRUE(std::isnan(tollgate(1)->beginTime()));
}

TEST_F(TollgateTables, ActiveWindowIncludesBothEnds) {
  const double begin = tollgate(2)->beginTime();
  const double end = tollgate(2)->endTime();
  struct Case {
    int tollgate;
    double at;
    bool active;
  };
  // 60000 ms steps one minute outside either end, the finest step the date text can express. 1e12
  // ms is more than 31 years, which shows that an always-open tollgate has no hidden end.
  const Case cases[] = {
      {1, 0, true},  // "0" to "0" and open: always
      {1, end + 1e12, true},
      {3, begin, false},  // not open
      {2, begin - 60000, false},
      {2, begin, true},
      {2, end, true},
      {2, end + 60000, false},
      {4, begin, false},  // begin "0" is no date: never inside the window
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tollgate(c.tollgate)->isActive(c.at), c.active) << c.tollgate << " at " << c.at;
  }
  // Only the text "0" opens a tollgate for good; "0-0-0-0-0" is a date long past.
  QXTollgateTemplate zeros;
  zeros.begin_time = "0-0-0-0-0";
  zeros.end_time = "0-0-0-0-0";
  EXPECT_FALSE(zeros.isActive(begin));
}

// Now is the game's server time (the device clock of the context plus the
// login's offset), not the machine's clock.
TEST_F(TollgateTables, ActiveNowUsesTheServerTime) {
  const auto row = tollgate(2);
  testsupport::ServerClock time;
  // LL keeps the product in 64 bits: 400 days are 34560000000 ms, more than a 32-bit int holds.
  const auto device = static_cast<std::int64_t>(row->endTime()) + 400LL * 86400000;  // a device far past the window
  // The server stands one hour into the window, so the tollgate is active whatever the device
  // says.
  time.set(device, static_cast<std::int64_t>(row->beginTime()) + 3600000);
  EXPECT_TRUE(row->isActive());
  // The roles are swapped: the device is inside the window and the server a day past its end. Code
  // that read the device clock would fail both checks.
  time.set(static_cast<std::int64_t>(row->beginTime()) + 3600000, static_cast<std::int64_t>(row->endTime()) + 86400000);
  EXPECT_FALSE(row->isActive());
}

TEST_F(TollgateTables, WaveMonstersSkipEmptyAndUnknownIdsAndAreKept) {
  struct Case {
    const char* wave;
    std::vector<std::string> monsters;
  };
  // A repeated id stands for a repeated monster, so wave 1 keeps 20040 twice.
  const Case cases[] = {
      {"1", {"20040", "20040"}},  // the empty part after the final "," is skipped
      {"2", {"20040", "20041"}},  // 99999 has no row
      {"3", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wave);
    const auto row = wave(c.wave);
    EXPECT_EQ(keysOf(row->getMonsterTemplates()), c.monsters);
    // The count is that of the monsters found, so an unknown id does not raise it.
    EXPECT_EQ(row->monsterCount(), static_cast<std::int32_t>(c.monsters.size()));
    // The same address after a second lookup shows that the list is built once and stays with the
    // row.
    EXPECT_EQ(&row->getMonsterTemplates(), &wave(c.wave)->getMonsterTemplates());
  }
  // A row without any id list counts 0 and needs no registry.
  QXTollgateMonsterTemplate noList;
  EXPECT_EQ(noList.monsterCount(), 0);
}

TEST_F(TollgateTables, BeginFoodIsAWholeHundredthsColumn) {
  EXPECT_EQ(wave("1")->begin_food, 800);
  // The column reads back whole, so 12.345 gives 12, while monster_food in the same row keeps its
  // 5.5.
  EXPECT_EQ(wave("2")->begin_food.getValue(), 12);  // 12.345
  EXPECT_DOUBLE_EQ(wave("2")->monster_food, 5.5);
  QXTollgateMonsterTemplate row;
  row.begin_food = 250;
  EXPECT_EQ(row.begin_food, 250);
}

TEST_F(TollgateTables, ResistanceMapByBuffTypeLaterEntryWins) {
  // Replaces the fixture's wave table, so the ids below mean these rows. An empty result from
  // loadText is the success case.
  ASSERT_EQ(loadText("tollgate_monster_born.txt",
                     "id\ttollgate_id\tmonster_ids\tmonster_resistance\n"
                     "1\t1\t20040,\t1,2,3\n"
                     "2\t1\t20040,\t2,1\n"
                     "3\t1\t20040,\t\n"
                     "4\t1\t20040,\t77\n"
                     "5\t1\t20040,\n"),
            "");
  struct Case {
    const char* wave;
    bool none;
    std::map<std::int32_t, std::string> resistances;  // buff type -> resistance id
  };
  // Resistances 1 and 2 share buff type 9, and 3 has type 6. The list "1,2,3" first sets 9 to "1"
  // and then overwrites it with "2"; "2,1" runs the other way and ends with "1".
  const Case cases[] = {
      {"1", false, {{6, "3"}, {9, "2"}}},
      {"2", false, {{9, "1"}}},
      {"3", true, {}},   // empty cell
      {"4", false, {}},  // unknown id
      {"5", true, {}},   // short row: no cell
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wave);
    const auto row = wave(c.wave);
    const auto* map = row->getMonsterResistanceTemplateMap();
    // A null map means that the row has no list; an empty map means that it has one, but none of
    // its ids is known.
    ASSERT_EQ(map == nullptr, c.none);
    if (!map) continue;
    std::map<std::int32_t, std::string> ids;
    // Copied into a map of plain ids, so that a mismatch prints texts and not pointers.
    for (const auto& [type, resistance] : *map) ids[type] = resistance->key;
    EXPECT_EQ(ids, c.resistances);
    // A second call hands out the same map, not a rebuilt one.
    EXPECT_EQ(map, row->getMonsterResistanceTemplateMap());
  }
}

TEST_F(TollgateTables, ChapterTollgatesInTableOrderAndItsGift) {
  // The blank header names no columns, so the single row carries nothing but its key, 501, which
  // is all the gift lookup needs.
  ASSERT_EQ(loadText("gift_info.txt", "\n501\n"), "");
  const auto chapter = tables::lookup(&QXTemplateDataManager::chapterLoader, 1);
  EXPECT_THAT(keysOf(chapter->getTollgates()), ElementsAre("1", "2", "3"));
  // This list leaves out tollgate 3, which getTollgates() includes; both follow the table's order.
  EXPECT_THAT(keysOf(chapter->getCustomsIdList()), ElementsAre("1", "2"));
  const auto gift = chapter->giftTemplate();
  ASSERT_NE(gift, nullptr);
  EXPECT_EQ(gift->key, "501");
  // A chapter whose gift cannot be found gives null.
  EXPECT_EQ(tables::lookup(&QXTemplateDataManager::chapterLoader, 2)->giftTemplate(), nullptr);

  const auto page = tables::lookup(&QXTemplateDataManager::worldMapChapterLoader, 1);
  // The page returns chapter ids as text, not rows, so keysOf is not needed.
  EXPECT_THAT(page->getChapters(), ElementsAre("1", "2", "3"));
  EXPECT_EQ(page->getWorldMapMaxNumber(), 2);
}

TEST_F(TollgateTables, PromptShowAndForteLabels) {
  struct Case {
    int warrior;
    bool show;
    std::optional<std::string> forte;
  };
  // Label 11 is a real text that happens to read "none" and must not be confused with nullopt. 0
  // and 12 lie on either side of the labelled range and give nullopt. A show value of 2 means
  // hidden, so the flag cannot be read as a truth value.
  const Case cases[] = {
      {60019, true, "暴击"},
      {60020, false, "无"},          // show 2, forte 11
      {60021, false, std::nullopt},  // forte 0
      {60022, true, std::nullopt},   // forte 12
  };
  for (const Case& c : cases) {
    const auto row = tables::lookup(&QXTemplateDataManager::tollgatePromptLoader, c.warrior);
    EXPECT_EQ(row->isShow(), c.show) << c.warrior;
    EXPECT_EQ(row->forteString(), c.forte) << c.warrior;
  }
}

TEST_F(TollgateTables, GuideStepFlagsAndHole) {
  const auto strong = tables::lookup(&QXTemplateDataManager::battleGuideInfoLoader, 1);
  EXPECT_TRUE(strong->canClick());
  EXPECT_TRUE(strong->isStrongGuide());
  EXPECT_EQ(strong->clickAreaWidthAndHeight(), (QXBattleGuideInfoTemplate::Size{120, 80}));
  const auto timed = tables::lookup(&QXTemplateDataManager::battleGuideInfoLoader, 2);
  EXPECT_FALSE(timed->canClick());
  EXPECT_FALSE(timed->isStrongGuide());
  EXPECT_EQ(timed->value_a, 3000);
  // A step without a hole still returns a size, 0 by 0, so callers need no null check.
  EXPECT_EQ(timed->clickAreaWidthAndHeight(), (QXBattleGuideInfoTemplate::Size{0, 0}));
}

TEST_F(TollgateTables, BossAwardBandIsTheFirstHoldingLevelAndRank) {
  struct Case {
    int level;
    int rank;
    std::optional<std::string> band;
  };
  // The other cases sit on the edges: level 30 still belongs to band 3 and level 31 to band 4,
  // rank 100 is inside and 101 outside. Levels 0 and 61 lie in no band.
  const Case cases[] = {
      {10, 1, "1"},  // bands 1 and 3 both hold it: the first wins
      {1, 20, "2"}, {30, 100, "3"}, {31, 1, "4"}, {61, 1, std::nullopt}, {10, 101, std::nullopt}, {0, 1, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto band = BossRandAwardTemplate::getAwardTemplate(c.level, c.rank);
    // A missing band becomes nullopt, so both outcomes compare in one line and a null row is never
    // dereferenced.
    EXPECT_EQ(band ? std::optional<std::string>(band->key) : std::nullopt, c.band) << c.level << "/" << c.rank;
  }
}

}  // namespace

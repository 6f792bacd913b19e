// Every battle table's fixture file: it carries the shipped header (every
// column of its row class, no other name, and the shipped run of empty names)
// and loads into its registry field without an assertion.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "templates/RegistryLookup.h"
#include "tests/support/CaseName.h"
#include "tests/templates/BattleTablesFixture.h"

namespace {

using battletables::BattleTablesFixture;

// One test case each. The views own no text, so the names they point at have to outlive the case
// list.
struct TableFile {
  std::string_view file;
  // The set_difference call in the test needs its input sorted, and std::set keeps it so.
  std::set<std::string_view> columns;          // of the row class
  // An exact count, not a limit: 4 for tollgate_info.txt means that one empty cell more or fewer
  // fails the case.
  int emptyHeaderCells;                        // at the end of the shipped header
  // A name listed here is expected to be absent, so the case also fails once the file starts to
  // carry it.
  std::set<std::string_view> notShipped = {};  // row-class columns the shipped files lack
};

// Named by the table, without the file's ending.
void PrintTo(const TableFile& table, std::ostream* out) { *out << table.file.substr(0, table.file.find('.')); }

// The set forgets the order of declaration, so the comparison built on it checks which names a
// header has, not where they stand.
template <class Row>
std::set<std::string_view> columnsOf() {
  std::set<std::string_view> names;
  for (const auto& column : Row::columns()) names.insert(column.name);
  return names;
}

// Takes the member pointer because the row class alone can't tell the registry fields apart: the
// three wave loaders all hold the same class.
template <class Row>
std::size_t rowCount(QXTemplateDataManager::Loader<Row> QXTemplateDataManager::*field) {
  return tables::allRows(field).size();
}

class BattleTableFiles : public BattleTablesFixture, public testing::WithParamInterface<TableFile> {};

// The result points into `text`, so the caller has to keep that string alive while it uses the
// cells. Without a '\n', find gives npos and the whole text counts as the header.
std::vector<std::string_view> headerOf(const std::string& text) {
  std::string_view line(text);
  line = line.substr(0, line.find('\n'));
  // Files are read in binary, so a CRLF ending leaves its '\r' here. Left in place it would stick
  // to the last name, or turn a last empty cell into a named one.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return tables::splitText(line, '\t');
}

TEST_P(BattleTableFiles, CarryTheShippedHeaderAndLoad) {
  const TableFile& table = GetParam();
  const std::string text = battletables::readFixture(table.file);
  // A file that can't be opened reads as empty text, so the message gives the path that was tried.
  ASSERT_FALSE(text.empty()) << battletables::fixturePath(table.file);

  const auto header = headerOf(text);
  std::set<std::string_view> named;
  std::size_t trailingEmpty = 0;
  for (const auto name : header) {
    if (name.empty()) {
      ++trailingEmpty;
    } else {
      // Once an empty cell was seen, a further name fails. This is what makes the count below one
      // of trailing cells only.
      EXPECT_EQ(trailingEmpty, 0u) << "named column after an empty one: " << name;
      // insert reports a repeated name, which the set comparison below would otherwise hide.
      EXPECT_TRUE(named.insert(name).second) << "twice: " << name;
    }
  }
  EXPECT_EQ(trailingEmpty, static_cast<std::size_t>(table.emptyHeaderCells));
  std::set<std::string_view> expected;
  std::set_difference(table.columns.begin(), table.columns.end(), table.notShipped.begin(), table.notShipped.end(),
                      std::inserter(expected, expected.end()));
  // Fails in both directions: for a column the header lacks and for a name the row class doesn't
  // know.
  EXPECT_EQ(named, expected);

  // "" means that the completion callback ran and that no error was reported or thrown.
  EXPECT_EQ(loadText(table.file, text), "");
}

// __VA_OPT__ adds the comma only when a fourth argument is given. The preprocessor splits {"url",
// "dirVersion"} at its comma, since braces don't protect it, and __VA_ARGS__ puts the pieces
// together again.
#define QX_TABLE(file, Row, empty, ...) \
  TableFile { file, columnsOf<Row>(), empty __VA_OPT__(, ) __VA_ARGS__ }

INSTANTIATE_TEST_SUITE_P(
    Battle, BattleTableFiles,
    testing::Values(QX_TABLE("tollgate_info.txt", QXTollgateTemplate, 4),
                    QX_TABLE("chapter_info.txt", QXChapterTemplate, 0),
                    QX_TABLE("worldmap_chapter_info.txt", QXWorldMapChapterTemplate, 0),
                    QX_TABLE("tollgate_monster_born.txt", QXTollgateMonsterTemplate, 0, {"monster_resistance"}),
                    QX_TABLE("trials_monster_born.txt", QXTollgateMonsterTemplate, 0, {"monster_resistance"}),
                    QX_TABLE("boss_monster_born.txt", QXTollgateMonsterTemplate, 0, {"monster_resistance"}),
                    QX_TABLE("monster_trials_wave_hp_add.txt", QXMonsterTrialsWaveAddTemplate, 0),
                    QX_TABLE("boss_hp_add.txt", BossHpAddTemplate, 10),
                    QX_TABLE("tollgate_prompt_info.txt", QXTollgatePromptTemplate, 0),
                    QX_TABLE("dialog_info.txt", QXDialogTemplate, 0),
                    QX_TABLE("battle_guide_info.txt", QXBattleGuideInfoTemplate, 0),
                    QX_TABLE("battle_award_info.txt", BattleAwardTemplate, 0),
                    QX_TABLE("boss_rank_award.txt", BossRandAwardTemplate, 0),
                    QX_TABLE("loading_prompt_info.txt", QXDynamicLoadingTipsTemplate, 1),
                    QX_TABLE("monster_info.txt", QXMonsterTemplate, 0),
                    QX_TABLE("monster_skill_info.txt", QXMonsterSkillTemplate, 0),
                    QX_TABLE("monster_resistance.txt", QXMonsterResistanceTemplate, 0),
                    QX_TABLE("map_res_info.txt", QXMapSourceTemplate, 0),
                    QX_TABLE("map_theme_res_info.txt", QXMapThemeSourceTemplate, 0, {"url", "dirVersion"}),
                    QX_TABLE("tower_res_info.txt", QXTowerSourceTemplate, 0, {"dirVersion"}),
                    QX_TABLE("frame_info.txt", QXFrameInfoTemplate, 0),
                    QX_TABLE("surface_element.txt", QXSurfaceElementTemplate, 0),
                    QX_TABLE("warrior_skill_info.txt", QXWarriorSkillTemplate, 1),
                    QX_TABLE("princess_skill_info.txt", QXPrincessSkillTemplate, 0),
                    QX_TABLE("buff_info.txt", QXBuffInfoTemplate, 0),
                    QX_TABLE("warrior_talent_info.txt", QXWarriorTalentTemplate, 0),
                    QX_TABLE("warrior_talent_index_info.txt", QXWarriorTalentIndexTemplate, 0)),
    testsupport::CaseName());

using WaveFiles = BattleTablesFixture;

// The three wave files share one row class but fill three fields.
TEST_F(WaveFiles, FillTheirOwnRegistryFields) {
  loadFixtures({"tollgate_monster_born.txt", "trials_monster_born.txt", "boss_monster_born.txt"});
  // A file loaded into a sibling's field would leave its own field unfilled, so the three counts
  // are checked separately.
  EXPECT_EQ(rowCount(&QXTemplateDataManager::tollgateMonsterLoader), 3u);
  EXPECT_EQ(rowCount(&QXTemplateDataManager::trialsMonsterBornLoader), 1u);
  EXPECT_EQ(rowCount(&QXTemplateDataManager::bossMonsterBornLoader), 1u);
}

}  // namespace

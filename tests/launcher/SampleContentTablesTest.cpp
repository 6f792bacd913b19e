// The sample tables of content/ through the registry's plain mode: the whole
// load sequence reads them from the application directory, and every one
// loads without an assertion. Tables that content/ does not carry yet stand
// in storage as one-row placeholders, so the sequence can complete.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <span>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/QXSession.h"
#include "launcher/AppFileTableSource.h"
#include "launcher/QXAppFile.h"
#include "runtime/Clock.h"
#include "runtime/Files.h"
#include "runtime/Loop.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/TxtListLoader.h"
#include "tests/support/ContextFixture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The battle tables, which content/ must carry.
const std::set<std::string> kBattleTables = {"tollgate_info.txt",
                                             "chapter_info.txt",
                                             "worldmap_chapter_info.txt",
                                             "tollgate_monster_born.txt",
                                             "trials_monster_born.txt",
                                             "boss_monster_born.txt",
                                             "monster_trials_wave_hp_add.txt",
                                             "boss_hp_add.txt",
                                             "tollgate_prompt_info.txt",
                                             "dialog_info.txt",
                                             "battle_guide_info.txt",
                                             "battle_award_info.txt",
                                             "boss_rank_award.txt",
                                             "loading_prompt_info.txt",
                                             "monster_info.txt",
                                             "monster_skill_info.txt",
                                             "monster_resistance.txt",
                                             "map_res_info.txt",
                                             "map_theme_res_info.txt",
                                             "tower_res_info.txt",
                                             "frame_info.txt",
                                             "surface_element.txt",
                                             "warrior_skill_info.txt",
                                             "princess_skill_info.txt",
                                             "buff_info.txt",
                                             "warrior_talent_info.txt",
                                             "warrior_talent_index_info.txt"};

// Without QX_SOURCE_DIR the tables are looked for under the working directory, so the test must
// then be started from the source root.
fs::path contentDir() {
  const char* root = std::getenv("QX_SOURCE_DIR");
  return fs::path(root ? root : ".") / "content";
}

// Gives an empty header line and one row whose key is the file's own name: "\nbuff_info.txt\n" for
// buff_info.txt. The test at the end recognises a placeholder by that key.
std::string placeholderFor(std::string_view file) { return "\n" + std::string(file) + "\n"; }

class SampleContentTables : public testsupport::ContextFixture {
 protected:
  SampleContentTables() {
    QXSession::gameVersion() = "1.0";
    // The loader reads through this static holder, with content/ as the application directory and
    // the temporary directory as storage.
    QXAppFile::setFiles(std::make_shared<runtime::Files>(runtime::FileSettings{contentDir(), storage_.path()}));
    registry.localMessageLoader = std::make_shared<QXTextLoader<QXLocalMessage>>(
        tables::TableBytes{"id\tmessageValue\nloadTxtData\t正在加载数据\n"}, nullptr);
  }
  // The holder outlives the test, so it is emptied here, before the storage directory is removed
  // along with the members.
  ~SampleContentTables() override { QXAppFile::setFiles(nullptr); }

  // Tables content/ lacks get a placeholder in storage; returns the files content/ has.
  std::set<std::string> placeContent() {
    // Must run before runPlainMode(), which reads what is placed here. The set returned names the
    // files that were really in content/, so later checks can leave the placeholders out.
    std::set<std::string> present;
    const auto place = [&](std::span<const tables::TxtLoadInfo> list, const char* dir) {
      for (const auto& info : list) {
        const std::string file(info.txtName);
        if (fs::exists(contentDir() / dir / file)) {
          present.insert(file);
          continue;
        }
        // The placeholder keeps the directory and name the table would have in content/, so the
        // same relative path leads to it in storage.
        const fs::path stand = storage_.path() / dir / file;
        fs::create_directories(stand.parent_path());
        std::ofstream(stand, std::ios::binary) << placeholderFor(file);
      }
    };
    place(tables::resourceVersionList(), TxtListLoader::RES_VERSION_DIR);
    place(tables::baseList(), TxtListLoader::BASE_DATA_DIR);
    return present;
  }

  // Runs the load on the manual clock, so no real time passes. The callbacks are set before
  // loadTxtList() so that an early result is not lost. The loop ends at the first completion or
  // error, or after 400 steps of 25, which move the clock by 10000; a sequence that hangs then
  // fails on the completion count instead of blocking.
  void runPlainMode() {
    loader = std::make_unique<TxtListLoader>(registry, source, loop, TxtListSettings{0, 0});
    loader->onComplete = [this] { ++completions; };
    loader->onError = [this](const std::string& text) { errors.push_back(text); };
    loader->loadTxtList();
    for (int step = 0; step < 400 && completions == 0 && errors.empty(); ++step) loop.advance(25);
  }

  // Rows of every registry field by file name.
  std::map<std::string, std::vector<std::string>> keysByFile() {
    std::map<std::string, std::vector<std::string>> keys;
// Expanded once for each table in the two lists, so a table added to them is covered without a
// change here. A field that was not loaded and a table without rows both leave no entry in the
// map.
#define QX_KEYS_OF(field, file, Row)                                                    \
  if (registry.field) {                                                                 \
    for (const auto& row : registry.field->getValues()) keys[file].push_back(row->key); \
  }
    QX_RESOURCE_VERSION_TABLES(QX_KEYS_OF)
    QX_BASE_TABLES(QX_KEYS_OF)
#undef QX_KEYS_OF
    return keys;
  }

  // The loader is given the registry, the source and the loop, so it is declared after them and
  // destroyed before them.
  testsupport::TempDir storage_;
  runtime::ManualClock clock;
  runtime::Loop loop{clock};
  AppFileTableSource source{loop};
  QXTemplateDataManager registry;
  std::unique_ptr<TxtListLoader> loader;
  std::vector<std::string> errors;
  int completions = 0;
};

TEST_F(SampleContentTables, LoadInPlainModeWithoutAnAssertion) {
  const std::set<std::string> present = placeContent();
  // A non-fatal check, so one run names all the missing battle tables.
  for (const auto& file : kBattleTables) EXPECT_TRUE(present.contains(file)) << file << " missing from content/";

  runPlainMode();
  // The message is built only when the assertion fails, so front() is not called on an empty list.
  ASSERT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(completions, 1);

  // Every sample table gave its own rows, not a placeholder's.
  const auto keys = keysByFile();
  // Goes through the files found in content/ and not the whole map, since the placeholders' rows
  // would fail the last check by design.
  for (const auto& file : present) {
    const auto it = keys.find(file);
    ASSERT_NE(it, keys.end()) << file;
    EXPECT_FALSE(it->second.empty()) << file << " has no rows";
    EXPECT_THAT(it->second, testing::Not(testing::Contains(file))) << file;
  }
}

}  // namespace

/*
 * Drives the table loader with a fake source and a hand-moved clock, so each test decides when a
 * read or an archive arrives. The loader takes 12 resource-version tables and then 69 base tables,
 * as plain files or from two archives, and reports through onDataChanged, onComplete and onError.
 * The fixture records these calls with their times. Each table's only key is its own file name, so
 * a table stored in the wrong registry field is noticed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "runtime/Clock.h"
#include "runtime/Loop.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/TxtListLoader.h"
#include "tests/support/CaseName.h"
#include "tests/support/ContextFixture.h"
#include "tests/support/FakeTableSource.h"
#include "tests/support/RowOf.h"

namespace {

using testing::ElementsAreArray;
using testing::HasSubstr;

// Every table holds one row keyed by its own file name.
// An empty header names no column, so any row class takes the one row keyed by the file name.
std::string tableFor(std::string_view file) { return "\n" + std::string(file) + "\n"; }

// Entries are named by the bare file name, while plain files are stored under their full request
// path.
std::shared_ptr<testsupport::FakeTableArchive> archiveOf(std::span<const tables::TxtLoadInfo> list) {
  auto archive = std::make_shared<testsupport::FakeTableArchive>();
  for (const auto& info : list) archive->entries[std::string(info.txtName)] = tableFor(info.txtName);
  return archive;
}

// Whether every loader field holds the loader of its own table.
std::vector<std::string> misplacedTables(QXTemplateDataManager& registry) {
  std::vector<std::string> wrong;
// The table lists expand this once per table. An empty field counts as wrong, and so does a loader
// that read another file, because it has no row keyed by this file's name.
#define QX_CHECK_FIELD(field, file, Row) \
  if (!registry.field || !registry.field->getValue(file)) wrong.push_back(#field);
  QX_RESOURCE_VERSION_TABLES(QX_CHECK_FIELD)
  QX_BASE_TABLES(QX_CHECK_FIELD)
#undef QX_CHECK_FIELD
  return wrong;
}

// Counts loaders that exist, whether or not their text has arrived. localMessageLoader is in
// neither list and is not counted.
int filledFields(QXTemplateDataManager& registry) {
  int filled = 0;
#define QX_COUNT_FIELD(field, file, Row) filled += registry.field ? 1 : 0;
  QX_RESOURCE_VERSION_TABLES(QX_COUNT_FIELD)
  QX_BASE_TABLES(QX_COUNT_FIELD)
#undef QX_COUNT_FIELD
  return filled;
}

class TxtListLoaderTest : public testsupport::ContextFixture {
 protected:
  TxtListLoaderTest() {
    // The version ends up in the "?ver=1.0" of the resource-version paths below; base paths carry
    // none.
    QXSession::gameVersion() = "1.0";
    // Stands for the handler of subsystem 14, which reads local messages only.
    QXFunctionManager::instance().registerFunction(
        QXGlobaldef::INIT_TOLLGATE_DIFFICULTY, QXFunctionId{this, &busKeys}, [this](const QXFunctionArgs&) {
          // These snapshots are taken inside the handler, to show how far loading had come at the
          // moment the key ran.
          busKeys.emplace_back(QXGlobaldef::INIT_TOLLGATE_DIFFICULTY);
          fieldsFilledAtBus = filledFields(registry);
          readsDoneAtBus = source.pendingReads.size();
        });
    // Must be filled before loading starts, because the progress text is read from its loadTxtData
    // row.
    registry.localMessageLoader = std::make_shared<QXTextLoader<QXLocalMessage>>(
        tables::TableBytes{"id\tmessageValue\nloadTxtData\t正在加载数据\n"}, nullptr);
    for (const auto& info : tables::resourceVersionList()) {
      source.files["rsc/settings/res_version_data/" + std::string(info.txtName) + "?ver=1.0"] = tableFor(info.txtName);
    }
    for (const auto& info : tables::baseList()) {
      source.files["rsc/settings/base_data/" + std::string(info.txtName)] = tableFor(info.txtName);
    }
    source.archives[TxtListLoader::ASSETS_VERSION_ARCHIVE] = archiveOf(tables::resourceVersionList());
    source.archives[TxtListLoader::GAME_DATA_ARCHIVE] = archiveOf(tables::baseList());
  }

  // The two flags choose separately for version and base tables: 0 reads plain files, 1 reads the
  // archive. The loader works on the fixture's registry, source and loop, so tests hold it in a
  // local variable that goes first.
  std::unique_ptr<TxtListLoader> makeLoader(int zipVersions, int zipBase) {
    auto loader = std::make_unique<TxtListLoader>(registry, source, loop, TxtListSettings{zipVersions, zipBase});
    loader->onDataChanged = [this](const std::string& text) {
      progress.push_back(text);
      progressTimes.push_back(loop.nowMs());
    };
    loader->onComplete = [this] {
      ++completions;
      completionTime = loop.nowMs();
    };
    loader->onError = [this](const std::string& text) { errors.push_back(text); };
    return loader;
  }

  // Both ends are included: from 1 to 2 of 69 gives "text(1/69)" and "text(2/69)".
  static std::vector<std::string> counters(const std::string& text, int from, int to, int of) {
    std::vector<std::string> out;
    for (int k = from; k <= to; ++k) out.push_back(text + "(" + std::to_string(k) + "/" + std::to_string(of) + ")");
    return out;
  }

  // Members are built in the order declared, so the clock has to stand before the loop that takes
  // it.
  runtime::ManualClock clock;
  runtime::Loop loop{clock};
  testsupport::FakeTableSource source;
  QXTemplateDataManager registry;
  std::vector<std::string> busKeys;
  // -1 tells a handler that never ran from one that found 0 fields.
  int fieldsFilledAtBus = -1;
  std::size_t readsDoneAtBus = 0;
  std::vector<std::string> progress;
  std::vector<std::int64_t> progressTimes;
  std::vector<std::string> errors;
  int completions = 0;
  std::int64_t completionTime = -1;
};

TEST_F(TxtListLoaderTest, PlainFilesInAnyOrderGiveTheCountersAndOneCompletion) {
  const auto localMessages = registry.localMessageLoader;
  auto loader = makeLoader(0, 0);
  loader->loadTxtList();
  EXPECT_EQ(busKeys, std::vector<std::string>{"initTollgateDifficulty"});
  // Only the version tables are requested at first; the base reads start once these have arrived.
  EXPECT_EQ(source.pendingReads.size(), 12u);
  EXPECT_EQ(source.requested.front(), "rsc/settings/res_version_data/sounds_res_info.txt?ver=1.0");

  // The fixed seed gives a mixed but repeatable order of arrival.
  std::mt19937 shuffle(7);
  // Runs until the queue is empty and not a counted number of times, since delivering the last
  // version table adds the base reads to it.
  while (!source.pendingReads.empty()) {
    source.deliver(std::uniform_int_distribution<std::size_t>(0, source.pendingReads.size() - 1)(shuffle));
  }
  std::vector<std::string> expected{"loading...", "正在加载数据"};
  // The counters stop at 68: with plain files the 69th table brings the completion and no counter
  // of its own.
  const auto counted = counters("正在加载数据", 1, 68, 69);
  expected.insert(expected.end(), counted.begin(), counted.end());
  EXPECT_THAT(progress, ElementsAreArray(expected));
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(loader->baseDataTxtCount, 69);
  EXPECT_EQ(loader->loadBaseDataTXTCount, 69);
  EXPECT_TRUE(misplacedTables(registry).empty());
  // Loading leaves the local messages alone; the progress texts depend on them all the way
  // through.
  EXPECT_EQ(registry.localMessageLoader, localMessages);
  EXPECT_EQ(std::count(source.requested.begin(), source.requested.end(), "rsc/settings/base_data/frame_info.txt"), 1);
  EXPECT_EQ(busKeys.size(), 1u);
}

TEST_F(TxtListLoaderTest, ArchivesFillTheBaseTablesInListOrder70MsApart) {
  auto loader = makeLoader(1, 1);
  std::vector<int> filledAtProgress;
  // Takes the place of the fixture's callback so that the number of filled fields is recorded with
  // each text.
  loader->onDataChanged = [&](const std::string& text) {
    progress.push_back(text);
    progressTimes.push_back(loop.nowMs());
    filledAtProgress.push_back(filledFields(registry));
  };
  loader->loadTxtList();
  EXPECT_EQ(busKeys.size(), 1u);
  // No archive has arrived when the key runs, so no loader exists yet; with plain files there are
  // already 12.
  EXPECT_EQ(fieldsFilledAtBus, 0);
  source.deliverArchive();  // resource versions: all twelve complete inside their creation
  EXPECT_EQ(loader->resVersionTxtCount(), 12);
  source.deliverArchive();  // base data
  // 70 steps of 70 ms leave room for the 69 base tables and for the completion, which comes one
  // step after the last of them.
  loop.advance(70 * 70);

  std::vector<std::string> expected{"loading...", "正在加载数据"};
  const auto counted = counters("正在加载数据", 1, 69, 69);
  expected.insert(expected.end(), counted.begin(), counted.end());
  EXPECT_THAT(progress, ElementsAreArray(expected));
  // Starts at 2 because the first two texts carry no counter. With k = 2, counter 1, the 12
  // version tables are stored; with k = 70, counter 69, it is 80, as the last table is not stored
  // yet.
  for (std::size_t k = 2; k < progress.size(); ++k) {
    // Counter c = k-1 shows inside the creation of base table c, after the
    // tables before it were stored and before any later one exists.
    EXPECT_EQ(filledAtProgress[k], 12 + static_cast<int>(k) - 2) << progress[k];
    // Counter 1 has no counter before it to measure the 70 ms from.
    if (k > 2) {
      EXPECT_EQ(progressTimes[k] - progressTimes[k - 1], 70);
    }
  }
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(completionTime - progressTimes.back(), 70);
  EXPECT_TRUE(misplacedTables(registry).empty());
  EXPECT_TRUE(errors.empty());
}

TEST_F(TxtListLoaderTest, BusKeyRunsBeforeAnyTableIsReadable) {
  auto loader = makeLoader(0, 0);
  loader->loadTxtList();
  EXPECT_EQ(readsDoneAtBus, 12u);  // fetches started, none arrived
  // The fields already hold loaders, but their text is still on its way, so a handler of this key
  // finds no rows in them.
  EXPECT_EQ(fieldsFilledAtBus, 12);
  EXPECT_FALSE(registry.soundsSourceLoader->parsed());
}

TEST_F(TxtListLoaderTest, ProgressTakesTheMessageAfresh) {
  auto loader = makeLoader(0, 0);
  loader->loadTxtList();
  // Delivering index 0 each time hands over the oldest waiting read.
  for (int i = 0; i < 12; ++i) source.deliver(0);  // version tables; base reads start after them
  ASSERT_EQ(source.pendingReads.size(), 69u);
  // Changes the row while loading is under way. The next counter shows the new wording with ${0}
  // filled in, so the text must be read again for each message and not kept from the start.
  testsupport::rowOf(*registry.localMessageLoader, "loadTxtData").messageValue = "读取${0}";
  testsupport::rowOf(*registry.localMessageLoader, "loadTxtData").setValue(0, "表");
  source.deliver(0);
  EXPECT_EQ(progress.back(), "读取表(1/69)");
}

// spoil damages one thing in an otherwise complete source, zip is used for both groups of tables,
// and named is a text the error must contain.
struct FailureCase {
  const char* what;
  int zip;
  std::function<void(testsupport::FakeTableSource&)> spoil;
  std::string named;
};
// GoogleTest finds this by its name and parameter type and prints the label in place of the raw
// bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.what; }

class TxtListFailures : public TxtListLoaderTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(TxtListFailures, EndInOneErrorNamingTheFileAndNoCompletion) {
  // The damage has to be done after the fixture has filled the source and before loading starts.
  GetParam().spoil(source);
  auto loader = makeLoader(GetParam().zip, GetParam().zip);
  loader->loadTxtList();
  // Each round delivers the plain reads, at most one archive, and enough time for a whole run of
  // base tables. Two rounds reach both archives; the further ones give a late completion or a
  // second error the chance to appear.
  for (int step = 0; step < 4; ++step) {
    source.deliverAll();
    if (!source.pendingArchives.empty()) source.deliverArchive();
    loop.advance(70 * 70);
  }
  EXPECT_EQ(completions, 0);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr(GetParam().named));
}

INSTANTIATE_TEST_SUITE_P(
    Registry, TxtListFailures,
    testing::Values(
        FailureCase{"plain table with a column its row class lacks", 0,
                    [](testsupport::FakeTableSource& s) {
                      // The key must be the full request path with its version, or the good file
                      // would still be served.
                      s.files["rsc/settings/res_version_data/directoryVersion.txt?ver=1.0"] = "id\tcolour\nmap\tred\n";
                    },
                    "directoryVersion.txt"},
        FailureCase{"plain table that cannot be read", 0,
                    [](testsupport::FakeTableSource& s) { s.files.erase("rsc/settings/base_data/scroll.txt"); },
                    "scroll.txt"},
        FailureCase{"archive that cannot be opened", 1,
                    [](testsupport::FakeTableSource& s) { s.archives.erase(TxtListLoader::GAME_DATA_ARCHIVE); },
                    "rsc/settings/game_data"},
        FailureCase{"archive without a listed file", 1,
                    [](testsupport::FakeTableSource& s) {
                      s.archives[TxtListLoader::ASSETS_VERSION_ARCHIVE]->entries.erase("map_res_info.txt");
                    },
                    "map_res_info.txt"},
        FailureCase{"archive with an extra entry", 1,
                    [](testsupport::FakeTableSource& s) {
                      // The entry count is compared with the list, so an archive that has every
                      // listed file and one more is refused too.
                      s.archives[TxtListLoader::GAME_DATA_ARCHIVE]->entries["extra.txt"] = "id\n";
                    },
                    "holds 70 entries, expected 69"},
        FailureCase{"archive entry that is not text", 1,
                    [](testsupport::FakeTableSource& s) {
                      s.archives[TxtListLoader::GAME_DATA_ARCHIVE]->entries["buff_info.txt"] = "\x93\xa7\x01";
                    },
                    "buff_info.txt"}), testsupport::CaseName());

TEST_F(TxtListLoaderTest, DroppedLoaderIgnoresLateArrivals) {
  auto loader = makeLoader(0, 0);
  loader->loadTxtList();
  // Destroys the loader while its 12 reads are still waiting; their arrival must not touch it or
  // report anything.
  loader.reset();
  source.deliverAll();
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(progress.size() == 1);  // "loading..." only
}

class TemplateDataManager : public testsupport::ContextFixture {};

TEST_F(TemplateDataManager, InitTwiceKeepsTheFirstRegistry) {
  // There is no registry until init() has run.
  EXPECT_EQ(QXTemplateDataManager::instance(), nullptr);
  QXTemplateDataManager::init();
  QXTemplateDataManager* first = QXTemplateDataManager::instance();
  // Marks the first registry, so the checks below show that its contents survive the second init()
  // as well as its address.
  first->localMessageLoader = std::make_shared<QXTextLoader<QXLocalMessage>>();
  QXTemplateDataManager::init();
  EXPECT_EQ(QXTemplateDataManager::instance(), first);
  EXPECT_NE(first->localMessageLoader, nullptr);
}

TEST(TableLists, NameEveryTableOnceWithItsRowClass) {
  EXPECT_EQ(tables::resourceVersionList().size(), 12u);
  EXPECT_EQ(tables::baseList().size(), 69u);
  std::vector<std::string_view> files, fields;
  for (auto list : {tables::resourceVersionList(), tables::baseList()}) {
    for (const auto& info : list) {
      files.push_back(info.txtName);
      fields.push_back(info.loader);
    }
  }
  // adjacent_find sees only neighbours, so the names must be sorted for it to find every
  // duplicate.
  std::sort(files.begin(), files.end());
  std::sort(fields.begin(), fields.end());
  EXPECT_EQ(std::adjacent_find(files.begin(), files.end()), files.end());
  EXPECT_EQ(std::adjacent_find(fields.begin(), fields.end()), fields.end());
  // The position matters because archives fill the base tables in list order. The row class is the
  // one tollgate waves use too, which is why class names are not checked for duplicates.
  EXPECT_EQ(tables::baseList()[28].txtName, "trials_monster_born.txt");
  EXPECT_EQ(tables::baseList()[28].txtCls, "QXTollgateMonsterTemplate");
}

}  // namespace

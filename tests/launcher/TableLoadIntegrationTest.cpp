// The real kit wired to the real registry: archives packed by the table-pack
// routine, installed in an application directory, read back and loaded.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/QXSession.h"
#include "launcher/AppFileTableSource.h"
#include "runtime/Clock.h"
#include "runtime/Loop.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/TxtListLoader.h"
#include "tests/launcher/AppDirs.h"
#include "tests/support/ContextFixture.h"
#include "tools/table-pack/TablePack.h"

namespace {

using launchertest::AppDirs;
using testing::HasSubstr;

// An empty header names no column, so any row class takes the one row keyed by the file name.
std::string tableFor(std::string_view file) { return "\n" + std::string(file) + "\n"; }

std::vector<tablepack::TableFile> filesOf(std::span<const tables::TxtLoadInfo> list) {
  std::vector<tablepack::TableFile> files;
  for (const auto& info : list) files.push_back({std::string(info.txtName), tableFor(info.txtName)});
  return files;
}

class TableLoadIntegration : public testsupport::ContextFixture {
 protected:
  TableLoadIntegration() {
    QXSession::gameVersion() = "1.0";
    registry.localMessageLoader = std::make_shared<QXTextLoader<QXLocalMessage>>(
        tables::TableBytes{"id\tmessageValue\nloadTxtData\t加载数据\n"}, nullptr);
  }

  void install(const std::string& versionArchive, const std::string& baseArchive) {
    AppDirs::put(dirs.app() / TxtListLoader::ASSETS_VERSION_ARCHIVE, versionArchive);
    AppDirs::put(dirs.app() / TxtListLoader::GAME_DATA_ARCHIVE, baseArchive);
  }

  void run(int zip) {
    loader = std::make_unique<TxtListLoader>(registry, source, loop, TxtListSettings{zip, zip});
    loader->onDataChanged = [this](const std::string& text) { progress.push_back(text); };
    loader->onComplete = [this] { ++completions; };
    loader->onError = [this](const std::string& text) { errors.push_back(text); };
    loader->loadTxtList();
    for (int step = 0; step < 400 && completions == 0 && errors.empty(); ++step) loop.advance(25);
  }

  AppDirs dirs;
  runtime::ManualClock clock;
  runtime::Loop loop{clock};
  AppFileTableSource source{loop};
  QXTemplateDataManager registry;
  std::unique_ptr<TxtListLoader> loader;
  std::vector<std::string> progress;
  std::vector<std::string> errors;
  int completions = 0;
};

TEST_F(TableLoadIntegration, PackedArchivesFillEveryField) {
  install(tablepack::packTables(filesOf(tables::resourceVersionList())),
          tablepack::packTables(filesOf(tables::baseList())));
  run(1);
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(completions, 1);
  std::vector<std::string> expected{"loading...", "加载数据"};
  for (int k = 1; k <= 69; ++k) expected.push_back("加载数据(" + std::to_string(k) + "/69)");
  EXPECT_EQ(progress, expected);
  EXPECT_NE(registry.directoryVersionLoader->getValue("directoryVersion.txt"), nullptr);
  EXPECT_NE(registry.frameInfoLoader->getValue("frame_info.txt"), nullptr);
  EXPECT_NE(registry.chapterLoader->getValue("chapter_info.txt"), nullptr);
}

TEST_F(TableLoadIntegration, PlainFilesFromStorageShadowTheInstalledOnes) {
  for (const auto& info : tables::resourceVersionList()) {
    AppDirs::put(dirs.app() / "rsc/settings/res_version_data" / info.txtName, tableFor(info.txtName));
  }
  for (const auto& info : tables::baseList()) {
    AppDirs::put(dirs.app() / "rsc/settings/base_data" / info.txtName, tableFor(info.txtName));
  }
  AppDirs::put(dirs.storage() / "rsc/settings/base_data/scroll.txt", "id\nupdated\n");
  run(0);
  EXPECT_EQ(completions, 1);
  EXPECT_NE(registry.scrollLoader->getValue("updated"), nullptr);
  EXPECT_NE(registry.soundsSourceLoader->getValue("sounds_res_info.txt"), nullptr);
}

TEST_F(TableLoadIntegration, TruncatedArchiveEndsInAnErrorNamingIt) {
  const std::string base = tablepack::packTables(filesOf(tables::baseList()));
  install(tablepack::packTables(filesOf(tables::resourceVersionList())), base.substr(0, base.size() - 200));
  run(1);
  EXPECT_EQ(completions, 0);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("rsc/settings/game_data"));
}

TEST_F(TableLoadIntegration, EntryThatDoesNotUnscrambleEndsInAnErrorNamingIt) {
  auto files = filesOf(tables::resourceVersionList());
  // Packed as if by another key: restoring it gives no text.
  std::string garbled = "id\turl\tversion\nmonsters\trsc/monsters/\t1.0.0\n";
  for (std::size_t i = 1; i < garbled.size(); i += 2) garbled[i] = static_cast<char>(garbled[i] ^ 0xA5);
  files[8].bytes = garbled;
  install(tablepack::packTables(files), tablepack::packTables(filesOf(tables::baseList())));
  run(1);
  EXPECT_EQ(completions, 0);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("directoryVersion.txt"));
}

TEST_F(TableLoadIntegration, TableWithAMissingColumnEndsInAnErrorNamingIt) {
  auto files = filesOf(tables::resourceVersionList());
  files[8].bytes = "id\turl\tcolour\nmap\tm/\tred\n";  // directoryVersion.txt
  install(tablepack::packTables(files), tablepack::packTables(filesOf(tables::baseList())));
  run(1);
  EXPECT_EQ(completions, 0);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("directoryVersion.txt"));
  EXPECT_THAT(errors[0], HasSubstr("null找不到属性colour"));
}

TEST_F(TableLoadIntegration, MissingArchiveEndsInAnErrorNamingIt) {
  run(1);
  EXPECT_EQ(completions, 0);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("rsc/settings/assets_version_data"));
}

}  // namespace

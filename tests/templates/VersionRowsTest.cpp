/*
 * Builds small tables from inline tab-separated text and checks the "?ver=" addresses that version
 * rows, module rows, pictures and preload tasks derive from them. The fixture puts a directory
 * table in the shared registry; version rows are handed their directory as an argument, while
 * module rows and preload tasks find theirs without one. The cache version on QXSession is shared
 * state too, so tests that set it put it back to empty.
 */
#include <gtest/gtest.h>

#include "data/QXTextLoader.h"
#include "templates/QXAssetPreloadTemplate.h"
#include "templates/QXDirectoryVersionTemplate.h"
#include "templates/QXMapSourceTemplate.h"
#include "templates/QXModulePreloadTemplate.h"
#include "templates/QXPreloaderTemplate.h"
#include "core/QXSession.h"
#include "templates/QXTemplateDataManager.h"
#include "tests/support/ContextFixture.h"
#include "tests/support/RowOf.h"

namespace {

using tables::TableBytes;

class VersionRows : public testsupport::ContextFixture {
 protected:
  VersionRows() {
    QXTemplateDataManager::init();
    registry().directoryVersionLoader = std::make_shared<QXTextLoader<QXDirectoryVersionTemplate>>(
        TableBytes{"id\turl\tversion\nmonsters\trsc/monsters/\t3\nmodules\trsc/modules/\t4\n"}, nullptr);
  }
  static QXTemplateDataManager& registry() { return *QXTemplateDataManager::instance(); }
  // Points at the row the registry's loader holds, so a value that one call leaves on the row is
  // seen by the next call.
  QXDirectoryVersionTemplate* directory(const char* id) {
    return &testsupport::rowOf(*registry().directoryVersionLoader, id);
  }
};

TEST_F(VersionRows, RowFormCarriesCacheDirectoryAndFileVersions) {
  QXTextLoader<QXVersionTemplate> rows(TableBytes{"id\turl\tdirVersion\tversion\nm1\tm1.swf\t9\t1.0.0\n"}, nullptr);
  auto& row = testsupport::rowOf(rows, "m1");
  // The suffix is cache version "1.0", directory version "3", an underscore, then file version
  // "1.0.0". The first two join without a separator, hence "1.03".
  EXPECT_EQ(row.getSourceUrl(directory("monsters"), "1.0"), "rsc/monsters/m1.swf?ver=1.03_1.0.0");
  EXPECT_EQ(directory("monsters")->cacheVersion, "1.0");  // kept on the shared row
  // The earlier call left "1.0" on this row, yet nullopt gives "3_1.0.0": the argument decides,
  // not the kept value.
  EXPECT_EQ(row.getSourceUrl(directory("monsters"), std::nullopt), "rsc/monsters/m1.swf?ver=3_1.0.0");
  EXPECT_EQ(row.getSourceUrl(nullptr, "1.0"), std::nullopt);
}

TEST_F(VersionRows, ModuleFormAlwaysUsesTheModulesDirectory) {
  QXTextLoader<QXModulePreloadTemplate> rows(TableBytes{"id\turl\tversion\ttype\nbattle\tbattle.swf\t1.0.0\t2\n"},
                                             nullptr);
  auto& row = testsupport::rowOf(rows, "battle");
  EXPECT_EQ(row.type, QXAssetPreloadTemplate::NOT_PRELOAD);
  QXSession::cacheVersion() = "1.0";
  // Both arguments are ignored: the directory is the "modules" row with version 4, and the cache
  // version is the session's "1.0", not "9.9". This form puts two underscores before the file
  // version.
  EXPECT_EQ(row.getSourceUrl(directory("monsters"), "9.9"), "rsc/modules/battle.swf?ver=1.04__1.0.0");
  QXSession::cacheVersion() = "";
  EXPECT_EQ(row.getSourceUrl(nullptr, std::nullopt), "rsc/modules/battle.swf?ver=4__1.0.0");
}

TEST_F(VersionRows, PictureFormEndsWithTheDirectoryVersion) {
  // The second argument picks the extension, 2 for jpg and 1 for png. No file version follows, so
  // the underscore ends the address.
  EXPECT_EQ(directory("monsters")->pictureUrl("boss", 2, "1.0"), "rsc/monsters/boss.jpg?ver=1.03_");
  EXPECT_EQ(directory("monsters")->pictureUrl("boss", 1, std::nullopt), "rsc/monsters/boss.png?ver=3_");
}

TEST_F(VersionRows, PreloadTaskKindsDefaultToMinusOneWithoutTheirColumns) {
  QXTextLoader<QXPreloaderTemplate> rows(TableBytes{"id\tasset_id\n1\tMainUI\n"}, nullptr);
  EXPECT_EQ(testsupport::rowOf(rows, 1).asset_id, "MainUI");
  // With -1 a missing column stays distinct from a strategy cell of 0, which the tasks in the next
  // test use.
  EXPECT_EQ(testsupport::rowOf(rows, 1).type, -1);
  EXPECT_EQ(testsupport::rowOf(rows, 1).strategy, -1);
}

TEST_F(VersionRows, PreloadTasksFindTheirRowAndItsAddress) {
  registry().directoryVersionLoader = std::make_shared<QXTextLoader<QXDirectoryVersionTemplate>>(
      TableBytes{"id\turl\tversion\nmonsters\trsc/monsters/\t3\nmap\trsc/map/\t5\n"}, nullptr);
  registry().monstersSourceLoader = std::make_shared<QXTextLoader<QXMonstersSourceTemplate>>(
      TableBytes{"id\turl\tversion\n13\tboss.swf\t1.0.0\n"}, nullptr);
  registry().mapSourceLoader = std::make_shared<QXTextLoader<QXMapSourceTemplate>>(
      TableBytes{"id\turl\tversion\ttxt_url\tpng_url\tjpg_url\n7\t\t2\tm7.txt\tm7.png\tm7.jpg\n"}, nullptr);
  QXSession::cacheVersion() = "1.0";
  // Tasks 4 to 7 each break one link: an empty asset_id, an empty type, an unknown type 42, and an
  // id 99 that has no row.
  QXTextLoader<QXPreloaderTemplate> tasks(
      TableBytes{"id\tasset_id\ttype\tstrategy\n"
                 "1\t13\t4\t0\n2\t7\t2\t0\n3\t7\t2\t2\n4\t\t4\t0\n5\t13\t\t0\n6\t13\t42\t0\n"
                 "7\t99\t4\t0\n8\tmap\t1\t0\n"},
      nullptr);
  auto task = [&](int id) -> QXPreloaderTemplate& { return testsupport::rowOf(tasks, id); };
  EXPECT_EQ(task(1).getAssetUrl(), "rsc/monsters/boss.swf?ver=1.03_1.0.0");
  EXPECT_EQ(task(1).getChildAssetList(), std::nullopt);
  // A whole map: no single address, its three files in this order.
  EXPECT_EQ(task(2).getAssetUrl(), std::nullopt);
  EXPECT_EQ(task(2).getChildAssetList(),
            (std::vector<std::string>{"rsc/map/m7.txt?ver=1.05__2", "rsc/map/m7.jpg?ver=1.05__2",
                                      "rsc/map/m7.png?ver=1.05__2"}));
  // Same map row as task 2, but strategy 2 narrows it to the png, so there is one address and no
  // list.
  EXPECT_EQ(task(3).getAssetUrl(), "rsc/map/m7.png?ver=1.05__2");
  EXPECT_EQ(task(3).getChildAssetList(), std::nullopt);
  for (int none : {4, 5, 6, 7}) EXPECT_EQ(task(none).getAssetUrl(), std::nullopt) << "task " << none;
  EXPECT_EQ(task(8).getAssetUrl(), "1.05_") << "a directory task gives its version text";
  // Worked out once and kept.
  registry().monstersSourceLoader = std::make_shared<QXTextLoader<QXMonstersSourceTemplate>>(
      TableBytes{"id\turl\tversion\n13\tother.swf\t9\n"}, nullptr);
  // A fresh lookup would now find other.swf with version 9.
  EXPECT_EQ(task(1).getAssetUrl(), "rsc/monsters/boss.swf?ver=1.03_1.0.0");
  QXSession::cacheVersion() = "";
}

}  // namespace

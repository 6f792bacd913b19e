// The application directory that the content target builds: the start-up
// table sequence reads it in archive mode to the end, the formula module
// verifies under the shipped key and answers, and every bundle parses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/QXSession.h"
#include "data/QXFormulaUtil.h"
#include "data/FormulaFile.h"
#include "data/QXFormulaSettings.h"
#include "launcher/AppFileTableSource.h"
#include "launcher/InstalledFormulaKey.h"
#include "launcher/QXAppFile.h"
#include "launcher/QXLoadConfig.h"
#include "runtime/Clock.h"
#include "runtime/Files.h"
#include "runtime/Loop.h"
#include "runtime/assets/Bundle.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/TxtListLoader.h"
#include "tests/support/ContextFixture.h"
#include "tests/support/FakeTableSource.h"
#include "tests/support/ReadFile.h"
#include "tests/support/SourceFile.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using testsupport::readWhole;

class AppDir : public testsupport::ContextFixture {
 protected:
  AppDir() {
    QXSession::gameVersion() = "1.0";
    // The first path is the installed application directory, the second a temporary storage
    // directory. A file in storage is read in preference to the installed one, which the key test
    // below relies on.
    QXAppFile::setFiles(std::make_shared<runtime::Files>(runtime::FileSettings{QX_APPDIR, storage_.path()}));
  }
  // The file access is shared by the whole process. This body runs before the members are
  // destroyed, so the access is dropped before storage_ goes away.
  ~AppDir() override { QXAppFile::setFiles(nullptr); }

  testsupport::TempDir storage_;
  // The loop refers to this clock, so the clock has to be declared first.
  runtime::ManualClock clock;
  runtime::Loop loop{clock};
};

TEST_F(AppDir, EveryTableLoadsFromTheArchivesToTheEnd) {
  QXTemplateDataManager registry;
  registry.localMessageLoader = std::make_shared<QXTextLoader<QXLocalMessage>>(
      tables::TableBytes{readWhole(fs::path(QX_APPDIR) / "rsc/local_message/local-message-zh-cn.txt")}, nullptr);
  AppFileTableSource source{loop};
  TxtListLoader loader(registry, source, loop, TxtListSettings{1, 1});
  int completions = 0;
  std::vector<std::string> errors;
  loader.onComplete = [&] { ++completions; };
  loader.onError = [&](const std::string& text) { errors.push_back(text); };
  loader.loadTxtList();
  // Time moves only through advance(), so nothing loads between steps. The bound is 2000 steps of
  // 25 ms, or 50 simulated seconds; a load that stalls leaves the loop with no completion and
  // fails below instead of hanging.
  for (int step = 0; step < 2000 && completions == 0 && errors.empty(); ++step) loop.advance(25);
  // The message is evaluated only on failure, so front() is not called on an empty list.
  ASSERT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(completions, 1);
  // Every table of both lists got rows of its own.
#define QX_HAS_ROWS(field, file, Row)                                 \
  ASSERT_TRUE(registry.field) << file;                                \
  EXPECT_FALSE(registry.field->getValues().empty()) << file << " has no rows";
  // Both lists expand the macro once per table, so a table added to a list is checked here with no
  // further edit. The ASSERT on the loader comes before the dereference, since a null loader would
  // crash the test.
  QX_RESOURCE_VERSION_TABLES(QX_HAS_ROWS)
  QX_BASE_TABLES(QX_HAS_ROWS)
#undef QX_HAS_ROWS
  // The start-up chain's texts are there.
  for (const char* key : {"loadTxtData", "connectSeversSucceed", "getGameVersion", "moduleLoadFailed"}) {
    EXPECT_NE(registry.localMessageLoader->getValue(key), nullptr) << key;
  }
}

TEST_F(AppDir, ConfigurationPointsAtTheDevServerOnLoopback) {
  QXLoadConfig config;
  config.parse(readWhole(fs::path(QX_APPDIR) / "config/config.xml"));
  EXPECT_EQ(config.getConfigInfoByUrl("appServer.ip").text(), "127.0.0.1");
  EXPECT_GT(config.getConfigInfoByUrl("appServer.port").toInt(), 0);
  const std::string messages = config.getConfigInfoByUrl("localMessageURL").text();
  // The configured path is relative to the application directory.
  EXPECT_TRUE(fs::exists(fs::path(QX_APPDIR) / messages)) << messages;
}

// The content builder wrote its signing key's public key into the installed
// configuration; storage cannot name another. Only a build that asked for the
// development key (whose seed is in the repository) installs it: any other
// refuses a module signed with that seed.
TEST_F(AppDir, TheInstalledConfigurationNamesTheFormulaKey) {
  const std::string devSeed =
      formula::signingSeedOfKeyFile(testsupport::sourceFile("tools/formula-pack/development-signing-key.txt"));
  const std::string devKey = formula::publicKeyOfSeed(devSeed);
  const std::string installed = installedFormulaKey();
  // Stops here on a missing key: an empty string also differs from devKey and would pass the
  // EXPECT_NE below.
  ASSERT_EQ(installed.size(), 64u);
  if (QX_DEVELOPMENT_SIGNING) {
    EXPECT_EQ(installed, devKey);
  } else {
    EXPECT_NE(installed, devKey) << "a build that did not ask for it trusts the committed development key";
    QXFormulaUtil::settings().FORMULA_PUBLIC_KEY = installed;
    const QXFormulaSettings settings;
    // Packed with the salt from the default settings, so the signature is what the load has to
    // turn down.
    const std::string signedWithDevKey = formula::packModuleFile("return {}", 7, devSeed, settings.SCRAMBLE_SALT);
    auto files = std::make_shared<testsupport::FakeTableSource>();
    QXSession::gameVersion() = "1.0";
    // The name has to match the request exactly: formula version 7 from loadFormula and game
    // version "1.0" from the session. Otherwise the load would find no file and the test would
    // prove nothing about keys.
    files->files["rsc/res/formula/Formula_7?ver=1.0"] = signedWithDevKey;
    QXFormulaUtil::setServices({files, {}, [] { return 0.5; }});
    int completed = 0;
    QXFormulaUtil::loadFormula(7, [&] { ++completed; });
    // Hands over the waiting file. Without this step completed would be 0 simply because nothing
    // had arrived.
    files->deliverAll();
    EXPECT_EQ(completed, 0) << "a module signed with the committed seed was put in force";
    EXPECT_FALSE(QXFormulaUtil::hasFormula());
  }

  const std::string otherKey = formula::publicKeyOfSeed(std::string(64, 'a'));
  fs::create_directories(storage_.path() / "config");
  // The stream is a temporary, so it is closed and its text written out at the end of this
  // statement, before the file is read back.
  std::ofstream(storage_.path() / "config/config.xml")
      << "<config><formulaPublicKey>" << otherKey << "</formulaPublicKey></config>";
  // Proves that the storage copy really hides the installed file for ordinary reads. Only then
  // does the next check show that the key lookup passes storage by.
  ASSERT_EQ(QXAppFile::readFile("config/config.xml").find(otherKey) != std::string::npos, true);
  EXPECT_EQ(installedFormulaKey(), installed);
}

TEST_F(AppDir, FormulaModuleVerifiesAndAnswers) {
  // The key must be in the settings before loadFormula, because the module is checked against it
  // on arrival.
  QXFormulaUtil::settings().FORMULA_PUBLIC_KEY = installedFormulaKey();
  // The last service is the random source, held at 0.5 so that runs repeat.
  QXFormulaUtil::setServices({std::make_shared<AppFileTableSource>(loop), {}, [] { return 0.5; }});
  int completed = 0;
  QXFormulaUtil::loadFormula(QX_FORMULA_VERSION, [&] { ++completed; });
  for (int step = 0; step < 200 && completed == 0; ++step) loop.advance(25);
  // A module that fails its check does not call back, as the key test shows, so one completion
  // within 200 steps means it was accepted.
  ASSERT_EQ(completed, 1);
  EXPECT_TRUE(QXFormulaUtil::hasFormula());
}

TEST_F(AppDir, EveryBundleParses) {
  int bundles = 0;
  for (const char* folder : {"rsc/res/asset", "rsc/res/movie", "rsc/res/modules", "rsc/res/map_themes"}) {
    // Reads every entry directly inside the folder as a bundle, whatever its extension, so a stray
    // file fails the test. A missing folder throws and fails it as well.
    for (const auto& entry : fs::directory_iterator(fs::path(QX_APPDIR) / folder)) {
      const std::string bytes = readWhole(entry.path());
      const auto result = runtime::assets::readBundle(runtime::assets::Bytes(bytes.begin(), bytes.end()));
      EXPECT_TRUE(result.bundle) << entry.path() << ": " << result.error;
      ++bundles;
    }
  }
  // An exact total over the four folders: adding or removing a bundle means changing this number.
  EXPECT_EQ(bundles, 130);
  // The total cannot tell when one bundle has replaced another, so the needed panels are also
  // checked by name. Case counts on file systems that distinguish it.
  for (const char* panel : {"QuickBattle", "BattleWinReward", "RandomAdventureSubPanel", "WaitBattleOverPanel",
                            "LoseReviewPanel", "BattleWarriorInstructPanel", "fightShortcutKeyHelp",
                            "BattleGuidePicture", "battleRepairPanel", "upgrade", "SystemSettings", "GMPanel", "Impose",
                            "RewardList", "RechargeListPanel", "NoticePanel", "ActivityPanel",
                            "PersionInfo", "playerDetailPanel", "PrincessListPanel", "PrincessTrainPanel", "TaskPanel", "PrincessTask", "PrincessAwardPanel"})
    EXPECT_TRUE(fs::exists(fs::path(QX_APPDIR) / "rsc/res/movie" / (std::string(panel) + ".zip"))) << panel;
  // Full paths are used because the folders differ, and modules/Battle.zip and movie/battle.zip
  // are two separate bundles.
  for (const char* battle : {"rsc/res/modules/Battle.zip", "rsc/res/movie/battle.zip", "rsc/res/movie/EnterBattleLoadingBar.zip",
                             "rsc/res/map_themes/alice.zip"})
    EXPECT_TRUE(fs::exists(fs::path(QX_APPDIR) / battle)) << battle;
  // EXPECT lets the checks run on to the end, so one run lists every bundle that is absent.
  EXPECT_TRUE(fs::exists(fs::path(QX_APPDIR) / "rsc/res/movie/princessSkills.zip")) << "the princess skills and figures";
  EXPECT_TRUE(fs::exists(fs::path(QX_APPDIR) / "rsc/res/movie/ToolTipAsset.zip")) << "the tooltip movie";
  EXPECT_TRUE(fs::exists(fs::path(QX_APPDIR) / "rsc/res/movie/goldWithTipPanel.zip")) << "the gold-spend settings";
  EXPECT_TRUE(fs::exists(fs::path(QX_APPDIR) / "rsc/res/asset/EnterGameLoadingBar.zip")) << "the loading screen";
  EXPECT_TRUE(fs::exists(fs::path(QX_APPDIR) / "rsc/res/modules/MainScene.zip")) << "the main scene module";
  EXPECT_TRUE(fs::exists(fs::path(QX_APPDIR) / "rsc/res/movie/GuideArrow.zip")) << "the guide overlays";
  EXPECT_TRUE(fs::exists(fs::path(QX_APPDIR) / "rsc/res/movie/uiPictures.zip")) << "panels and pictures";
}

}  // namespace

// The chapter checker against a chapter server on loopback.
#include <gtest/gtest.h>

#include "data/FormulaFile.h"
#include "launcher/update/ChapterUpdateChecker.h"
#include "runtime/Clock.h"
#include "runtime/Log.h"
#include "runtime/Loop.h"
#include "tests/launcher/AppDirs.h"
#include "tests/launcher/PackServer.h"
#include "tests/support/LoopPump.h"

namespace {

using launchertest::AppDirs;

// The server answers over a real connection while timers follow the manual clock. A test therefore
// pumps the loop to wait for an answer and advances the clock to reach a timer; neither replaces
// the other.
class ChapterUpdateCheckerTest : public ::testing::Test {
 protected:
  // The list goes into the application directory, as shipped files do, and its configPath sends
  // the checker to this test's own server.
  void installList(const std::string& chapters) {
    // The installed list begins with a byte-order mark.
    AppDirs::put(dirs_.app() / ChapterUpdateChecker::CHAPTER_UPDATE_CONFIG,
                 "\xEF\xBB\xBF<chapters configPath=\"" + server_.url("/chapterConfig.xml") + "\">" + chapters +
                     "</chapters>");
  }
  // Reading the list also starts the request for the remote configuration, so the page must be on
  // the server before this call if the first attempt is to succeed. The public key is derived from
  // the seed in launchertest, and packs have to verify against it.
  std::unique_ptr<ChapterUpdateChecker> checker() {
    ChapterUpdateChecker::Services services;
    services.loop = &loop_;
    services.alert = [this](const std::string& text) { alerts_.push_back(text); };
    services.random = [] { return 0.25; };
    services.publicKey = formula::publicKeyOfSeed(launchertest::kSeed);
    auto made = std::make_unique<ChapterUpdateChecker>(std::move(services));
    made->loadChapterUpateXML();
    return made;
  }
  // The configuration arrives only while the loop is pumped, so every test that needs it has to go
  // through here first.
  bool configured(ChapterUpdateChecker& c) {
    return testsupport::pumpUntil(loop_, [&] { return c.hasRemoteConfiguration(); });
  }

  AppDirs dirs_;
  runtime::ManualClock clock_;
  runtime::Loop loop_{clock_};
  launchertest::PackServer server_;
  std::vector<std::string> alerts_;
};

TEST_F(ChapterUpdateCheckerTest, AnswersOpenCountAndNewerPacksByTheConfiguration) {
  installList(R"(<chapter id="1" world="1" version="0"/><chapter id="2" world="1" version="9"/>)"
              R"(<chapter id="3" world="1" version="0"/>)");
  std::string config = "<chapterConfig>";
  config += R"(<chapter id="1" version="1" size="0.35" open="1" resUrl=""/>)";
  config += R"(<chapter id="2" version="10" open="0"/>)";  // 10 is newer than 9; no size counts 0
  config += R"(<chapter id="3" version="0" open="1"/>)";
  // Chapters 4 to 25 are 22 open ones; with 1 and 3 that makes the 24 expected below. Chapters 2
  // and 26 do not count.
  for (int id = 4; id <= 25; ++id) config += "<chapter id=\"" + std::to_string(id) + "\" version=\"0\" open=\"1\"/>";
  config += R"(<chapter id="26" version="0"/></chapterConfig>)";
  server_.put("/chapterConfig.xml", config);
  auto c = checker();
  // Until the configuration arrives, every chapter counts as closed and the open count is 0.
  EXPECT_FALSE(c->chapterOpen(1));
  EXPECT_EQ(c->getOpenChapterCount(), 0);
  ASSERT_TRUE(configured(*c));
  EXPECT_TRUE(c->chapterOpen(1));
  EXPECT_FALSE(c->chapterOpen(2));
  EXPECT_FALSE(c->chapterOpen(26));  // no open attribute: closed
  EXPECT_FALSE(c->chapterOpen(99));
  EXPECT_EQ(c->getOpenChapterCount(), 24) << "every open chapter, past 21 too";
  // chapterUpdate also sets fileSize for the chapter it was asked about, so fileSize has to be
  // read before the next call. Chapter 2 has no size and must give 0, not the 0.35 left from
  // chapter 1.
  EXPECT_TRUE(c->chapterUpdate(1));
  EXPECT_DOUBLE_EQ(c->fileSize, 0.35);
  // Versions compare as numbers: as text, "10" would sort before "9" and the pack would be missed.
  EXPECT_TRUE(c->chapterUpdate(2));
  EXPECT_DOUBLE_EQ(c->fileSize, 0);
  // Equal versions, 0 and 0, mean there is nothing to fetch.
  EXPECT_FALSE(c->chapterUpdate(3));
  EXPECT_FALSE(c->chapterUpdate(4)) << "no local entry";
}

TEST_F(ChapterUpdateCheckerTest, AFailedFetchIsTriedAgainEvery2000Ms) {
  installList(R"(<chapter id="1" version="0"/>)");
  auto c = checker();
  // Nothing has been put at this address yet, so the first request fails.
  ASSERT_TRUE(testsupport::pumpUntil(loop_, [&] { return server_.hits("/chapterConfig.xml") == 1; }));
  // Lets the failed answer reach the checker, so that the retry is scheduled before the clock
  // moves. Advancing earlier would start the 2000 ms later than the test assumes.
  testsupport::pumpFor(loop_, std::chrono::milliseconds(100));
  // 1999 ms must not trigger a request; the single millisecond added below completes the 2000. The
  // page is put in place between the two, so the second attempt finds it.
  loop_.advance(1999);
  testsupport::pumpFor(loop_, std::chrono::milliseconds(100));
  EXPECT_EQ(server_.hits("/chapterConfig.xml"), 1);
  EXPECT_EQ(c->getOpenChapterCount(), 0);
  server_.put("/chapterConfig.xml", R"(<c><chapter id="1" version="0" open="1"/></c>)");
  loop_.advance(1);
  ASSERT_TRUE(configured(*c));
  EXPECT_EQ(server_.hits("/chapterConfig.xml"), 2);
  EXPECT_EQ(c->getOpenChapterCount(), 1);
}

TEST_F(ChapterUpdateCheckerTest, APackIsInstalledAndItsVersionRecordedAlsoAfterARestart) {
  installList(R"(<chapter id="2" world="1" version="0"/>)");
  server_.put("/chapterConfig.xml", "<c><chapter id=\"2\" version=\"1\" size=\"0.35\" open=\"1\" resUrl=\"" +
                                        server_.url("/packs/2.pack") + "\"/></c>");
  server_.putPack("2", "1", {{"rsc/res/map/map_824.png", "png"}, {"rsc/res/map/grid_824.txt", "grid"}}, "chapter");
  // The "stored" line is what a watcher of the log waits for: by then the version is written too.
  std::string listWhenStored;
  // The sink runs inside the log call and so captures the stored list as it was at that moment.
  // Reading it after the download would not prove the order.
  const auto previousSink = runtime::setLogSink([&](runtime::LogLevel, std::string_view line) {
    if (line.find("chapter 2 stored") != std::string_view::npos)
      listWhenStored = AppDirs::get(dirs_.storage() / ChapterUpdateChecker::CHAPTER_UPDATE_CONFIG);
  });
  auto c = checker();
  ASSERT_TRUE(configured(*c));
  ASSERT_TRUE(c->chapterUpdate(2));
  c->loadChapterResource(2);
  c->loadChapterResource(2);  // while the first runs: refused
  EXPECT_EQ(alerts_, std::vector<std::string>{ChapterUpdateChecker::BUSY});
  ASSERT_TRUE(testsupport::pumpUntil(loop_, [&] { return !c->downloading(); }));
  // The sink refers to locals of this test and must not stay installed after it.
  runtime::setLogSink(previousSink);
  // Only the version has changed, from 0 to 1; the world attribute is carried over from the
  // installed list.
  EXPECT_NE(listWhenStored.find(R"(<chapter id="2" world="1" version="1")"), std::string::npos) << listWhenStored;
  EXPECT_EQ(AppDirs::get(dirs_.storage() / "rsc/res/map/map_824.png"), "png");
  EXPECT_FALSE(c->chapterUpdate(2));
  // The installed list still says version 0. The new checker sees 1 because the copy in storage
  // shadows it.
  auto restarted = checker();
  ASSERT_TRUE(configured(*restarted));
  EXPECT_FALSE(restarted->chapterUpdate(2));
  // The one alert is still BUSY: neither the finished download nor the restart added another.
  EXPECT_EQ(alerts_.size(), 1u);
}

TEST_F(ChapterUpdateCheckerTest, ABadSignatureWritesNothingAndKeepsTheVersion) {
  installList(R"(<chapter id="2" version="0"/>)");
  server_.put("/chapterConfig.xml", "<c><chapter id=\"2\" version=\"1\" open=\"1\" resUrl=\"" +
                                        server_.url("/packs/2.pack") + "\"/></c>");
  // Signed as an update pack, not as chapter 2's.
  server_.putPack("2", "1", {{"rsc/res/map/map_824.png", "png"}}, "update");
  // The pack itself is complete and downloads normally; it is the signed kind, "update" instead of
  // "chapter", that makes the checker reject it.
  auto c = checker();
  ASSERT_TRUE(configured(*c));
  c->loadChapterResource(2);
  ASSERT_TRUE(testsupport::pumpUntil(loop_, [&] { return !c->downloading(); }));
  EXPECT_EQ(alerts_, std::vector<std::string>{ChapterUpdateChecker::DOWNLOAD_ERROR});
  EXPECT_FALSE(std::filesystem::exists(dirs_.storage() / "rsc/res/map/map_824.png"));
  // The local version stays 0 against the remote 1, so the pack is still offered and can be tried
  // again.
  EXPECT_TRUE(c->chapterUpdate(2));
  // Chapter 7 is in neither list. The refusal comes at once, without pumping the loop.
  c->loadChapterResource(7);
  EXPECT_EQ(alerts_.back(), ChapterUpdateChecker::NO_CHAPTER);
}

}  // namespace

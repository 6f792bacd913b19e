// The update phase against an update server on loopback.
#include <gtest/gtest.h>
#include <httplib.h>

#include <map>
#include <mutex>
#include <thread>

#include "data/FormulaFile.h"
#include "launcher/QXAppFile.h"
#include "launcher/update/MessageBox.h"
#include "launcher/update/ProgressBar.h"
#include "launcher/update/UpdateScanner.h"
#include "runtime/Log.h"
#include "runtime/Loop.h"
#include "runtime/assets/Bundle.h"
#include "runtime/assets/ClassSpace.h"
#include "runtime/display/Event.h"
#include "runtime/display/Group.h"
#include "runtime/display/Stage.h"
#include "tests/launcher/AppDirs.h"
#include "tests/launcher/PackServer.h"
#include "tests/support/LoopPump.h"
#include "tools/pack-build/PackBuild.h"

namespace {

using launchertest::AppDirs;
using launchertest::kSeed;
using UpdateServer = launchertest::PackServer;

class UpdateScannerTest : public ::testing::Test {
 protected:
  UpdateScannerTest() {
    const std::string bytes = AppDirs::get(std::filesystem::path(QX_APPDIR) / "rsc/launcher/LauncherSkins.zip");
    const auto bundle = runtime::assets::readBundle(runtime::assets::Bytes(bytes.begin(), bytes.end()));
    skins_.add(*bundle.bundle);
    stage_->application().addChild(container_);
  }

  // A list of root version `version` with packs "id:version" addressed on the server.
  std::string list(const std::string& version, const std::vector<std::pair<std::string, std::string>>& packs,
                   const std::string& url = "") {
    std::string xml = "<updates version=\"" + version + "\" url=\"" + url + "\"><parts>";
    for (const auto& [id, packVersion] : packs) {
      xml += "<update id=\"" + id + "\" size=\"0.5\" version=\"" + packVersion + "\" download=\"" +
             server_.url("/packs/" + id + ".pack") + "\" nativePath=\"config\"/>";
    }
    return xml + "</parts><version>" + server_.url("/updates.xml") + "</version></updates>";
  }

  std::unique_ptr<UpdateScanner> scanner() {
    UpdateScanner::Services services;
    services.loop = &loop_;
    services.http = &http_;
    services.skins = &skins_;
    services.quit = [this] { ++quits_; };
    services.openBrowser = [this](const std::string& url, const std::string&) { browserUrl_ = url; };
    services.random = [] { return 0.5; };
    services.publicKey = formula::publicKeyOfSeed(kSeed);
    auto made = std::make_unique<UpdateScanner>(std::move(services));
    made->setContainer(container_);
    made->onCheckComplete = [this] { ++completes_; };
    return made;
  }

  bool waitFor(const std::function<bool()>& done) { return testsupport::pumpUntil(loop_, done); }
  static bool boxShows(const UpdateScanner& s, const std::string& title, const std::string& content) {
    return s.openBox() && s.openBox()->title() == title && s.openBox()->content() == content;
  }
  void click(runtime::display::Node& root, std::string_view name) {
    runtime::display::Node* node = nullptr;
    std::function<void(runtime::display::Node&)> find = [&](runtime::display::Node& n) {
      if (n.name() == name && n.visible()) node = &n;
      if (auto* group = n.asGroup())
        for (std::size_t i = 0; i < group->numChildren(); ++i) find(*group->childAt(i));
    };
    find(root);
    ASSERT_NE(node, nullptr) << name;
    runtime::display::Event click(runtime::display::EventType::Click);
    stage_->dispatch(*node, click);
  }

  AppDirs dirs_;
  runtime::Loop loop_;
  runtime::HttpClient http_{loop_};
  runtime::assets::ClassSpace skins_;
  UpdateServer server_;
  std::shared_ptr<runtime::display::Stage> stage_ = runtime::display::Stage::make();
  std::shared_ptr<runtime::display::Group> container_ = std::make_shared<runtime::display::Group>();
  int quits_ = 0;
  int completes_ = 0;
  std::string browserUrl_;
};

TEST_F(UpdateScannerTest, ThreePacksAreFetchedCountedStoredAndTheListKept) {
  AppDirs::put(dirs_.app() / UpdateList::FILE_NAME, list("1.0.9", {{"1", "1.0.9"}, {"2", "1.0.1"}}));
  server_.put("/updates.xml", list("1.0.9", {{"1", "1.0.10"}, {"2", "1.0.1"}, {"7", "1.0.0"}, {"8", "1.0.0"}}));
  server_.putPack("1", "1.0.10", {{"rsc/one.txt", "1"}});
  server_.putPack("7", "1.0.0", {{"rsc/seven.txt", "7"}});
  server_.putPack("8", "1.0.0", {{"config/eight.xml", "<eight/>"}});
  auto s = scanner();
  s->start(true, true);
  // Pack 1's 1.0.10 is newer than 1.0.9; pack 2 is the same; 7 and 8 are new.
  ASSERT_TRUE(waitFor([&] { return s->openBox() != nullptr; }));
  EXPECT_TRUE(boxShows(*s, "更新", "有新版本需要更新(共1.50M)，是否更新？"));
  // Every counter the bar showed, from its trace: two packs can end between
  // two looks at the bar when the machine is busy.
  std::vector<std::string> counters;
  const runtime::LogSink kept = runtime::setLogSink([&](runtime::LogLevel, std::string_view line) {
    constexpr std::string_view kBar = "[update]bar ";
    if (!line.starts_with(kBar)) return;
    const std::string shown(line.substr(kBar.size(), line.find(' ', kBar.size()) - kBar.size()));
    if (counters.empty() || counters.back() != shown) counters.push_back(shown);
  });
  click(*s->openBox(), "btn_yes");
  const bool ended = waitFor([&] { return s->progressBar()->startButtonShown() || s->openBox(); });
  runtime::setLogSink(kept);
  ASSERT_TRUE(ended);
  ASSERT_FALSE(s->openBox()) << s->openBox()->content();
  EXPECT_EQ(counters, (std::vector<std::string>{"1/3", "2/3", "3/3"}));
  EXPECT_EQ(counters.back(), "3/3");
  EXPECT_EQ(s->progressBar()->fillFraction(), 1);
  EXPECT_EQ(completes_, 0) << "after a download the player presses start";
  EXPECT_EQ(AppDirs::get(dirs_.storage() / "rsc/seven.txt"), "7");
  EXPECT_EQ(AppDirs::get(dirs_.storage() / "config/eight.xml"), "<eight/>");
  EXPECT_EQ(server_.hits("/packs/2.pack"), 0);
  click(*container_, "btn_start");
  EXPECT_EQ(completes_, 1);

  // The stored list is the server's: the next start fetches nothing and starts by itself.
  auto again = scanner();
  again->start(true, true);
  ASSERT_TRUE(waitFor([&] { return completes_ == 2 || again->openBox(); }));
  EXPECT_EQ(completes_, 2);
  EXPECT_FALSE(again->openBox());
  EXPECT_EQ(server_.hits("/packs/1.pack"), 1);
}

TEST_F(UpdateScannerTest, ANewerApplicationSendsTheBrowserAndFetchesNoPack) {
  AppDirs::put(dirs_.app() / UpdateList::FILE_NAME, list("1.0.9", {}));
  // 1.0.10 is a newer application than 1.0.9.
  server_.put("/updates.xml", list("1.0.10", {{"1", "1.0.0"}}, "https://example.test/app.apk"));
  auto s = scanner();
  s->start(true, true);
  ASSERT_TRUE(waitFor([&] { return s->openBox() != nullptr; }));
  EXPECT_TRUE(boxShows(*s, "版本更新", "需要下载最新版本。"));
  click(*s->openBox(), "btn_yes");
  EXPECT_EQ(browserUrl_, "https://example.test/app.apk");
  EXPECT_EQ(quits_, 1);
  EXPECT_EQ(server_.hits("/packs/1.pack"), 0);
}

TEST_F(UpdateScannerTest, ABadSignatureOpensTheDownloadErrorAndWritesNothing) {
  const std::string installed = list("1.0.4", {});
  AppDirs::put(dirs_.app() / UpdateList::FILE_NAME, installed);
  server_.put("/updates.xml", list("1.0.4", {{"1", "1.0.0"}, {"2", "1.0.0"}}));
  server_.putPack("1", "1.0.0", {{"rsc/one.txt", "1"}});
  server_.putPack("2", "1.0.0", {{"rsc/two.txt", "2"}});
  server_.put("/packs/2.pack.sig", std::string(64, 'x'));
  auto s = scanner();
  s->start(true, true);
  ASSERT_TRUE(waitFor([&] { return s->openBox() != nullptr; }));
  click(*s->openBox(), "btn_yes");
  ASSERT_TRUE(waitFor([&] { return s->openBox() != nullptr; }));
  EXPECT_TRUE(boxShows(*s, "错误", UpdateScanner::DOWNLOAD_ERROR));
  EXPECT_FALSE(std::filesystem::exists(dirs_.storage() / "rsc/two.txt"));
  EXPECT_FALSE(std::filesystem::exists(dirs_.storage() / UpdateList::FILE_NAME)) << "the list is not replaced";
  click(*s->openBox(), "btn_no");
  EXPECT_EQ(quits_, 1);
  EXPECT_EQ(completes_, 0);
}

TEST_F(UpdateScannerTest, AnUnreachableServerOpensTheCheckErrorWhoseButtonsQuit) {
  // A stored list that a broken write left unreadable: the installed one holds.
  AppDirs::put(dirs_.storage() / UpdateList::FILE_NAME, "<updates version=\"1.0");
  AppDirs::put(dirs_.app() / UpdateList::FILE_NAME, list("1.0.4", {}));
  auto s = scanner();
  s->start(true, true);
  ASSERT_TRUE(waitFor([&] { return s->openBox() != nullptr; }));
  EXPECT_EQ(server_.hits("/updates.xml"), 1);
  EXPECT_TRUE(boxShows(*s, "错误", UpdateScanner::CHECK_ERROR));
  click(*s->openBox(), "btn_yes");
  EXPECT_EQ(quits_, 1);
}

TEST_F(UpdateScannerTest, NothingToFetchStartsByItselfWithoutABox) {
  AppDirs::put(dirs_.app() / UpdateList::FILE_NAME, list("1.0.4", {{"1", "1.0.3"}}));
  server_.put("/updates.xml", list("1.0.4", {{"1", "1.0.3"}}));
  auto s = scanner();
  s->start(true, true);
  ASSERT_TRUE(waitFor([&] { return completes_ == 1 || s->openBox(); }));
  EXPECT_EQ(completes_, 1);
  EXPECT_EQ(MessageBox::openCount(), 0u);
}

}  // namespace

// The start-up chain over a real application directory, with the test
// platform: configuration, local messages, every table, the adapter, no
// asset movie to preload, the bar's end and the hand-over to the login
// module; and the configuration that cannot be read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "data/FormulaFile.h"
#include "data/QXFormulaUtil.h"
#include "launcher/AppFileTableSource.h"
#include "launcher/IStartupHost.h"
#include "launcher/PreloadBackground.h"
#include "launcher/QXApplicationPreLoader.h"
#include "network/QXConnectionManager.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXLinkServices.h"
#include "network/QXLocalMessageTexts.h"
#include "network/QXNetworkContext.h"
#include "platform/QXBasePlatform.h"
#include "runtime/Clock.h"
#include "runtime/Log.h"
#include "runtime/Loop.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/TxtLoadInfo.h"
#include "tests/launcher/AppDirs.h"
#include "tests/support/ContextFixture.h"
#include "tests/support/FakeTableSource.h"

namespace {

using launchertest::AppDirs;

// Drives QXApplicationPreLoader on a manual clock, with files in temporary application directories
// and a host that records the calls it receives. The fixture turns start-up log lines into a list
// of steps, so tests can compare the order of the chain as well as its outcome. Some tests run the
// whole chain; others only construct the preloader and send it server messages through
// QXFunctionManager. Session state, text services and the log sink are shared across the process,
// so the tests set what they need and put some of it back.
class RecordingHost final : public IStartupHost {
 public:
  std::string getConnectServerIPType() override { return "ip"; }
  void showSystemAlert(const std::string& text) override { events.push_back("alert " + text); }
  void enterGame() override { events.push_back("enterGame"); }
  void toLoginModule() override { events.push_back("toLoginModule"); }
  std::vector<std::string> events;
};

class PreloaderChain : public testsupport::ContextFixture {
 protected:
  PreloaderChain() {
    // This version also ends up in the formula file's key, as "?ver=1.0" in the queue test.
    QXSession::gameVersion() = "1.0";
    QXTemplateDataManager::init();
    previousSink = runtime::setLogSink([this](runtime::LogLevel, std::string_view line) {
      // The prefix is nine characters long, so substr(9) leaves the bare step text. It is copied
      // into a string because the view belongs to the logger.
      if (line.starts_with("[startup]")) steps.emplace_back(line.substr(9));
    });
  }
  ~PreloaderChain() override {
    // The sink captures this fixture and writes to its steps, so the earlier one has to return
    // before the members are destroyed.
    runtime::setLogSink(previousSink);
    // The session's chapter checker fetches on this fixture's loop: it goes first.
    QXSession::chapterChecker().reset();
  }

  void installContent() {
    // The address and the message file named here reappear in the expected steps, such as the
    // socket policy line with 127.0.0.1.
    AppDirs::put(dirs.app() / "config/config.xml",
                 "<config><localMessageURL>rsc/local_message/messages.txt</localMessageURL>"
                 "<appServer><ip>127.0.0.1</ip><port>9</port></appServer>"
                 "<platform><name>test</name></platform></config>");
    AppDirs::put(dirs.app() / "rsc/local_message/messages.txt",
                 "id\tmessageValue\nloadTxtData\t加载数据\n");
    // An empty header names no column: each table holds the one row keyed by its name.
    for (const auto& info : tables::resourceVersionList()) {
      AppDirs::put(dirs.app() / "rsc/settings/res_version_data" / std::string(info.txtName),
                   "\n" + std::string(info.txtName) + "\n");
    }
    for (const auto& info : tables::baseList()) {
      AppDirs::put(dirs.app() / "rsc/settings/base_data" / std::string(info.txtName),
                   "\n" + std::string(info.txtName) + "\n");
    }
  }

  void run(int ms) {
    // Moves in steps of 20 ms, which gives the loop many turns instead of one jump. Other values
    // round up: 50 advances 60.
    for (int t = 0; t < ms; t += 20) loop.advance(20);
  }

  AppDirs dirs;
  // Declared in order of dependence: the loop uses the clock and the source uses the loop, and
  // destruction runs the other way round.
  runtime::ManualClock clock;
  runtime::Loop loop{clock};
  AppFileTableSource source{loop};
  RecordingHost host;
  std::vector<std::string> steps;
  runtime::LogSink previousSink;
};

TEST_F(PreloaderChain, TestPlatformRunsToTheLoginModuleInOrder) {
  installContent();
  auto preloader = std::make_shared<QXApplicationPreLoader>(loop, host, source);
  int completes = 0;
  preloader->onComplete = [&] { ++completes; };
  preloader->initialize();
  // Runs what is already due without moving the clock.
  loop.runPending();
  // The framework reports after the screen: the configuration waits for both.
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "config config/config.xml"), 0);
  // The second of the two signals; only now may the configuration step appear.
  preloader->onFrameworkInitComplete();
  run(60000);

  const std::vector<std::string> expected{
      "loading screen", "config config/config.xml", "local messages rsc/local_message/messages.txt",
      "tables", "tables complete", "platform test", "socket policy 127.0.0.1:843", "asset movies 0",
      "asset movies loaded", "new-player assets: none in the tables", "stop progress", "chapter list",
      "progress end", "login module"};
  std::vector<std::string> got;
  for (const auto& s : steps) {
    // Unlisted steps are skipped, so a new log line does not break the test. A missing, repeated
    // or misplaced step still does, because the remaining list must match exactly.
    if (std::find(expected.begin(), expected.end(), s) != expected.end()) got.push_back(s);
  }
  // No movie to preload: the movies are done, and the bar told to stop,
  // before the chapter list starts.
  EXPECT_EQ(got, expected);
  // An exact match also rules out an alert or a direct entry into the game.
  EXPECT_EQ(host.events, std::vector<std::string>{"toLoginModule"});
  EXPECT_EQ(completes, 1);
  ASSERT_TRUE(QXSession::currentPlatform());
  EXPECT_TRUE(QXSession::currentPlatform()->isTestPlatform());
  EXPECT_TRUE(QXSession::loadAssetSourceComplete());
  EXPECT_EQ(preloader->messages().front(), "开始加载...");
  EXPECT_EQ(preloader->messages().at(1), "加载config.xml...");
  EXPECT_EQ(preloader->messages().at(2), "加载语言包文件...");

  // The display stays registered for the login: the formula version still reaches it.
  EXPECT_FALSE(preloader->disposed());
  // The preloader is reached through the function manager here, not called directly, which proves
  // that its registration outlasted the chain.
  QXFunctionManager::instance().executeFunction(QXGlobaldef::DISPOSE_LOADING_BAR);
  EXPECT_TRUE(preloader->disposed());
  EXPECT_EQ(preloader->background(), nullptr);
}

TEST_F(PreloaderChain, LoginWaitCountsDownWholeSecondsAndIgnoresShortOrLateWaits) {
  QXCoreServices::installTexts([](std::string_view key) {
    // The template has no dots, so the "..." in the expected texts is added by the preloader.
    // Other keys come back as they are.
    return key == "youWillXSecondLogin" ? std::string("{0}秒后登录") : std::string(key);
  });
  struct Case {
    double waitTime;
    bool loggedIn;
    std::vector<std::string> texts;  // one a second, for five seconds
  };
  // A wait of 2500 ms is rounded up to 3 whole seconds, and the countdown stays at 0 instead of
  // going negative. A wait of 1000 ms shows nothing, nor does a longer one once the login has
  // succeeded.
  const Case cases[] = {
      {2500, false, {"3秒后登录...", "2秒后登录...", "1秒后登录...", "0秒后登录...", "0秒后登录..."}},
      {1000, false, {}},
      {5000, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.waitTime);
    QXSession::loginSuccess() = c.loggedIn;
    auto preloader = std::make_shared<QXApplicationPreLoader>(loop, host, source);
    // The preloader has only been constructed, not initialised, so its handlers must be registered
    // by the constructor.
    QXFunctionManager::instance().executeFunction("30008", runtime::amf::Value::object({{"waitTime", runtime::amf::Value(c.waitTime)}}));
    loop.advance(5000);
    EXPECT_EQ(preloader->messages(), c.texts);
  }
  // The installed texts are global and would otherwise carry over into later tests.
  QXCoreServices::installTexts({});
}

// The login's wait for its reply starts again after a queue wait the server
// announces, so a player in the queue is not told the login timed out.
TEST_F(PreloaderChain, AQueueWaitExtendsTheLoginsWait) {
  constexpr std::string_view kSeed = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
  auto files = std::make_shared<testsupport::FakeTableSource>();
  QXFormulaUtil::setServices(QXFormulaServices{files, nullptr, [] { return 0.5; }});
  // The formula step takes its key from the installed configuration.
  AppDirs::put(dirs.app() / "config/config.xml",
               "<config><formulaPublicKey>" + formula::publicKeyOfSeed(kSeed) + "</formulaPublicKey></config>");
  // The path must match the request exactly: 3 is the version sent below and 1.0 the game version
  // from the fixture. The module is signed with the seed whose public key was just written to the
  // configuration, or the chain would stop before the login.
  files->files["rsc/res/formula/Formula_3?ver=1.0"] = formula::packModuleFile(
      "local Formula = {}\nfunction Formula.setRandomSeed(g) end\nreturn Formula\n", 3, kSeed,
      QXFormulaUtil::settings().SCRAMBLE_SALT);
  QXLocalMessageTexts texts;
  QXTraceLinkUi linkUi;
  QXNetworkContext network(loop, QXFunctionManager::instance(), texts, linkUi);
  QXSession::nonFightConnectionManager() = std::make_shared<QXConnectionManager>(network);
  QXSession::currentPlatform() = QXBasePlatform::create("benchrun");
  QXSession::currentPlatform()->setParams(runtime::amf::Value::object({{"userid", runtime::amf::Value(7)}}));

  struct Case {
    const char* name;
    double waitTime;  // 0: no queue push
    std::int64_t quietUntil;
  };
  // Times count from the login request. A queue announced at 10 s restarts the full reply time-out
  // and adds its own 20 s. If the push merely lengthened the first wait, the alert would come 10 s
  // sooner.
  const Case cases[] = {
      {"no queue", 0, QXApplicationPreLoader::LOGIN_REPLY_TIMEOUT_MS},
      {"a 20 s queue, announced 10 s in", 20000, 10000 + QXApplicationPreLoader::LOGIN_REPLY_TIMEOUT_MS + 20000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.events.clear();
    auto preloader = std::make_shared<QXApplicationPreLoader>(loop, host, source);
    QXFunctionManager::instance().executeFunction(
        "20004", runtime::amf::Value::object({{"result", runtime::amf::Value(888)}, {"version", runtime::amf::Value(3)}}));
    // The fake source holds requested files back until told to deliver, so the formula arrives at
    // a known moment and the login request follows from it.
    files->deliverAll();
    loop.runPending();
    ASSERT_NE(std::find(steps.begin(), steps.end(), "login request"), steps.end());
    // Without this the next case would find the login request of this one and pass its check
    // wrongly.
    steps.clear();
    std::int64_t at = 0;
    if (c.waitTime > 0) {
      loop.advance(10000);
      at = 10000;
      QXFunctionManager::instance().executeFunction(
          "30008", runtime::amf::Value::object({{"waitTime", runtime::amf::Value(c.waitTime)}}));
    }
    // Goes to one millisecond before the deadline, less the time already spent; the single step
    // after it must bring the alert.
    loop.advance(c.quietUntil - at - 1);
    EXPECT_TRUE(host.events.empty());
    loop.advance(1);
    EXPECT_EQ(host.events, std::vector<std::string>{"alert loginTimeOut"});
    // Disposes this case's preloader before the next case builds another.
    QXFunctionManager::instance().executeFunction(QXGlobaldef::DISPOSE_LOADING_BAR);
  }
  // The manager was built on the network context local to this test, and the session would keep it
  // beyond that.
  QXSession::nonFightConnectionManager().reset();
}

TEST_F(PreloaderChain, LoginAndAssetMoviesMeetWhicheverComesLast) {
  struct Case {
    const char* name;
    bool loginSuccess;
    bool assetsLoaded;
    bool returning;
    std::vector<std::string> steps;
  };
  // With either flag missing, nothing happens yet. With both set, the value in tollgateList
  // decides whether the new-player assets come before the progress bar is stopped.
  const Case cases[] = {
      {"login before the movies", true, false, true, {}},
      {"movies before the login", false, true, true, {}},
      {"returning player", true, true, true, {"stop progress"}},
      {"new player", true, true, false, {"new-player assets: none in the tables", "stop progress"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QXSession::currentPlatform() = QXBasePlatform::create("benchrun");
    QXSession::loginSuccess() = c.loginSuccess;
    QXSession::loadAssetSourceComplete() = c.assetsLoaded;
    QXSession::tollgateList() = {c.returning};
    auto preloader = std::make_shared<QXApplicationPreLoader>(loop, host, source);
    // Cleared after construction, so what is compared comes from the two calls below alone.
    steps.clear();
    QXFunctionManager::instance().executeFunction(QXGlobaldef::STOP_GAME_LOADING);
    QXFunctionManager::instance().executeFunction(QXGlobaldef::STOP_GAME_LOADING);  // at most once
    EXPECT_EQ(steps, c.steps);
  }
}

// The formula step: the module named by the formula version is verified with
// the key of the installed configuration and loaded under the sandbox's
// limits; one that fails either ends the chain in the alert with the reason.
TEST_F(PreloaderChain, TheFormulaStepEndsInTheModuleOrInTheAlert) {
  constexpr std::string_view INSTALLED_SEED = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
  constexpr std::string_view OTHER_SEED = "ffeeddccbbaa99887766554433221100ffeeddccbbaa99887766554433221100";
  const std::string otherKey = formula::publicKeyOfSeed(OTHER_SEED);
  const std::string good = "return {x = function() return 1 end}";
  struct Case {
    const char* name;
    std::string source;
    std::string_view seed;
    bool inStorage;
    bool storageNamesOtherKey;
    const char* outcome;  // "loaded" or a part of the alert
  };
  // The endless loop carries a valid signature, so it is the run limit that stops it. In the last
  // case module and storage configuration agree on the other key, yet the module is refused: the
  // key is taken from the application directory, not from storage.
  const Case cases[] = {
      {"a module signed with the installed key", good, INSTALLED_SEED, false, false, "loaded"},
      {"a download signed with the installed key", good, INSTALLED_SEED, true, false, "loaded"},
      {"a load that never ends", "while true do end return {}", INSTALLED_SEED, true, false, "ran past its"},
      {"a download signed with another key", good, OTHER_SEED, true, false, "the signature does not match"},
      {"storage naming the other key", good, OTHER_SEED, true, true, "the signature does not match"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppDirs::put(dirs.app() / "config/config.xml", "<config><formulaPublicKey>" +
                                                       formula::publicKeyOfSeed(INSTALLED_SEED) +
                                                       "</formulaPublicKey></config>");
    // Storage may still hold the previous case's configuration and module, which would change
    // which key or file is found.
    std::filesystem::remove_all(dirs.storage() / "config");
    if (c.storageNamesOtherKey) {
      AppDirs::put(dirs.storage() / "config/config.xml",
                   "<config><formulaPublicKey>" + otherKey + "</formulaPublicKey></config>");
    }
    std::filesystem::remove_all(dirs.storage() / "rsc");
    // Just one of the two directories holds the module, so the storage cases also show that a
    // download is found there.
    const auto root = c.inStorage ? dirs.storage() : dirs.app();
    AppDirs::put(root / "rsc/res/formula/Formula_1",
                 formula::packModuleFile(c.source, 1, c.seed, QXFormulaUtil::settings().SCRAMBLE_SALT));
    QXFormulaUtil::setServices({std::make_shared<AppFileTableSource>(loop), {}, [] { return 0.5; }});
    host.events.clear();
    steps.clear();

    auto preloader = std::make_shared<QXApplicationPreLoader>(loop, host, source);
    QXFunctionManager::instance().executeFunction(
        std::to_string(QXDownwardProtocol::RECV_FORMULA_VERSION),
        runtime::amf::Value::object({{"result", runtime::amf::Value(888)}, {"version", runtime::amf::Value(1)}}));
    run(1000);
    if (std::string_view(c.outcome) == "loaded") {
      EXPECT_NE(std::find(steps.begin(), steps.end(), "formula module loaded"), steps.end());
      // The streamed text is evaluated only when the check fails, and then the list is not empty,
      // so front() has an element to return.
      EXPECT_TRUE(host.events.empty()) << host.events.front();
    } else {
      ASSERT_EQ(host.events.size(), 1u);
      EXPECT_TRUE(host.events[0].starts_with("alert ")) << host.events[0];
      // Looks for the reason inside the alert, so the wording around it can change freely.
      EXPECT_NE(host.events[0].find(c.outcome), std::string::npos) << host.events[0];
    }
    // Removes the installed module, so that a later storage case cannot load it in place of its
    // own.
    std::filesystem::remove_all(dirs.app() / "rsc");
  }
}

TEST_F(PreloaderChain, UnreadableConfigurationEndsInTheSystemAlert) {
  // Missing, then a FIFO in its place: opening that must not wait for a writer.
  for (const bool fifo : {false, true}) {
    SCOPED_TRACE(fifo ? "FIFO" : "missing");
    if (fifo) {
      std::filesystem::create_directories(dirs.app() / "config");
      // mkfifo does not create parent directories, hence the call before it. A plain blocking open
      // for reading would hang on this FIFO, as nothing ever writes to it.
      ASSERT_EQ(::mkfifo((dirs.app() / "config/config.xml").c_str(), 0600), 0);
    }
    host.events.clear();
    auto preloader = std::make_shared<QXApplicationPreLoader>(loop, host, source);
    // The two start signals come in the opposite order to the full chain test, so the preloader
    // has to accept either one first.
    preloader->onFrameworkInitComplete();
    preloader->initialize();
    run(2000);
    // Exactly one event means the chain ended there: the alert was not repeated and the login
    // module was not reached.
    ASSERT_EQ(host.events.size(), 1u);
    EXPECT_TRUE(host.events[0].starts_with("alert 无法读取配置文件 config/config.xml")) << host.events[0];
    if (fifo) {
      // The extra reason tells a wrong kind of file from a missing one, which the path alone would
      // not.
      EXPECT_NE(host.events[0].find("not a regular file"), std::string::npos) << host.events[0];
    }
  }
}

}  // namespace

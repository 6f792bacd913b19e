/*
 * Runs the whole application inside a test: `makeMain` builds `Main` on a loop with a manual
 * clock, and hands it a UI, an app status and a bundle loader that record calls instead of acting.
 * A test then drives it through bus keys, clock advances or replies from the loopback peer, and
 * checks the records. Callbacks handed to the doubles are stored, so the test decides when a
 * bundle arrives or an alert is answered. `makeMain` has to run before anything uses `main`.
 */
#pragma once
// The entry application over a loopback game server, with screens, device
// and module bundles that record what they are asked to do.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/IAppStatus.h"
#include "core/IGameUi.h"
#include "core/QXContext.h"
#include "core/QXFunctionManager.h"
#include "core/QXModule.h"
#include "core/QXModuleRegistry.h"
#include "core/QXSession.h"
#include "game/Main.h"
#include "network/QXConnectionManager.h"
#include "runtime/Clock.h"
#include "runtime/Log.h"
#include "runtime/Loop.h"
#include "runtime/amf/Value.h"
#include "templates/QXTemplateDataManager.h"
#include "tests/support/GameServerPeer.h"
#include "tests/support/TempDir.h"

namespace gametest {

using runtime::amf::Value;

// Adds `result` 888 to the given fields, the value that replies in these tests carry. Without an
// argument the reply holds nothing else.
inline Value ok(Value fields = Value::object()) {
  fields.set("result", 888);
  return fields;
}

struct Alert {
  std::string kind, title, text;
  // Stored without being called; a test calls it to play the player's choice.
  IGameUi::AlertAnswer answer;
};

class RecordingUi final : public IGameUi {
 public:
  std::vector<std::string> log;
  std::vector<Alert> alerts;
  std::vector<std::shared_ptr<runtime::display::Node>> popUps;
  // Holds the callback of the latest `stopFightLoading` until the test runs it. A second stop
  // replaces the first.
  std::function<void()> pendingStop;

  void initMessageLayers() override { log.push_back("messageLayers"); }
  void initHintLayers() override { log.push_back("hintLayers"); }
  void setUpStage() override { log.push_back("stageLayers"); }
  void scrollWarn(const std::string& text) override { log.push_back("warn:" + text); }
  void showGameAlert(std::string_view kind, const std::string& title, const std::string& text,
                     AlertAnswer answer) override {
    alerts.push_back({std::string(kind), title, text, std::move(answer)});
  }
  void openComponent(std::string_view id, std::string_view cls, const Value& data, bool modal,
                     std::string_view list) override {
    // Tests compare the whole line, so the order of the parts matters: id, class, data, modal or
    // plain, list. Undefined data for the notice gives
    // `open:componentNotice/QXNoticeComponent/undefined/modal/parent`.
    log.push_back("open:" + std::string(id) + "/" + std::string(cls) + "/" + data.toText() + "/" +
                  (modal ? "modal" : "plain") + "/" + std::string(list));
  }
  void closeComponentList(const std::vector<std::string>& ids) override {
    // Keeps the number of ids only: closing two components logs `close:2`.
    log.push_back("close:" + std::to_string(ids.size()));
  }
  void hideToolTip() override { log.push_back("hideToolTip"); }
  void addPopUp(std::shared_ptr<runtime::display::Node> popUp, bool modal) override {
    log.push_back(modal ? "popUp:modal" : "popUp:plain");
    popUps.push_back(std::move(popUp));
  }
  void removePopUp(const runtime::display::Node& popUp) override {
    log.push_back("removePopUp");
    // Matches by address. A node that was never added leaves the list as it is, though the call is
    // still logged.
    std::erase_if(popUps, [&](const auto& p) { return p.get() == &popUp; });
  }
  void addFightLoading() override { log.push_back("fightLoading"); }
  void setFightLoadMsg(const std::string& text) override { log.push_back("fightLoadMsg:" + text); }
  void stopFightLoading(std::function<void()> done) override { pendingStop = std::move(done); }
  void disposeFightLoading() override { log.push_back("disposeFightLoading"); }
};

class RecordingAppStatus final : public IAppStatus {
 public:
  std::function<void()> backHandler;
  bool sdkExit = false;
  int exits = 0;
  void setBackHandler(std::function<void()> handler) override { backHandler = std::move(handler); }
  void setActivateHandler(std::function<void()> handler) override { activateHandler = std::move(handler); }
  void setDeactivateHandler(std::function<void()> handler) override { deactivateHandler = std::move(handler); }
  std::function<void()> activateHandler, deactivateHandler;
  bool useSDKExit() const override { return sdkExit; }
  // Counts the request instead of ending the process, so the test can go on and check it.
  void exit() override { ++exits; }
  void hideFloatButton() override {}
};

// A module that keeps what the switcher handed it.
class ProbeModule : public QXModule {
 public:
  bool removed = false;
  void onRemove() override {
    // Set before the base class runs, so the flag already holds during its own removal work.
    removed = true;
    QXModule::onRemove();
  }
};

class GameFixture : public ::testing::Test {
 protected:
  // The declaration order matters: the loop needs the clock and the peer needs the loop.
  // Destruction runs backwards, so the fixture lets go of `main` before the context, peer and
  // loop.
  runtime::ManualClock clock;
  runtime::Loop loop{clock};
  testsupport::GameServerPeer peer{loop};
  testsupport::TempDir dir;
  QXContext context;
  QXContext::Scope current{context};
  std::shared_ptr<RecordingUi> ui = std::make_shared<RecordingUi>();
  std::shared_ptr<RecordingAppStatus> app = std::make_shared<RecordingAppStatus>();
  // Bundle loads wait here until the test completes or fails them.
  struct BundleLoad {
    std::string address;
    std::function<void()> loaded, failed;
  };
  std::vector<BundleLoad> bundles;
  // One entry for each time a registered factory runs, in order of creation, whichever module name
  // was asked for.
  std::vector<std::shared_ptr<ProbeModule>> modules;
  std::shared_ptr<Main> main;

  std::filesystem::path storeFile() const { return dir.path() / "localData.sqlite"; }

  void makeMain(bool insideLauncher = false) {
    Main::Environment env;
    // `Main` gets a plain pointer here; the fixture keeps ownership of the loop.
    env.loop = &loop;
    env.storeFile = storeFile();
    env.insideLauncher = insideLauncher;
    env.ui = ui;
    env.appStatus = app;
    env.loadBundle = [this](const std::string& address, std::function<void()> loaded, std::function<void()> failed) {
      // Neither callback runs inside the call, so a load is never finished by the time the caller
      // continues.
      bundles.push_back({address, std::move(loaded), std::move(failed)});
    };
    main = Main::create(std::move(env));
    for (const char* name : {"login", "optiondialog", "mainscene", "battle"}) {
      QXModuleRegistry::registerModule(name, [this] {
        modules.push_back(std::make_shared<ProbeModule>());
        return modules.back();
      });
    }
  }

  // The module tables: directory "modules" and one row per module.
  static void loadModuleTables() {
    // Columns are separated by tabs, and the first row names them. For `mainscene` the login test
    // expects `m/MainScene?ver=3__21.0`: `m/` and 3 come from the directory row, `MainScene` and 2
    // from the module's own row. Changing a row changes such expected addresses.
    auto* registry = QXTemplateDataManager::instance();
    registry->directoryVersionLoader = std::make_shared<QXTextLoader<QXDirectoryVersionTemplate>>(
        tables::TableBytes{"id\turl\tversion\nmodules\tm/\t3\n"}, nullptr);
    registry->modulePreloader = std::make_shared<QXTextLoader<QXModulePreloadTemplate>>(
        tables::TableBytes{"id\turl\tversion\nbattle\tBattle\t7\nmainscene\tMainScene\t2\n"
                           "optiondialog\tOption\t1\nlogin\tLogin\t1\n"},
        nullptr);
  }

  bool runUntil(const std::function<bool()>& done) { return testsupport::runUntil(loop, done); }

  // Connects the game link; the pipe's formula-version request is taken.
  void connectGameLink() {
    QXSession::nonFightConnectionManager()->connect("127.0.0.1", peer.port(), "");
    // Both ends are awaited because the peer may accept in a different loop turn from the one in
    // which the client sees its link up. A failed assertion here leaves only this helper; the
    // calling test carries on.
    ASSERT_TRUE(runUntil([&] { return peer.hasClient() && QXSession::nonFightConnectionManager()->isConnected(); }));
    peer.expectRequest(20004);
  }

  // Completes the oldest waiting bundle load.
  void finishBundle() {
    ASSERT_FALSE(bundles.empty());
    // Copied out and erased before the call, because `loaded` may ask for another bundle. That
    // would append to `bundles` and could invalidate a reference to its front.
    auto load = bundles.front();
    bundles.erase(bundles.begin());
    load.loaded();
  }

  // Every bus execution of a key goes into `events` as "key".
  std::vector<std::string> events;
  // Only its address is used, as part of the function id; the value is never read.
  char token_ = 0;
  void watch(const std::string& key) {
    // The key is captured by copy, since the callback outlives the parameter. The arguments of the
    // execution are dropped.
    QXFunctionManager::instance().registerFunction(key, QXFunctionId{this, &token_},
                                                   [this, key](const QXFunctionArgs&) { events.push_back(key); });
  }
};

}  // namespace gametest

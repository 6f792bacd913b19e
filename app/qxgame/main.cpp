// The game program run on its own, outside the launcher. Without a window it
// runs headless against a game server: the start-up chain and what the
// screens would show go to standard error.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/Version.h"
#include "core/QXContext.h"
#include "core/QXSession.h"
#include "core/IAppStatus.h"
#include "core/QXTraceGameUi.h"
#include "game/HeadlessPreloader.h"
#include "game/Main.h"
#include "platform/QXTestPlatform.h"
#include "runtime/Log.h"
#include "runtime/Loop.h"

namespace {

// Nobody is there to answer an alert: it is answered yes at once.
class HeadlessUi final : public IGameUi {
 public:
  void initWindowLayers() override {}
  void initStageLayers() override {}
  void scrollWarn(const std::string& text) override { trace_.scrollWarn(text); }
  void showGameAlert(std::string_view kind, const std::string& title, const std::string& text,
                     AlertAnswer answer) override {
    trace_.showGameAlert(kind, title, text, nullptr);
    if (answer) answer(Main::YES);
  }
  void openComponent(std::string_view id, std::string_view cls, const runtime::amf::Value& data, bool modal,
                     std::string_view list) override {
    trace_.openComponent(id, cls, data, modal, list);
  }
  void closeComponentList(const std::vector<std::string>&) override {}
  void hideToolTip() override {}
  void addPopUp(std::shared_ptr<runtime::display::Node>, bool) override {}
  void removePopUp(const runtime::display::Node&) override {}
  void addFightLoading() override { trace_.addFightLoading(); }
  void setFightLoadMsg(const std::string& text) override { trace_.setFightLoadMsg(text); }
  void stopFightLoading(std::function<void()> done) override { trace_.stopFightLoading(std::move(done)); }
  void disposeFightLoading() override {}

 private:
  QXTraceGameUi trace_;
};

// Exit ends the loop and so the run.
class HeadlessAppStatus final : public IAppStatus {
 public:
  explicit HeadlessAppStatus(runtime::Loop& loop) : loop_(loop) {}
  void setBackHandler(std::function<void()>) override {}
  bool useSDKExit() const override { return false; }
  void exit() override {
    runtime::trace(runtime::LogLevel::Info, "[app]exit");
    loop_.stop();
  }
  void hideFloatButton() override {}

 private:
  runtime::Loop& loop_;
};

void usage(const char* program) {
  std::fprintf(stderr, "usage: %s --version\n       %s --server HOST:PORT [--user ID] [--store FILE]\n", program,
               program);
}

}  // namespace

int main(int argc, char** argv) {
  std::string server;
  std::string user = "demo";
  std::string store = "localData.sqlite";
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("%s %s\n", app::kProgramName, app::kVersion);
      return 0;
    } else if (std::strcmp(argv[i], "--server") == 0 && hasValue) {
      server = argv[++i];
    } else if (std::strcmp(argv[i], "--user") == 0 && hasValue) {
      user = argv[++i];
    } else if (std::strcmp(argv[i], "--store") == 0 && hasValue) {
      store = argv[++i];
    } else {
      usage(argv[0]);
      return 2;
    }
  }
  const auto colon = server.rfind(':');
  if (server.empty() || colon == std::string::npos) {
    usage(argv[0]);
    return 2;
  }
  const std::string host = server.substr(0, colon);
  const int port = std::atoi(server.c_str() + colon + 1);

  // The loop outlives the context, whose objects hold its timers.
  runtime::Loop loop;
  QXContext context;
  QXContext::Scope current(context);
  Main::Environment environment;
  environment.loop = &loop;
  environment.storeFile = store;
  environment.ui = std::make_shared<HeadlessUi>();
  environment.appStatus = std::make_shared<HeadlessAppStatus>(loop);
  try {
    const std::shared_ptr<Main> main = Main::create(std::move(environment));
    QXSession::currentPlatform() = std::make_shared<QXTestPlatform>(user);
    HeadlessPreloader preloader(host, port);
    preloader.start();
    loop.run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qxgame: %s\n", e.what());
    return 1;
  }
  return 0;
}

// The game program run on its own, outside the launcher: it runs the whole
// start-up chain from an application directory against the game server that
// directory's "config/config.xml" names, in a window when a display exists
// (DISPLAY or WAYLAND_DISPLAY) and headless otherwise.
//
//   qxgame --app-dir DIR [--storage DIR] [--store FILE] [--user ID --password-file FILE]
//          [--until-module NAME] [--timeout-ms N] [--screenshot-dir DIR]
//          [--window | --headless]
//   qxgame --screenshot FILE [--frames N]   (renders the demo stage headless)
//   qxgame --version
// --screenshot-dir writes DIR/loading.png once the tables are loaded and
// DIR/login.png when the login module sends its check; read back from the
// window when there is one.
// --window insists on a window (exit 1 when none opens); --headless opens
// none. By default a window that cannot open leaves the run headless.
// In a window, Escape is the back key, and closing the window ends the run.
//
// Standard output, one line per event, in the order they happen. With the
// test platform ("platform.name" test) and the sample content a good run is:
//   [startup]loading screen
//   [loading]开始加载...
//   [startup]config config/config.xml
//   [loading]加载config.xml...
//   [loading]加载语言包文件...
//   [startup]local messages <localMessageURL>
//   [startup]tables
//   [loading]<table loader texts>            (one line per table)
//   [startup]tables complete
//   [startup]platform test                    ("store" for any other adapter)
//   [startup]socket policy <host>:843
//   [startup]asset movies <count>
//   [startup]chapter list                     (before or after the next two)
//   [startup]asset movies loaded
//   [startup]new-player assets[: none in the tables]
//   [startup]stop progress
//   [startup]progress end
//   [startup]login module
//   [startup]module login
//   [startup]login module shown
//   [startup]check password <user id>
//   [startup]password accepted
//   [startup]connect <host>:<port>
//   [loading]<link texts: connected ...>
//   [startup]formula version <n>
//   [startup]formula module loaded
//   [startup]login request
//   [startup]dispose loading bar              (the game is entered)
//   [startup]module mainscene
//   [qxgame]exit 0 module mainscene
// Other platforms replace "login module" ... "password accepted" by
// "[startup]platform workflow" and "[PlatformWorkflow]..." on stderr, and log
// "[startup]enter game" after "progress end".
// Other lines:
//   [login]<text>            the login module's error field ("密码不正确" ...)
//   [startup]failed <text>   a step that cannot go on; a system alert follows
//   [alert]<title>|<text>    an alert; a system alert ends the run
//   [qxgame]screenshot <path>   a screenshot written (--screenshot-dir)
//   [qxgame]exit <code> <reason>   always the last line ("exit 0 window closed")
// Everything else (the program's own log) goes to standard error.
//
// Exit codes: 0 the module of --until-module opened; 3 ended by a system
// alert; 4 --timeout-ms passed; 5 the login module rejected the password or
// had no answer; 1 a start-up error; 2 bad arguments.
// The password file holds the password on its first line; it is never logged.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/Version.h"
#include "app/qxgame/DemoStage.h"
#include "app/qxgame/WindowHost.h"
#include "core/IAppStatus.h"
#include "battle/objects/BitmapClipManager.h"
#include "battle/objects/BitmapDataFactory.h"
#include "core/QXContext.h"
#include "core/QXSession.h"
#include "core/QXTraceGameUi.h"
#include "game/GameStartupHost.h"
#include "game/Main.h"
#include "data/QXFormulaUtil.h"
#include "data/QXTextLoader.h"
#include "launcher/AppFileTableSource.h"
#include "launcher/QXAppFile.h"
#include "launcher/QXAppStatus.h"
#include "launcher/QXApplicationPreLoader.h"
#include "launcher/QXAssetClassLoader.h"
#include "launcher/QXLogin.h"
#include "runtime/Files.h"
#include "runtime/Log.h"
#include "runtime/Loop.h"
#include "runtime/assets/AssetLoader.h"
#include "runtime/assets/ClassSpace.h"
#include "runtime/render/Canvas.h"
#include "runtime/render/Renderer.h"
#include "templates/QXTemplateDataManager.h"

namespace {

struct RunEnd {
  int code = 0;
  std::string reason;
  bool set = false;
};

void line(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// Nobody is there to answer an alert: it is answered yes at once.
class HeadlessUi final : public IGameUi {
 public:
  void initMessageLayers() override {}
  void initHintLayers() override {}
  void initStageLayers() override {}
  void scrollWarn(const std::string& text) override { trace_.scrollWarn(text); }
  void showGameAlert(std::string_view kind, const std::string& title, const std::string& text,
                     AlertAnswer answer) override {
    line("[alert]" + title + "|" + text);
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
  HeadlessAppStatus(runtime::Loop& loop, RunEnd& end) : loop_(loop), end_(end) {}
  void setBackHandler(std::function<void()> handler) override { backHandler_ = std::move(handler); }
  // The window's back key.
  void back() {
    // A copy: the handler disarms the key while its dialog is open.
    const std::function<void()> handler = backHandler_;
    if (handler) handler();
  }
  bool useSDKExit() const override { return false; }
  void exit() override {
    if (!end_.set) end_ = {3, "system alert", true};
    loop_.stop();
  }
  void hideFloatButton() override {}

 private:
  runtime::Loop& loop_;
  RunEnd& end_;
  std::function<void()> backHandler_;
};

enum class WindowChoice { Auto, Forced, None };

void usage(const char* program, std::FILE* to = stderr) {
  std::fprintf(to,
               "usage: %s --version | --help\n"
               "       %s --app-dir DIR [--storage DIR] [--store FILE] [--user ID --password-file FILE]\n"
               "          [--until-module NAME] [--timeout-ms N] [--screenshot-dir DIR]\n"
               "          [--window | --headless]\n"
               "       %s --screenshot FILE [--frames N]\n",
               program, program, program);
}

std::optional<std::string> readPassword(const std::string& file) {
  std::optional<std::string> text;
  try {
    text = runtime::readRegularFile(file, 4096);
  } catch (const runtime::FileError& e) {
    std::fprintf(stderr, "%s\n", e.what());
  }
  if (!text) return std::nullopt;
  std::string password = text->substr(0, text->find('\n'));
  if (!password.empty() && password.back() == '\r') password.pop_back();
  return password;
}

bool isChainLine(std::string_view text) {
  return text.starts_with("[startup]") || text.starts_with("[loading]") || text.starts_with("[login]");
}

}  // namespace

int main(int argc, char** argv) {
  std::string appDir;
  std::string storageDir;
  std::string store;
  std::string user;
  std::string passwordFile;
  std::string untilModule;
  long timeoutMs = 0;
  std::string screenshotDir;
  std::string screenshot;
  long frames = 1;
  WindowChoice windowChoice = WindowChoice::Auto;
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      usage(argv[0], stdout);
      return 0;
    } else if (arg == "--version") {
      std::printf("%s %s\n", app::kProgramName, app::kVersion);
      return 0;
    } else if (arg == "--window" || arg == "--headless") {
      const WindowChoice choice = arg == "--window" ? WindowChoice::Forced : WindowChoice::None;
      if (windowChoice != WindowChoice::Auto && windowChoice != choice) {
        usage(argv[0]);
        return 2;
      }
      windowChoice = choice;
    } else if (arg == "--app-dir" && hasValue) {
      appDir = argv[++i];
    } else if (arg == "--storage" && hasValue) {
      storageDir = argv[++i];
    } else if (arg == "--store" && hasValue) {
      store = argv[++i];
    } else if (arg == "--user" && hasValue) {
      user = argv[++i];
    } else if (arg == "--password-file" && hasValue) {
      passwordFile = argv[++i];
    } else if (arg == "--until-module" && hasValue) {
      untilModule = argv[++i];
    } else if (arg == "--screenshot-dir" && hasValue) {
      screenshotDir = argv[++i];
    } else if (arg == "--timeout-ms" && hasValue) {
      timeoutMs = std::strtol(argv[++i], nullptr, 10);
    } else if (arg == "--screenshot" && hasValue) {
      screenshot = argv[++i];
    } else if (arg == "--frames" && hasValue) {
      char* endOfNumber = nullptr;
      frames = std::strtol(argv[++i], &endOfNumber, 10);
      if (endOfNumber == nullptr || *endOfNumber != '\0' || frames < 1 || frames > 100000) {
        usage(argv[0]);
        return 2;
      }
    } else {
      usage(argv[0]);
      return 2;
    }
  }
  if (!screenshot.empty()) {
    if (app::renderDemoScreenshot(screenshot, static_cast<int>(frames))) return 0;
    std::fprintf(stderr, "qxgame: cannot write %s\n", screenshot.c_str());
    return 1;
  }
  if (appDir.empty() || (user.empty() != passwordFile.empty())) {
    usage(argv[0]);
    return 2;
  }
  std::optional<std::string> password;
  if (!passwordFile.empty()) {
    password = readPassword(passwordFile);
    if (!password) {
      std::fprintf(stderr, "qxgame: cannot read the password file %s\n", passwordFile.c_str());
      return 2;
    }
  }
  if (storageDir.empty()) storageDir = (std::filesystem::path(appDir) / "storage").string();
  if (store.empty()) store = (std::filesystem::path(storageDir) / "localData.sqlite").string();

  RunEnd end;
  const auto finish = [&end](runtime::Loop& loop, int code, std::string reason) {
    if (end.set) return;
    end = {code, std::move(reason), true};
    loop.stop();
  };

  runtime::Loop loop;
  runtime::setLogSink([](runtime::LogLevel, std::string_view text) {
    if (isChainLine(text)) {
      line(std::string(text));
    } else {
      std::fwrite(text.data(), 1, text.size(), stderr);
      std::fputc('\n', stderr);
    }
  });
  int code = 0;
  try {
    std::filesystem::create_directories(storageDir);
    auto files = std::make_shared<runtime::Files>(runtime::FileSettings{appDir, storageDir});
    // What writes cut short by an earlier kill or crash left behind.
    if (const std::size_t stale = files->removeStaleTemporaries(); stale > 0) {
      runtime::trace(runtime::LogLevel::Info, "[qxgame]removed " + std::to_string(stale) + " stale temporary files");
    }
    QXAppFile::setFiles(files);
    runtime::assets::DirectoryFileSource assetFiles({storageDir, appDir});
    runtime::assets::AssetLoader assetLoader([&loop](std::function<void()> fn) { loop.post(std::move(fn)); },
                                             &assetFiles);
    runtime::assets::ClassSpace sharedSpace;
    QXAssetClassLoader::Services assetServices{&assetLoader, &sharedSpace};
    QXAssetClassLoader::install(&assetServices);

    // The loop outlives the context, whose objects hold its timers.
    QXContext context;
    QXContext::Scope current(context);
    QXSession::gameVersion() = "1.0";
    QXAppStatus::checkCacheVersion(app::kVersion);
    Main::Environment environment;
    environment.loop = &loop;
    environment.storeFile = store;
    environment.ui = std::make_shared<HeadlessUi>();
    const auto appStatus = std::make_shared<HeadlessAppStatus>(loop, end);
    environment.appStatus = appStatus;
    const std::shared_ptr<Main> main = Main::create(std::move(environment));
    // Interface pictures packed in the preloaded movies come from the shared space.
    BitmapDataFactory::setCommonLoaderContext(&sharedSpace);
    GameStartupHost host(main);
    std::unique_ptr<app::WindowHost> window;
    if (windowChoice == WindowChoice::Forced ||
        (windowChoice == WindowChoice::Auto && app::WindowHost::displayNamed())) {
      try {
        window = std::make_unique<app::WindowHost>(
            loop, main->view().shared_from_this(),
            app::WindowHost::Hooks{[&loop, &finish] { finish(loop, 0, "window closed"); },
                                   [appStatus] { appStatus->back(); }});
        main->onAddedToStage();
        // A window draws: the bitmap cache may draw frames ahead of showing them.
        if (BitmapClipManager* cache = BitmapClipManager::instance()) cache->setRasterising(true);
      } catch (const std::runtime_error& e) {
        if (windowChoice == WindowChoice::Forced) throw;
        std::fprintf(stderr, "qxgame: no window (%s), running headless\n", e.what());
      }
    }
    // The screen as the player sees it: read back from the window, or drawn headless.
    const auto shoot = [&main, &window, screenshotDir](const std::string& name) {
      const std::string path = (std::filesystem::path(screenshotDir) / name).string();
      bool written = false;
      if (window) {
        written = window->screenshot(path);
      } else {
        runtime::render::Canvas canvas(Main::APP_WIDTH, Main::APP_HEIGHT);
        canvas.clear(0xff000000);
        runtime::render::Renderer().draw(main->view(), canvas, runtime::display::Matrix(),
                                         runtime::render::Quality::High);
        written = canvas.writePng(path);
      }
      line(std::string(written ? "[qxgame]screenshot " : "[qxgame]screenshot failed ") + path);
    };
    if (!untilModule.empty() || !screenshotDir.empty()) {
      runtime::setLogSink([&loop, &finish, untilModule, screenshotDir, shoot](runtime::LogLevel,
                                                                             std::string_view text) {
        if (isChainLine(text)) {
          line(std::string(text));
          if (!screenshotDir.empty() && text == "[startup]tables complete") {
            loop.post([shoot] { shoot("loading.png"); });
          }
          if (!screenshotDir.empty() && text.starts_with("[startup]check password")) shoot("login.png");
          if (!untilModule.empty() && text == "[startup]module " + untilModule) {
            finish(loop, 0, "module " + untilModule);
          }
        } else {
          std::fwrite(text.data(), 1, text.size(), stderr);
          std::fputc('\n', stderr);
        }
      });
    }
    if (password) {
      QXLogin::AutoLogin fill{user, *password, [&loop, &finish](const std::string& why) {
                                finish(loop, 5, "login " + why);
                              }};
      QXLogin::setAutoLogin(fill);
    }
    auto tableSource = std::make_shared<AppFileTableSource>(loop);
    QXFormulaUtil::setServices({tableSource,
                                [](std::string_view key) -> std::shared_ptr<QXLocalMessage> {
                                  auto* registry = QXTemplateDataManager::instance();
                                  if (registry == nullptr || !registry->localMessageLoader) return nullptr;
                                  return registry->localMessageLoader->getValue(key);
                                },
                                {}});
    auto preloader = std::make_shared<QXApplicationPreLoader>(loop, host, *tableSource);
    main->view().addChild(preloader);
    preloader->onComplete = [&] { main->view().removeChild(*preloader); };
    preloader->initialize();
    // The framework reports the application initialised as a later event.
    loop.post([preloader] { preloader->onFrameworkInitComplete(); });
    if (timeoutMs > 0) loop.addTimer(timeoutMs, [&] { finish(loop, 4, "time-out"); });
    loop.run();
    window.reset();
    QXLogin::setAutoLogin(std::nullopt);
    QXAssetClassLoader::install(nullptr);
    code = end.set ? end.code : 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qxgame: %s\n", e.what());
    end = {1, e.what(), true};
    code = 1;
  }
  line("[qxgame]exit " + std::to_string(code) + " " + end.reason);
  runtime::setLogSink({});
  return code;
}

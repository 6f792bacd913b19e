// The program a player starts: the update phase in its own window, then the
// game program libqxgame.so, opened from this executable's own directory
// only, run in the same process with the same arguments.
//
//   qxlauncher --app-dir DIR [--storage DIR] [--device arm] [--screenshot-dir DIR]
//              [--answer-boxes yes|no] [--timeout-ms N] [--window | --headless] [GAME ARGUMENTS...]
//
// --device arm makes the run a device for the shared application status (the
// back key and quitting act) with the store SDK stand-in as its store
// (config/store.xml names the store's settings); off by default. Every other argument, and
// --app-dir, --storage, --screenshot-dir, --window and --headless, goes on to
// the game program. --answer-boxes answers each box of the update phase, once
// shown, by a click on its button through the stage, presses start when it
// is shown and logs in at the store's login dialog (a scripted run).
//
// Standard output, one line per event: "[store]..." (the store SDK
// stand-in's dialogs and the channel's answers, also while the game runs),
// "[update]..." (the phase's steps and
// boxes: "[update]box TITLE|TEXT", the bar "[update]bar K/N P%" each time it
// changes), "[launcher]..." (its own: "[launcher]start button shown"), and
// "[qxlauncher]screenshot PATH" for DIR/launcher-N.png taken at each box, at
// the start button and at each change of the bar (launcher-bar-N.png), and
// DIR/shot-N.png at the next frame after each SIGUSR1;
// then the game program's own lines.
// Exit codes: the game program's; 3 a box of the update phase quit; 4
// --timeout-ms passed in the update phase; 1 a start-up error; 2 bad arguments.
#include <dlfcn.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Version.h"
#include "app/qxgame/GameProgram.h"
#include "game/StageHost.h"
#include "launcher/QXAppFile.h"
#include "launcher/QXAppStatus.h"
#include "launcher/QXNativeHost.h"
#include "launcher/store/StoreChannelService.h"
#include "launcher/store/UserProxyVindel.h"
#include "launcher/store/VindelExtension.h"
#include "launcher/shell/BrowserLink.h"
#include "launcher/shell/PeltaVindel.h"
#include "launcher/update/LauncherSkins.h"
#include "launcher/update/MessageBox.h"
#include "launcher/update/ProgressBar.h"
#include "launcher/update/UpdatePack.h"
#include "runtime/Files.h"
#include "runtime/Http.h"
#include "runtime/Log.h"
#include "runtime/Loop.h"
#include "runtime/assets/ClassSpace.h"
#include "runtime/display/Stage.h"
#include "runtime/window/Window.h"
#include "runtime/storesdk/StageStoreSdkHost.h"
#include "runtime/storesdk/StoreSdkStandIn.h"

namespace {

constexpr const char* PROGRAM_FILE = "libqxgame.so";

volatile std::sig_atomic_t screenshotAsked = 0;
extern "C" void askScreenshot(int) { screenshotAsked = 1; }

void line(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void sink(runtime::LogLevel, std::string_view text) {
  if (text.rfind("[update]", 0) == 0 || text.rfind("[launcher]", 0) == 0 || text.rfind("[store]", 0) == 0) {
    line(std::string(text));
  } else {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
  }
}

// The directory of this executable: the installation directory.
std::filesystem::path installDir() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path();
}

struct Arguments {
  std::string appDir;
  std::string storageDir;
  std::string screenshotDir;
  std::string answerBoxes;
  bool device = false;
  bool headless = false;
  bool window = false;
  long timeoutMs = 0;
  std::vector<std::string> forwarded;  // to the game program
};

bool parse(int argc, char** argv, Arguments& args) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    const auto forwardWithValue = [&](std::string& into) {
      into = argv[++i];
      args.forwarded.emplace_back(arg);
      args.forwarded.emplace_back(into);
    };
    if (arg == "--app-dir" && hasValue) {
      forwardWithValue(args.appDir);
    } else if (arg == "--storage" && hasValue) {
      forwardWithValue(args.storageDir);
    } else if (arg == "--screenshot-dir" && hasValue) {
      forwardWithValue(args.screenshotDir);
    } else if (arg == "--device" && hasValue) {
      const std::string_view value = argv[++i];
      if (value != "arm" && value != "none") return false;
      args.device = value == "arm";
    } else if (arg == "--answer-boxes" && hasValue) {
      args.answerBoxes = argv[++i];
      if (args.answerBoxes != "yes" && args.answerBoxes != "no") return false;
    } else if (arg == "--timeout-ms" && hasValue) {
      args.timeoutMs = std::strtol(argv[++i], nullptr, 10);
      args.forwarded.emplace_back(arg);
      args.forwarded.emplace_back(argv[i]);
    } else {
      if (arg == "--headless") args.headless = true;
      if (arg == "--window") args.window = true;
      args.forwarded.emplace_back(arg);
    }
  }
  return !args.appDir.empty();
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  if (!parse(argc, argv, args)) {
    std::fprintf(stderr,
                 "usage: qxlauncher --app-dir DIR [--storage DIR] [--device arm] [--screenshot-dir DIR]\n"
                 "                  [--answer-boxes yes|no] [--timeout-ms N] [--window | --headless] [GAME ARGS...]\n");
    return 2;
  }
  if (args.storageDir.empty()) {
    args.storageDir = (std::filesystem::path(args.appDir) / "storage").string();
    args.forwarded.emplace_back("--storage");
    args.forwarded.emplace_back(args.storageDir);
  }
  runtime::setLogSink(sink);
  QXGameProgramEntry entry = nullptr;
  int code = 0;
  // The store lives as long as the process: it serves the game program too.
  std::shared_ptr<StoreChannelService> store;
  std::mt19937_64 engine{std::random_device{}()};
  // Opened with the launcher's window, kept over the game's.
  std::optional<runtime::window::WindowSystemHold> windowSystem;
  {
    runtime::Loop loop;
    std::filesystem::create_directories(args.storageDir);
    QXAppFile::setFiles(std::make_shared<runtime::Files>(runtime::FileSettings{args.appDir, args.storageDir}));
    bool quitByBox = false;
    const auto quit = [&loop, &quitByBox] {
      quitByBox = true;
      loop.stop();
    };
    if (args.device) QXAppStatus::setDevice({"ARM", quit});
    if (args.device) {
      // This device's store is our stand-in; it draws where the running program draws.
      runtime::extension::install(runtime::storesdk::StoreSdkStandIn::EXTENSION_ID, [&engine](const std::string&) {
        return std::make_shared<runtime::storesdk::StoreSdkStandIn>([] { return QXNativeHost::current(); },
                                                                    [&engine] { return engine(); });
      });
      store = std::make_shared<StoreChannelService>(std::make_shared<UserProxyVindel>(
          VindelExtension::getInstance(), VindelSettings::fromXml(QXAppFile::readFile(VindelSettings::FILE))));
    }

    std::string skinError;
    const std::shared_ptr<runtime::assets::ClassSpace> skins = loadLauncherSkins(skinError);
    if (!skins) {
      std::fprintf(stderr, "qxlauncher: the skins cannot be read: %s\n", skinError.c_str());
      return 1;
    }

    auto stage = runtime::display::Stage::make();
    StageHost host(loop, stage, StageHost::Hooks{quit, [] { QXAppStatus::onBackKey(); }});
    if (args.window || (!args.headless && StageHost::displayNamed())) {
      try {
        windowSystem.emplace();
        host.openWindow("qxlauncher");
      } catch (const std::runtime_error& e) {
        if (args.window) {
          std::fprintf(stderr, "qxlauncher: %s\n", e.what());
          return 1;
        }
      }
    }
    runtime::HttpClient http(loop);
    runtime::storesdk::StageStoreSdkHost storeHost(loop, stage, skins);
    const QXNativeHost::Scope storeHostScope(storeHost);
    UpdateScanner::Services updates;
    updates.loop = &loop;
    updates.http = &http;
    updates.skins = skins.get();
    // Off a device the boxes' buttons quit all the same: a box nothing
    // answers would hold the player forever.
    updates.quit = [quit] {
      if (QXAppStatus::available()) {
        QXAppStatus::exit();
      } else {
        quit();
      }
    };
    updates.openBrowser = [](const std::string& url, const std::string& listAddress) {
      if (!browser::mayOpen(url, listAddress) || !browser::open(url)) {
        runtime::trace(runtime::LogLevel::Warn, "[launcher]not opened in the browser: " + url);
      }
    };
    updates.random = [&engine] { return std::uniform_real_distribution<double>(0, 1)(engine); };
    updates.publicKey = pack::installedPackKey();

    const std::filesystem::path program = installDir() / PROGRAM_FILE;
    void* library = nullptr;
    APPBaseSDK::Services shell{stage, app::kVersion, [&](std::string& error) {
                                 library = dlopen(program.c_str(), RTLD_NOW | RTLD_LOCAL);
                                 if (library == nullptr) {
                                   const char* why = dlerror();
                                   error = program.string() + (why ? std::string(" (") + why + ")" : "");
                                   return false;
                                 }
                                 entry = reinterpret_cast<QXGameProgramEntry>(dlsym(library, QX_GAME_PROGRAM_SYMBOL));
                                 if (entry == nullptr) error = program.string() + " has no " + QX_GAME_PROGRAM_SYMBOL;
                                 return entry != nullptr;
                               }};
    auto launcher = std::make_shared<PeltaVindel>(std::move(shell), std::move(updates), store);
    launcher->gameLoaded = [&loop] { loop.stop(); };
    stage->addChild(launcher);

    // Screenshots: one at each box and at the start button, and on SIGUSR1.
    int launcherShots = 0;
    int askedShots = 0;
    const auto shoot = [&](const std::string& name) {
      if (args.screenshotDir.empty()) return;
      const std::string path = (std::filesystem::path(args.screenshotDir) / name).string();
      line(std::string(host.screenshot(path) ? "[qxlauncher]screenshot " : "[qxlauncher]screenshot failed ") + path);
    };
    if (!args.screenshotDir.empty()) {
      std::filesystem::create_directories(args.screenshotDir);
      std::signal(SIGUSR1, askScreenshot);
    }
    std::weak_ptr<MessageBox> lastBox;
    std::weak_ptr<runtime::display::Node> lastStoreDialog;
    bool startWasShown = false;
    // What waits for the player now, once: its screenshot and, when scripted, its answer.
    const auto waiting = [&](bool start) {
      if (start) line("[launcher]start button shown");
      shoot("launcher-" + std::to_string(++launcherShots) + ".png");
      if (args.answerBoxes.empty()) return;
      loop.post([&, start] {
        if (!host.clickShown(*launcher, start ? "btn_start" : "btn_" + args.answerBoxes)) {
          runtime::trace(runtime::LogLevel::Warn, "[launcher]nothing to answer");
        }
      });
    };
    std::string barShown;
    runtime::Subscription watch = loop.onFrame([&] {
      if (screenshotAsked != 0) {
        screenshotAsked = 0;
        shoot("shot-" + std::to_string(++askedShots) + ".png");
      }
      auto* scanner = dynamic_cast<UpdateScanner*>(launcher->updateManage().get());
      // The bar as the player sees it, each time it changes: pack counter and percentage.
      if (ProgressBar* bar = scanner != nullptr ? scanner->progressBar() : nullptr; bar && !bar->contentText().empty()) {
        const std::string shown = bar->contentText() + " " + bar->progressText();
        if (shown != barShown) {
          barShown = shown;
          shoot("launcher-bar-" + std::to_string(++launcherShots) + ".png");
        }
      }
      // The store's login dialog waits for the player as a box does; a scripted run logs in.
      if (const auto& dialog = storeHost.shownDialog(); dialog && lastStoreDialog.lock() != dialog) {
        lastStoreDialog = dialog;
        shoot("launcher-" + std::to_string(++launcherShots) + ".png");
        if (!args.answerBoxes.empty()) {
          loop.post([&host, dialog] {
            if (!host.clickShown(*dialog, "btn_store_login"))
              runtime::trace(runtime::LogLevel::Warn, "[launcher]nothing to answer");
          });
        }
      }
      std::shared_ptr<MessageBox> box = launcher->errorBox();
      if (!box && scanner != nullptr) box = scanner->openBox();
      if (box) {
        if (lastBox.lock() != box) {
          lastBox = box;
          waiting(false);
        }
        return;
      }
      const bool start = scanner != nullptr && scanner->progressBar() && scanner->progressBar()->startButtonShown();
      if (start && !startWasShown) waiting(true);
      startWasShown = start;
    });
    bool timedOut = false;
    if (args.timeoutMs > 0) loop.addTimer(args.timeoutMs, [&] { timedOut = true; loop.stop(); });
    launcher->startUp();
    loop.run();
    if (entry == nullptr) {
      code = timedOut ? 4 : quitByBox ? 3 : 1;
      line("[launcher]exit " + std::to_string(code) + (timedOut ? " timeout" : quitByBox ? " quit" : ""));
    }
    launcher->destoy();
    stage->removeChild(*launcher);
  }
  if (entry == nullptr) return code;
  // The game program's own run: its arguments as given, without the launcher's own.
  std::vector<std::string> gameArgs{"qxgame"};
  gameArgs.insert(gameArgs.end(), args.forwarded.begin(), args.forwarded.end());
  std::vector<char*> gameArgv;
  for (std::string& arg : gameArgs) gameArgv.push_back(arg.data());
  gameArgv.push_back(nullptr);
  line("[launcher]game program started");
  return entry(static_cast<int>(gameArgs.size()), gameArgv.data());
}

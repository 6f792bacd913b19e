// The game program run on its own, outside the launcher: it runs the whole
// start-up chain from an application directory against the game server that
// directory's "config/config.xml" names, in a window when a display exists
// (DISPLAY or WAYLAND_DISPLAY) and headless otherwise.
//
//   qxgame --app-dir DIR [--storage DIR] [--store FILE] [--user ID --password-file FILE]
//          [--until-module NAME] [--timeout-ms N] [--screenshot-dir DIR]
//          [--answer-alerts yes|no] [--window | --headless]
//          [--tollgate N] [--until-battle start|end|back] [--battle-speed N] [--story skip|play]
//          [--record-battle FILE [--battle-script FILE] | --replay-battle FILE]
//          [--battle-input FILE]
//          [--quick-battle N [--quick-battle-count DIGITS]] [--reward-button NAME]
//          [--team-fight begin|wait]
//   qxgame --screenshot FILE [--frames N]   (renders the demo stage headless)
//   qxgame --version
// --screenshot-dir writes DIR/loading.png once the tables are loaded,
// DIR/loading-N.png every eighth loading message, DIR/login.png when the
// login module sends its check, DIR/alert.png when an alert is on the stage,
// DIR/mainscene.png when the main scene opens, and DIR/shot-N.png at the
// next frame after each SIGUSR1 (a test's own moments); read back from the
// window when there is one.
// --tollgate asks for the fight of tollgate N as soon as the main scene is
// open, by the game's own fight request (a trials tollgate by the trials
// screen's last step, entering the battle module); --until-battle ends the run with 0
// when a battle's clock starts, when it ends, or (back) when the main scene
// opens again after a battle has ended; --battle-input plays the
// timed pointer steps of FILE from the battle's first tick (BattlePointerScript.h);
// --battle-speed runs N
// battle ticks per frame (a headless aid: the fight's course is the same).
// --record-battle runs the battle unpaced once its clock starts, queues the
// operations of --battle-script (a JSON list of {"tick", "type", "x", "y",
// "userWarriorId", ...}) at their ticks and writes the golden battle to FILE
// at its end ("[replay]recorded ..."). --replay-battle plays a golden battle
// again (its tollgate unless --tollgate names one, its seed, its operations)
// unpaced, and prints "[replay]match ..." or "[replay]diverged at tick T field
// F ..."; a divergence, or a recording that cannot be written, exits with 7.
// --story skip passes a tollgate's story screens as a player would, by a
// click on the dialog's "btn_skip" and the warrior prompt's "btn_close" once
// each is shown; play leaves them to the player. The default is skip when
// the run is headless (nobody could click) and play in a window.
// With --screenshot-dir, DIR/fightloading.png is taken when the battle's
// assets are in (the loading screen is up), DIR/dialog.png when the first
// story line shows, DIR/battle.png two seconds after the battle's clock starts, and DIR/reward.png
// once the reward screen's award view takes clicks.
// --quick-battle opens the quick-battle screen of tollgate N once the main
// scene is open (where the tollgate screen's button will); with
// --quick-battle-count the run types the digits and presses the button as a
// player would, takes DIR/quickbattle.png and DIR/quickreward.png, confirms
// the reward and ends with 0 ("quick battle rewarded").
// --team-fight takes the player into the online fight the server's match
// push names, where the team room screen will (TeamFightRoad.h): with begin
// the player is the leader who sends the room's begin request once the main
// scene is open; with wait a member who waits for the push. A recorded
// online fight replays with --team-fight begin against a room of one seat.
// --reward-button clicks that button of the reward screen's award view
// ("btn_confirm", "btn_again" ...) through the stage once the view takes
// clicks, as a player would.
// --window insists on a window (exit 1 when none opens); --headless opens
// none. By default a window that cannot open leaves the run headless.
// Both run the same interface on the same stage; headless has no window.
// In a window, Escape is the back key, and closing the window ends the run.
// An alert waits for its answer, in a window and headless alike; with
// --answer-alerts a scripted run answers each alert, once it is shown, by a
// click on its yes (or no) button through the stage.
// The persistent store lives beside storage ("<storage>-data/localData.sqlite"),
// not inside it: the cache-version check empties storage.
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
//   [ui]login servers 1, notice shown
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
//   [alert]<kind>|<title>|<text>   an alert is asked for
//   [ui]alert <kind>|<title>|<text>  the alert on the stage, read from its fields
//   [ui]login servers <n>, notice shown|hidden   the login panel is ready for input
//   [ui]warn <text>, [ui]message <text>   a scrolling message rises over the stage
//   [battle]<text>           the battle module's steps ("tollgate 1 type 1",
//                            "assets complete", "scene ready", "dialog shown <id>",
//                            "warrior prompt shown <id>", "clock started", "end won")
//   [startup]battle tick 1 | battle end won|lost | battle failed <why>
//   [reward]<text>           the reward screen ("asks for the award ...",
//                            "shown: ...", "ready", "route N", "closed")
//   [award]applied: ...      the award answer applied to the account
//   [exit]<route>            a battle exit key ran ("victory", "clean" ...)
//   [ui]fight loading shown|removed
//   [qxgame]screenshot <path>   a screenshot written (--screenshot-dir)
//   [qxgame]exit <code> <reason>   always the last line ("exit 0 window closed")
// Everything else (the program's own log) goes to standard error.
//
// Exit codes: 0 the module of --until-module opened, or the player quit (the
// back key's question answered yes); 3 ended by a system alert; 4
// --timeout-ms passed; 5 the login module rejected the password or had no
// answer (--user runs only); 6 a battle could not start (after the player's
// way back to the main scene);
// 1 a start-up error; 2 bad arguments.
// The password file holds the password on its first line; it is never logged.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/qxgame/BattlePointerScript.h"
#include "app/Version.h"
#include "app/qxgame/DemoStage.h"
#include "app/qxgame/GameProgram.h"
#include "app/qxgame/GoldenBattleRun.h"
#include "app/qxgame/TeamFightRoad.h"
#include "app/qxgame/StageHost.h"
#include "battle/module/BattleSession.h"
#include "battle/module/QXFightLoadingUi.h"
#include "battle/module/QXSendFightKeyInfo.h"
#include "battle/objects/BitmapClipManager.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXContext.h"
#include "core/QXCoreServices.h"
#include "core/QXSession.h"
#include "core/QXTraceGameUi.h"
#include "game/GameStartupHost.h"
#include "game/Main.h"
#include "data/QXFormulaUtil.h"
#include "data/QXTextLoader.h"
#include "launcher/AppFileTableSource.h"
#include "launcher/QXAppFile.h"
#include "launcher/QXAppStatus.h"
#include "launcher/QXAppStatusService.h"
#include "launcher/QXApplicationPreLoader.h"
#include "launcher/QXAssetClassLoader.h"
#include "launcher/QXLogin.h"
#include "runtime/Files.h"
#include "runtime/Log.h"
#include "runtime/Loop.h"
#include "runtime/Subscription.h"
#include "runtime/assets/AssetLoader.h"
#include "runtime/display/Stage.h"
#include "templates/QXTemplateDataManager.h"
#include "ui/QXAlert.h"
#include "ui/QXGameUi.h"
#include "ui/QXUiStartup.h"

namespace {

// Set by SIGUSR1; the next frame writes a screenshot.
volatile std::sig_atomic_t screenshotAsked = 0;
extern "C" void askScreenshot(int) { screenshotAsked = 1; }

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

enum class WindowChoice { Auto, Forced, None };

void usage(const char* program, std::FILE* to = stderr) {
  std::fprintf(to,
               "usage: %s --version | --help\n"
               "       %s --app-dir DIR [--storage DIR] [--store FILE] [--user ID --password-file FILE]\n"
               "          [--until-module NAME] [--timeout-ms N] [--screenshot-dir DIR]\n"
               "          [--answer-alerts yes|no] [--window | --headless]\n"
               "          [--tollgate N] [--until-battle start|end|back] [--battle-speed N] [--story skip|play]\n"
               "          [--record-battle FILE [--battle-script FILE] | --replay-battle FILE]\n"
               "          [--battle-input FILE]\n"
               "          [--quick-battle N [--quick-battle-count DIGITS]] [--reward-button NAME]\n"
               "          [--team-fight begin|wait]\n"
               "       %s --screenshot FILE [--frames N]\n",
               program, program, program);
}

// A file named on the command line, whole; nothing (and the reason on
// standard error) when it cannot be read.
std::optional<std::string> readInputFile(const std::string& path, std::size_t maxBytes = static_cast<std::size_t>(-1)) {
  try {
    if (auto text = runtime::readRegularFile(path, maxBytes)) return text;
    std::fprintf(stderr, "qxgame: %s: no such file\n", path.c_str());
  } catch (const runtime::FileError& e) {
    std::fprintf(stderr, "qxgame: %s\n", e.what());
  }
  return std::nullopt;
}

std::optional<std::string> readPassword(const std::string& file) {
  const std::optional<std::string> text = readInputFile(file, 4096);
  if (!text) return std::nullopt;
  std::string password = text->substr(0, text->find('\n'));
  if (!password.empty() && password.back() == '\r') password.pop_back();
  return password;
}

bool isChainLine(std::string_view text);

// Chain lines to standard output, the rest to standard error.
void plainSink(runtime::LogLevel, std::string_view text) {
  if (isChainLine(text)) {
    line(std::string(text));
  } else {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
  }
}

// Puts the plain sink back when the run's own sink (which sees its locals) ends.
struct PlainSinkAtExit {
  ~PlainSinkAtExit() { runtime::setLogSink(plainSink); }
};

bool isTrialsTollgate(std::int32_t id) {
  const QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  const auto row = registry && registry->tollgateLoader ? registry->tollgateLoader->getValue(id) : nullptr;
  return row && BattleSession::typeOf(*row) == BattleSession::FIGHT_TYPE_TRIALS_FIGHT;
}

// "[battle]end won at tick 17915" -> 17915.
int battleEndTick(std::string_view text) {
  const std::size_t at = text.rfind(' ');
  return at == std::string_view::npos ? 0 : std::atoi(std::string(text.substr(at + 1)).c_str());
}

// The recording or replay the options ask for; null (after saying why) when a file cannot be read.
std::unique_ptr<app::GoldenBattleRun> goldenBattleRun(const std::string& record, const std::string& script,
                                                      const std::string& replay, const std::string& appDir) {
  std::string why;
  if (!replay.empty()) {
    const auto text = readInputFile(replay);
    const auto golden = text ? GoldenBattle::read(*text, &why) : std::nullopt;
    if (!golden) {
      if (text) std::fprintf(stderr, "qxgame: %s: %s\n", replay.c_str(), why.c_str());
      return nullptr;
    }
    return app::GoldenBattleRun::replaying(*golden, appDir);
  }
  std::vector<BattleScript::ScriptedOperation> operations;
  if (!script.empty()) {
    const auto text = readInputFile(script);
    auto parsed = text ? BattleScript::read(*text, &why) : std::nullopt;
    if (!parsed) {
      if (text) std::fprintf(stderr, "qxgame: %s: %s\n", script.c_str(), why.c_str());
      return nullptr;
    }
    operations = std::move(*parsed);
  }
  return app::GoldenBattleRun::recording(record, std::move(operations), appDir);
}

bool isChainLine(std::string_view text) {
  return text.starts_with("[startup]") || text.starts_with("[loading]") || text.starts_with("[login]") ||
         text.starts_with("[alert]") || text.starts_with("[ui]") || text.starts_with("[battle]") ||
         text.starts_with("[reward]") || text.starts_with("[award]") || text.starts_with("[exit]");
}

}  // namespace

int runGameProgram(int argc, char** argv) {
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
  std::string answerAlerts;
  long tollgate = 0;
  std::string untilBattle;
  std::string rewardButton;
  std::string story;
  long battleSpeed = 1;
  std::string recordBattle;
  std::string battleScript;
  std::string replayBattle;
  std::vector<app::BattlePointerStep> battleInput;
  long quickBattle = 0;
  std::string quickBattleCount;
  std::string teamFight;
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
    } else if (arg == "--answer-alerts" && hasValue) {
      answerAlerts = argv[++i];
      if (answerAlerts != "yes" && answerAlerts != "no") {
        usage(argv[0]);
        return 2;
      }
    } else if (arg == "--tollgate" && hasValue) {
      tollgate = std::strtol(argv[++i], nullptr, 10);
      if (tollgate <= 0) {
        usage(argv[0]);
        return 2;
      }
    } else if (arg == "--quick-battle" && hasValue) {
      quickBattle = std::strtol(argv[++i], nullptr, 10);
      if (quickBattle <= 0) {
        usage(argv[0]);
        return 2;
      }
    } else if (arg == "--quick-battle-count" && hasValue) {
      quickBattleCount = argv[++i];
    } else if (arg == "--until-battle" && hasValue) {
      untilBattle = argv[++i];
      if (untilBattle != "start" && untilBattle != "end" && untilBattle != "back") {
        usage(argv[0]);
        return 2;
      }
    } else if (arg == "--team-fight" && hasValue) {
      teamFight = argv[++i];
      if (teamFight != "begin" && teamFight != "wait") {
        usage(argv[0]);
        return 2;
      }
    } else if (arg == "--reward-button" && hasValue) {
      rewardButton = argv[++i];
    } else if (arg == "--story" && hasValue) {
      story = argv[++i];
      if (story != "skip" && story != "play") {
        usage(argv[0]);
        return 2;
      }
    } else if (arg == "--battle-speed" && hasValue) {
      battleSpeed = std::strtol(argv[++i], nullptr, 10);
      if (battleSpeed < 1 || battleSpeed > 100) {
        usage(argv[0]);
        return 2;
      }
    } else if (arg == "--record-battle" && hasValue) {
      recordBattle = argv[++i];
    } else if (arg == "--battle-script" && hasValue) {
      battleScript = argv[++i];
    } else if (arg == "--replay-battle" && hasValue) {
      replayBattle = argv[++i];
    } else if (arg == "--battle-input" && hasValue) {
      const auto text = readInputFile(argv[++i]);
      if (!text) return 2;
      const app::BattlePointerScript script = app::readBattlePointerScript(*text);
      if (!script.error.empty()) {
        std::fprintf(stderr, "qxgame: bad battle input %s %s\n", argv[i], script.error.c_str());
        return 2;
      }
      battleInput = script.steps;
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
  if (appDir.empty() || (user.empty() != passwordFile.empty()) || (!recordBattle.empty() && !replayBattle.empty()) ||
      (!battleScript.empty() && recordBattle.empty())) {
    usage(argv[0]);
    return 2;
  }
  std::unique_ptr<app::GoldenBattleRun> goldenRun;
  if (!recordBattle.empty() || !replayBattle.empty()) {
    goldenRun = goldenBattleRun(recordBattle, battleScript, replayBattle, appDir);
    if (!goldenRun) return 2;
    if (goldenRun->online() && teamFight.empty()) {
      std::fprintf(stderr, "qxgame: a recorded online fight replays with --team-fight begin\n");
      return 2;
    }
    // An online fight's tollgate comes with the match push.
    if (tollgate == 0 && teamFight.empty()) tollgate = goldenRun->tollgate();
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
  // Beside storage, which a new cache version empties: the player's settings stay.
  if (store.empty()) store = (std::filesystem::path(storageDir + "-data") / "localData.sqlite").string();

  RunEnd end;
  const auto finish = [&end](runtime::Loop& loop, int code, std::string reason) {
    if (end.set) return;
    end = {code, std::move(reason), true};
    loop.stop();
  };

  runtime::Loop loop;
  runtime::setLogSink(plainSink);
  int code = 0;
  try {
    std::filesystem::create_directories(storageDir);
    std::filesystem::create_directories(std::filesystem::path(store).parent_path());
    auto files = std::make_shared<runtime::Files>(runtime::FileSettings{appDir, storageDir});
    // What writes cut short by an earlier kill or crash left behind.
    if (const std::size_t stale = files->removeStaleTemporaries(); stale > 0) {
      runtime::trace(runtime::LogLevel::Info, "[qxgame]removed " + std::to_string(stale) + " stale temporary files");
    }
    QXAppFile::setFiles(files);
    runtime::assets::DirectoryFileSource assetFiles({storageDir, appDir});
    runtime::assets::AssetLoader assetLoader([&loop](std::function<void()> fn) { loop.post(std::move(fn)); },
                                             &assetFiles);
    QXAssetClassLoader::Services assetServices{&assetLoader};
    QXAssetClassLoader::install(&assetServices);

    // The loop outlives the context, whose objects hold its timers.
    QXContext context;
    QXContext::Scope current(context);
    if (goldenRun) goldenRun->install();
    QXSession::gameVersion() = "1.0";
    QXAppStatus::checkCacheVersion(app::kVersion);
    // The run is the device: its back key and its exit act. Quitting after a
    // system alert is the end of a failed run; otherwise the player chose it.
    std::string lastAlertKind;
    QXAppStatus::setDevice({"ARM", [&] {
                              if (lastAlertKind == QXAlert::SYSTEM_ALERT) {
                                finish(loop, 3, "system alert");
                              } else {
                                finish(loop, 0, "quit");
                              }
                            }});
    auto stage = runtime::display::Stage::make();
    QXUiStartup::install(context, stage, &loop);
    app::StageHost host(loop, stage,
                        app::StageHost::Hooks{[&loop, &finish] { finish(loop, 0, "window closed"); },
                                              [] { QXAppStatus::onBackKey(); }});
    if (windowChoice == WindowChoice::Forced ||
        (windowChoice == WindowChoice::Auto && app::StageHost::displayNamed())) {
      try {
        host.openWindow();
      } catch (const std::runtime_error& e) {
        if (windowChoice == WindowChoice::Forced) throw;
        std::fprintf(stderr, "qxgame: no window (%s), running headless\n", e.what());
      }
    }
    Main::Environment environment;
    environment.loop = &loop;
    environment.storeFile = store;
    // What belongs to later subsystems (tool tips, the battle's loading) is traced.
    environment.ui =
        std::make_shared<QXGameUi>(std::make_shared<QXFightLoadingUi>(std::make_shared<QXTraceGameUi>(), loop));
    environment.appStatus = std::make_shared<QXAppStatusService>();
    const std::shared_ptr<Main> main = Main::create(std::move(environment));
    // A window draws: the bitmap cache may draw frames ahead of showing them.
    if (BitmapClipManager* cache = BitmapClipManager::instance(); cache != nullptr && host.hasWindow()) {
      cache->setRasterising(true);
    }
    GameStartupHost startupHost(main);
    std::optional<app::TeamFightRoad> teamFightRoad;
    if (!teamFight.empty()) teamFightRoad.emplace(teamFight == "begin", [&main] { main->toBattleModule(); });
    stage->application().addChild(main->view().shared_from_this());
    main->onAddedToStage();
    const auto shoot = [&host, screenshotDir](const std::string& name) {
      const std::string path = (std::filesystem::path(screenshotDir) / name).string();
      const bool written = host.screenshot(path);
      line(std::string(written ? "[qxgame]screenshot " : "[qxgame]screenshot failed ") + path);
    };
    // A shown alert answered by a script: through its button, as a player would.
    const auto answer = [&loop, &host, answerAlerts] {
      if (answerAlerts.empty()) return;
      loop.post([&host, answerAlerts] {
        if (!host.clickPopUpChild(answerAlerts == "yes" ? "btn_yes" : "btn_no") && answerAlerts == "no") {
          host.clickPopUpChild("btn_yes");  // an alert that has only its one button
        }
      });
    };
    int shots = 0;
    int askedShots = 0;
    bool battleFailed = false;
    bool battleEnded = false;
    bool dialogShot = false;
    const bool skipStory = story == "skip" || (story.empty() && !host.hasWindow());
    runtime::Subscription askedShot;
    if (!screenshotDir.empty()) {
      std::signal(SIGUSR1, askScreenshot);
      askedShot = loop.onFrame([&] {
        if (screenshotAsked == 0) return;
        screenshotAsked = 0;
        shoot("shot-" + std::to_string(++askedShots) + ".png");
      });
    }
    const PlainSinkAtExit restoreSink;
    runtime::setLogSink([&, untilModule, screenshotDir, tollgate, untilBattle, battleSpeed, quickBattle,
                         quickBattleCount, rewardButton](runtime::LogLevel, std::string_view text) {
      if (!isChainLine(text)) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
        return;
      }
      line(std::string(text));
      if (text.starts_with("[alert]")) {
        const std::string_view rest = text.substr(7);
        lastAlertKind = std::string(rest.substr(0, rest.find('|')));
      }
      if (text.starts_with("[ui]alert ")) answer();
      if (!screenshotDir.empty()) {
        if (text == "[startup]tables complete") loop.post([shoot] { shoot("loading.png"); });
        if (text.starts_with("[loading]") && ++shots % 8 == 0) {
          loop.post([shoot, n = shots / 8] { shoot("loading-" + std::to_string(n) + ".png"); });
        }
        if (text.starts_with("[startup]check password")) shoot("login.png");
        if (text.starts_with("[ui]alert ")) shoot("alert.png");
        if (text == "[startup]module mainscene") loop.post([shoot] { shoot("mainscene.png"); });
      }
      if (tollgate > 0 && text == "[startup]module mainscene") {
        // The player's own road into the battle: the fight request of the tollgate.
        loop.post([&main, tollgate] {
          const auto id = static_cast<std::int32_t>(tollgate);
          if (isTrialsTollgate(id)) {
            // Trials enter from their own screen, which this client does not have yet: its last step.
            BattleSession::currentTollgate() = id;
            main->toBattleModule();
            return;
          }
          QXSendFightKeyInfo request;
          request.tollgateId = id;
          main->sendFightKey(request);
        });
      }
      if (teamFightRoad && text == "[startup]module mainscene") loop.post([&teamFightRoad] { teamFightRoad->onMainScene(); });
      if (quickBattle > 0 && text == "[startup]module mainscene") {
        // In place of the tollgate screen's button: the screen opens as that screen opens it.
        loop.post([quickBattle] {
          QXCoreServices::ui().openComponent("componentQuickBattle", "QXQuickBattleComponent",
                                             runtime::amf::Value::array({runtime::amf::Value(static_cast<std::int32_t>(quickBattle))}),
                                             true, "parent");
        });
      }
      if (!quickBattleCount.empty() && text.starts_with("[ui]quick battle shown")) {
        loop.post([&host, shoot, screenshotDir, quickBattleCount] {
          host.type(quickBattleCount);
          if (!screenshotDir.empty()) shoot("quickbattle.png");
          host.clickScreenChild("btn_quick_battle");
        });
      }
      if (!quickBattleCount.empty() && text.starts_with("[ui]quick reward shown")) {
        loop.post([&loop, &finish, &host, shoot, screenshotDir] {
          if (!screenshotDir.empty()) shoot("quickreward.png");
          if (host.clickScreenChild("btn_confirm")) finish(loop, 0, "quick battle rewarded");
        });
      }
      if (text == "[battle]assets complete" && !screenshotDir.empty()) shoot("fightloading.png");
      if (goldenRun && text == "[startup]battle tick 1") goldenRun->onBattleStarted(loop);
      if (goldenRun && (text.starts_with("[battle]end won ") || text.starts_with("[battle]end lost "))) {
        const auto verdict = goldenRun->onBattleEnded(text.starts_with("[battle]end won"), battleEndTick(text));
        line(verdict.line);
        if (!verdict.good) finish(loop, 7, "replay");
      }
      if (text.starts_with("[battle]dialog shown ")) {
        if (!screenshotDir.empty() && !dialogShot) {
          dialogShot = true;
          shoot("dialog.png");
        }
        if (skipStory) loop.post([&host] { host.clickScreenChild("btn_skip"); });
      }
      if (text.starts_with("[battle]warrior prompt shown ") && skipStory) {
        loop.post([&host] { host.clickScreenChild("btn_close"); });
      }
      if (text == "[startup]battle tick 1") {
        if (battleSpeed > 1) QXProxyTimerManager::defaultInstance().setTickAddTimes(static_cast<double>(battleSpeed));
        if (!battleInput.empty()) app::runBattlePointerScript(loop, stage, battleInput);
        if (!screenshotDir.empty()) loop.addTimer(2000, [shoot] { shoot("battle.png"); });
        if (untilBattle == "start") {
          loop.addTimer(screenshotDir.empty() ? 0 : 2100, [&loop, &finish] { finish(loop, 0, "battle started"); });
        }
      }
      if (untilBattle == "end" && text.starts_with("[startup]battle end ")) {
        finish(loop, 0, std::string(text.substr(9)));
      }
      if (text.starts_with("[startup]battle end ")) battleEnded = true;
      if (untilBattle == "back" && battleEnded && text == "[startup]module mainscene") {
        loop.post([&loop, &finish] { loop.post([&loop, &finish] { finish(loop, 0, "back from the battle"); }); });
      }
      if (text == "[reward]ready") {
        // Drawn first, then clicked: the picture shows the view as it came.
        if (!screenshotDir.empty()) loop.post([shoot] { shoot("reward.png"); });
        if (!rewardButton.empty()) {
          loop.post([&loop, &host, rewardButton] {
            loop.post([&host, rewardButton] {
              if (!host.clickScreenChild(rewardButton)) line("[qxgame]no " + rewardButton + " to click");
            });
          });
        }
      }
      // A battle that could not start ends the run once the player is back in the main scene.
      if (text.starts_with("[startup]battle failed")) battleFailed = true;
      if (battleFailed && text == "[startup]module mainscene") finish(loop, 6, "battle failed");
      if (!untilModule.empty() && text == "[startup]module " + untilModule) {
        if (screenshotDir.empty()) {
          finish(loop, 0, "module " + untilModule);
        } else {
          // After the main scene's screenshot, which is taken one event later.
          loop.post([&loop, &finish, untilModule] {
            loop.post([&loop, &finish, untilModule] { finish(loop, 0, "module " + untilModule); });
          });
        }
      }
    });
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
    auto preloader = std::make_shared<QXApplicationPreLoader>(loop, startupHost, *tableSource);
    main->view().addChild(preloader);
    preloader->onComplete = [&] { main->view().removeChild(*preloader); };
    preloader->initialize();
    // The framework reports the application initialised as a later event.
    loop.post([preloader] { preloader->onFrameworkInitComplete(); });
    if (timeoutMs > 0) loop.addTimer(timeoutMs, [&] { finish(loop, 4, "time-out"); });
    loop.run();
    if (goldenRun) goldenRun->close();
    // As its own event, so that what the module hands to the loop goes while the context lives.
    loop.dispatch("close module", [&main] { main->closeModule(); });
    QXLogin::setAutoLogin(std::nullopt);
    QXAppStatus::reset();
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

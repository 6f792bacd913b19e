// The game program run on its own, outside the launcher: it runs the whole
// start-up chain from an application directory against the game server that
// directory's "config/config.xml" names, in a window when a display exists
// (DISPLAY or WAYLAND_DISPLAY) and headless otherwise.
//
//   qxgame --app-dir DIR [--storage DIR] [--store FILE] [--user ID --password-file FILE]
//          [--until-module NAME] [--timeout-ms N] [--screenshot-dir DIR]
//          [--answer-alerts yes|no] [--window | --headless]
//          [--tollgate N] [--until-battle start|end|back] [--battle-speed N] [--story skip|play]
//          [--record-battle FILE [--battle-script FILE] [--battle-seed HEX] | --replay-battle FILE]
//          [--battle-input FILE]
//          [--quick-battle N [--quick-battle-count DIGITS]] [--reward-button NAME]
//          [--stage-script FILE]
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
// at its end ("[replay]recorded ..."); --battle-seed fixes an offline
// battle's seed (its 16 hex digits, as a recording writes it), so that a case
// recorded again keeps its course. --replay-battle plays a golden battle
// again (its tollgate unless --tollgate names one, its seed, its operations)
// unpaced, and prints "[replay]match ..." or "[replay]diverged at tick T field
// F ..."; a divergence, or a recording that cannot be written, exits with 7.
// --battle-frame-ms caps the wall time one frame of such an unpaced battle
// runs ticks for (30 by default); since the course must not depend on how
// many ticks a frame runs, a replay with a huge cap (the whole battle in one
// frame) still matches.
// An arena challenge's replay opened during a --record-battle run is recorded
// instead, unpaced, once it has played to its reward (a golden battle of kind
// "pk": the challenge reply and the replay's events); --replay-battle of such
// a file opens that reply once the main scene is open, plays it unpaced and
// prints "[replay]match pk ..." or "[replay]diverged at event N ...".
// --story skip passes a tollgate's story screens as a player would, by a
// click on the dialog's "btn_skip" and the warrior prompt's "btn_close" once
// each is shown; play leaves them to the player. The default is skip when
// the run is headless (nobody could click) and play in a window.
// With --screenshot-dir, DIR/fightloading.png is taken when the battle's
// assets are in (the loading screen is up), DIR/dialog.png when the first
// story line shows, DIR/battle.png two seconds after the battle's clock starts, and DIR/reward.png
// once the reward screen's award view takes clicks.
// --quick-battle opens the quick-battle screen of tollgate N once the main
// scene is first open (where the tollgate screen's button will); with
// --quick-battle-count the run types the digits and presses the button as a
// player would, takes DIR/quickbattle.png and DIR/quickreward.png, confirms
// the reward and ends with 0 ("quick battle rewarded").
// A recorded online fight replays with a --stage-script that takes the
// player into a team room of one seat and begins it (the server's match push
// names the fight).
// --stage-script plays a player's input into the stage, step by step (await
// a log line, click a name or a point, type, shoot: game/StageScript.h) and
// ends the run with 0 after its last step.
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
// Standard output and the exit codes are the run's (game/StandaloneRun.h);
// bad arguments exit with 2.
// The password file holds the password on its first line; it is never logged.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Version.h"
#include "app/qxgame/BattlePointerScript.h"
#include "app/qxgame/DemoStage.h"
#include "app/qxgame/GameProgram.h"
#include "battle/replay/BattleScript.h"
#include "battle/replay/GoldenBattle.h"
#include "features/adventure/GoldenPk.h"
#include "game/GoldenBattleRun.h"
#include "game/GoldenPkRun.h"
#include "game/StageScript.h"
#include "game/StandaloneRun.h"
#include "runtime/Files.h"

namespace {

using WindowChoice = StandaloneRun::WindowChoice;

void usage(const char* program, std::FILE* to = stderr) {
  std::fprintf(to,
               "usage: %s --version | --help\n"
               "       %s --app-dir DIR [--storage DIR] [--store FILE] [--user ID --password-file FILE]\n"
               "          [--until-module NAME] [--timeout-ms N] [--screenshot-dir DIR]\n"
               "          [--answer-alerts yes|no] [--window | --headless]\n"
               "          [--tollgate N] [--until-battle start|end|back] [--battle-speed N] [--story skip|play]\n"
               "          [--record-battle FILE [--battle-script FILE] [--battle-seed HEX] | --replay-battle FILE]\n"
               "          [--battle-frame-ms N]\n"
               "          [--battle-input FILE]\n"
               "          [--quick-battle N [--quick-battle-count DIGITS]] [--reward-button NAME]\n"
               "          [--stage-script FILE]\n"
               "       %s --screenshot FILE [--frames N]\n",
               program, program, program);
}

// A whole decimal number from `low` to `high`.
bool countIn(const char* text, long low, long high, long& out) {
  char* endOfNumber = nullptr;
  const long value = std::strtol(text, &endOfNumber, 10);
  if (endOfNumber == text || *endOfNumber != '\0' || value < low || value > high) return false;
  out = value;
  return true;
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

// The recording or replay the options ask for; null (after saying why) when a file cannot be read.
// `replayText` is the replay file's text, as read.
std::unique_ptr<GoldenBattleRun> goldenBattleRun(const std::string& record, const std::string& script,
                                                 std::optional<std::uint64_t> seedBits, const std::string& replay,
                                                 const std::string& replayText, const std::string& appDir) {
  std::string why;
  if (!replay.empty()) {
    const auto golden = GoldenBattle::read(replayText, &why);
    if (!golden) {
      std::fprintf(stderr, "qxgame: %s: %s\n", replay.c_str(), why.c_str());
      return nullptr;
    }
    return GoldenBattleRun::replaying(*golden, appDir);
  }
  std::vector<BattleScript::ScriptedOperation> operations;
  if (!script.empty()) {
    const auto text = readInputFile(script, BattleScript::MAX_FILE_BYTES);
    auto parsed = text ? BattleScript::read(*text, &why) : std::nullopt;
    if (!parsed) {
      if (text) std::fprintf(stderr, "qxgame: %s: %s\n", script.c_str(), why.c_str());
      return nullptr;
    }
    operations = std::move(*parsed);
  }
  return GoldenBattleRun::recording(record, std::move(operations), seedBits, appDir);
}

// The replay of an arena replay's recording; null (after saying why) when the file is none.
std::unique_ptr<GoldenPkRun> goldenPkRun(const std::string& file, const std::string& text) {
  std::string why;
  auto golden = GoldenPk::read(text, &why);
  if (!golden) {
    std::fprintf(stderr, "qxgame: %s: %s\n", file.c_str(), why.c_str());
    return nullptr;
  }
  return GoldenPkRun::replaying(std::move(*golden));
}

}  // namespace

int runGameProgram(int argc, char** argv) {
  StandaloneRun::Options options;
  std::string passwordFile;
  std::string screenshot;
  long frames = 1;
  std::string recordBattle;
  std::string battleScript;
  std::optional<std::uint64_t> battleSeed;
  std::string replayBattle;
  long battleFrameMs = 0;
  std::vector<app::BattlePointerStep> battleInput;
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
      if (options.windowChoice != WindowChoice::Auto && options.windowChoice != choice) {
        usage(argv[0]);
        return 2;
      }
      options.windowChoice = choice;
    } else if (arg == "--app-dir" && hasValue) {
      options.appDir = argv[++i];
    } else if (arg == "--storage" && hasValue) {
      options.storageDir = argv[++i];
    } else if (arg == "--store" && hasValue) {
      options.store = argv[++i];
    } else if (arg == "--user" && hasValue) {
      options.user = argv[++i];
    } else if (arg == "--password-file" && hasValue) {
      passwordFile = argv[++i];
    } else if (arg == "--until-module" && hasValue) {
      options.untilModule = argv[++i];
    } else if (arg == "--answer-alerts" && hasValue) {
      options.answerAlerts = argv[++i];
      if (options.answerAlerts != "yes" && options.answerAlerts != "no") {
        usage(argv[0]);
        return 2;
      }
    } else if (arg == "--tollgate" && hasValue) {
      options.tollgate = std::strtol(argv[++i], nullptr, 10);
      if (options.tollgate <= 0) {
        usage(argv[0]);
        return 2;
      }
    } else if (arg == "--quick-battle" && hasValue) {
      options.quickBattle = std::strtol(argv[++i], nullptr, 10);
      if (options.quickBattle <= 0) {
        usage(argv[0]);
        return 2;
      }
    } else if (arg == "--quick-battle-count" && hasValue) {
      options.quickBattleCount = argv[++i];
    } else if (arg == "--until-battle" && hasValue) {
      options.untilBattle = argv[++i];
      if (options.untilBattle != "start" && options.untilBattle != "end" && options.untilBattle != "back") {
        usage(argv[0]);
        return 2;
      }
    } else if (arg == "--reward-button" && hasValue) {
      options.rewardButton = argv[++i];
    } else if (arg == "--story" && hasValue) {
      options.story = argv[++i];
      if (options.story != "skip" && options.story != "play") {
        usage(argv[0]);
        return 2;
      }
    } else if (arg == "--battle-speed" && hasValue) {
      options.battleSpeed = std::strtol(argv[++i], nullptr, 10);
      if (options.battleSpeed < 1 || options.battleSpeed > 100) {
        usage(argv[0]);
        return 2;
      }
    } else if (arg == "--record-battle" && hasValue) {
      recordBattle = argv[++i];
    } else if (arg == "--battle-script" && hasValue) {
      battleScript = argv[++i];
    } else if (arg == "--battle-seed" && hasValue) {
      battleSeed = digestValue(argv[++i]);
      if (!battleSeed) {
        usage(argv[0]);
        return 2;
      }
    } else if (arg == "--replay-battle" && hasValue) {
      replayBattle = argv[++i];
    } else if (arg == "--battle-frame-ms" && hasValue) {
      if (!countIn(argv[++i], 1, 3600000, battleFrameMs)) {
        usage(argv[0]);
        return 2;
      }
    } else if (arg == "--stage-script" && hasValue) {
      const auto text = readInputFile(argv[++i]);
      std::string why;
      if (text) options.stageSteps = StageScript::read(*text, &why);
      if (!text || !why.empty()) {
        if (text) std::fprintf(stderr, "qxgame: bad stage script %s %s\n", argv[i], why.c_str());
        return 2;
      }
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
      options.screenshotDir = argv[++i];
    } else if (arg == "--timeout-ms" && hasValue) {
      options.timeoutMs = std::strtol(argv[++i], nullptr, 10);
    } else if (arg == "--screenshot" && hasValue) {
      screenshot = argv[++i];
    } else if (arg == "--frames" && hasValue) {
      if (!countIn(argv[++i], 1, 100000, frames)) {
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
  if (options.appDir.empty() || (options.user.empty() != passwordFile.empty()) ||
      (!recordBattle.empty() && !replayBattle.empty()) || (!battleScript.empty() && recordBattle.empty())) {
    usage(argv[0]);
    return 2;
  }
  std::string replayText;
  if (!replayBattle.empty()) {
    auto text = readInputFile(replayBattle, GoldenBattle::MAX_FILE_BYTES);
    if (!text) return 2;
    replayText = std::move(*text);
  }
  if (!replayBattle.empty() && GoldenPk::isPk(replayText)) {
    options.goldenPk = goldenPkRun(replayBattle, replayText);
    if (!options.goldenPk) return 2;
  } else if (!recordBattle.empty() || !replayBattle.empty()) {
    if (!recordBattle.empty()) options.goldenPk = GoldenPkRun::recording(recordBattle);
    options.goldenRun = goldenBattleRun(recordBattle, battleScript, battleSeed, replayBattle, replayText, options.appDir);
    if (!options.goldenRun) return 2;
    if (battleFrameMs > 0) options.goldenRun->setFrameBudgetMs(static_cast<int>(battleFrameMs));
    if (options.goldenRun->online() && options.stageSteps.empty()) {
      std::fprintf(stderr, "qxgame: a recorded online fight replays with a --stage-script into its team room\n");
      return 2;
    }
    // An online fight's tollgate comes with the match push.
    if (options.tollgate == 0 && !options.goldenRun->online()) options.tollgate = options.goldenRun->tollgate();
  }
  if (!passwordFile.empty()) {
    options.password = readPassword(passwordFile);
    if (!options.password) {
      std::fprintf(stderr, "qxgame: cannot read the password file %s\n", passwordFile.c_str());
      return 2;
    }
  }
  if (options.storageDir.empty()) options.storageDir = (std::filesystem::path(options.appDir) / "storage").string();
  // Beside storage, which a new cache version empties: the player's settings stay.
  if (options.store.empty()) {
    options.store = (std::filesystem::path(options.storageDir + "-data") / "localData.sqlite").string();
  }
  options.version = app::kVersion;
  if (!battleInput.empty()) {
    options.onBattleClockStarted = [battleInput](runtime::Loop& loop,
                                                 const std::shared_ptr<runtime::display::Stage>& stage) {
      app::runBattlePointerScript(loop, stage, battleInput);
    };
  }
  return StandaloneRun::run(std::move(options));
}

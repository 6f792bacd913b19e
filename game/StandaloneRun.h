#pragma once
// The game program run on its own, outside the launcher (qxgame): the whole
// start-up chain from an application directory against the game server that
// directory's "config/config.xml" names, on one stage, in a window or
// headless, and the scripted roads a run may take once the main scene is
// open (a tollgate's fight, the quick battle, a team fight, a recorded or
// replayed battle), as a player would take them. The options are qxgame's
// own (app/qxgame/main.cpp documents them); a run reads no file named on the
// command line itself, the entry point hands it what it read.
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
//   [pay]<text>              the store payment ("app_pay 50 for offer 2", "paid order ID, offer 2")
//   [store]dialog <skin> <title>   the store's dialog shown (inside the launcher on a device)
//   [ui]fight loading shown|removed
//   [qxgame]screenshot <path>   a screenshot written (--screenshot-dir)
//   [qxgame]exit <code> <reason>   always the last line ("exit 0 window closed")
// Everything else (the program's own log) goes to standard error.
//
// Exit codes (what run() returns): 0 the module of --until-module opened, or the player quit (the
// back key's question answered yes); 3 ended by a system alert; 4
// --timeout-ms passed; 5 the login module rejected the password or had no
// answer (--user runs only); 6 a battle could not start (after the player's
// way back to the main scene);
// 1 a start-up error; 7 a replay diverged or a recording could not be written.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/GoldenBattleRun.h"
#include "game/GoldenPkRun.h"
#include "game/StageScript.h"

namespace runtime {
class Loop;
namespace display {
class Stage;
}
}  // namespace runtime

class StandaloneRun {
 public:
  enum class WindowChoice {
    Auto,    // a window when a display is named; headless when none opens
    Forced,  // a window or the run fails (exit 1)
    None,    // headless
  };

  struct Options {
    std::string appDir;
    std::string storageDir;
    std::string store;
    std::string user;
    std::optional<std::string> password;  // with user: filled into the login module
    std::string untilModule;
    long timeoutMs = 0;
    std::string screenshotDir;
    WindowChoice windowChoice = WindowChoice::Auto;
    std::string answerAlerts;  // "yes", "no" or empty
    long tollgate = 0;
    std::string untilBattle;  // "start", "end", "back" or empty
    std::string rewardButton;
    std::string story;  // "skip", "play" or empty (skip headless, play in a window)
    long battleSpeed = 1;
    std::unique_ptr<GoldenBattleRun> goldenRun;
    std::unique_ptr<GoldenPkRun> goldenPk;  // an arena replay recorded or replayed
    long quickBattle = 0;
    std::string quickBattleCount;
    std::string version;    // the program's own (the cache-version check)
    std::vector<StageScriptStep> stageSteps;  // a player's input into the stage, step by step
    // Run when the battle's clock starts (scripted pointer input).
    std::function<void(runtime::Loop&, const std::shared_ptr<runtime::display::Stage>&)> onBattleClockStarted;
  };

  // Runs until the run ends; the exit code. The last line of standard output
  // is always "[qxgame]exit <code> <reason>".
  static int run(Options options);
};

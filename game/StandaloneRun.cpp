/*
 * Runs the program once, from an empty loop to an exit code. run() builds the file access, the
 * context, the stage with its host and Main, and then installs a log sink that does more than
 * print: lines with certain prefixes also trigger the screenshots, alert answers, battles and end
 * conditions asked for in the options. Work set off by a line is mostly posted to the loop, so
 * that it runs after the event that logged it. Endings go through one `finish` function that keeps
 * the first result, and teardown follows while the context is still alive.
 */
#include "game/StandaloneRun.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "battle/module/BattleSession.h"
#include "battle/module/QXFightLoadingUi.h"
#include "battle/module/QXSendFightKeyInfo.h"
#include "battle/objects/BitmapClipManager.h"
#include "core/QXContext.h"
#include "core/QXCoreServices.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "core/QXTraceGameUi.h"
#include "data/QXFormulaUtil.h"
#include "data/QXTextLoader.h"
#include "game/GameStartupHost.h"
#include "game/Main.h"
#include "game/StageHost.h"
#include "game/StageScript.h"
#include "launcher/AppFileTableSource.h"
#include "launcher/QXAppFile.h"
#include "launcher/QXAppStatus.h"
#include "launcher/QXAppStatusService.h"
#include "launcher/QXNativeHost.h"
#include "launcher/update/LauncherSkins.h"
#include "runtime/storesdk/StageStoreSdkHost.h"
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
#include "templates/QXTollgateTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXAlert.h"
#include "ui/QXGameUi.h"
#include "ui/QXUiStartup.h"

namespace {

// Set by SIGUSR1; the next frame writes a screenshot.
volatile std::sig_atomic_t screenshotAsked = 0;
// Only sets a flag, since drawing and writing a file are not allowed in a signal handler; a frame
// callback in run() does the work.
extern "C" void askScreenshot(int) { screenshotAsked = 1; }

// `set` tells a run that ended with code 0 from one in which nobody called finish.
struct RunEnd {
  int code = 0;
  std::string reason;
  bool set = false;
};

// Flushed line by line, so that a program reading through a pipe sees each line at once.
void line(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// Declared ahead because plainSink uses it before its definition.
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
  // Being a destructor, it also runs when an exception leaves the block.
  ~PlainSinkAtExit() { runtime::setLogSink(plainSink); }
};

bool isTrialsTollgate(std::int32_t id) {
  const QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  // A missing registry, a missing loader and an unknown id all end as a null row, which the caller
  // sees as "not a trials tollgate".
  const auto row = registry && registry->tollgateLoader ? registry->tollgateLoader->getValue(id) : nullptr;
  return row && BattleSession::typeOf(*row) == BattleSession::FIGHT_TYPE_TRIALS_FIGHT;
}

// "[battle]end won at tick 17915" -> 17915.
int battleEndTick(std::string_view text) {
  const std::size_t at = text.rfind(' ');
  // The view is copied into a string because atoi needs a terminating zero. Text without a space,
  // or with no number after the last one, gives 0.
  return at == std::string_view::npos ? 0 : std::atoi(std::string(text.substr(at + 1)).c_str());
}

// These prefixes decide both the output stream and whether the run's sink reacts at all.
// "[qxgame]" is not among them, so such a line goes to standard error when traced and to standard
// output only when line() prints it directly.
bool isChainLine(std::string_view text) {
  return text.starts_with("[startup]") || text.starts_with("[loading]") || text.starts_with("[login]") ||
         text.starts_with("[alert]") || text.starts_with("[ui]") || text.starts_with("[battle]") ||
         text.starts_with("[reward]") || text.starts_with("[award]") || text.starts_with("[exit]") ||
         text.starts_with("[store]") || text.starts_with("[pay]");
}

}  // namespace

int StandaloneRun::run(Options options) {
  // The options by the names the roads below read them by.
  const std::string& appDir = options.appDir;
  // The references point into `options`, which run() holds by value, so they stay valid for the
  // whole run.
  const std::string& storageDir = options.storageDir;
  const std::string& store = options.store;
  const std::string& user = options.user;
  const std::optional<std::string>& password = options.password;
  const std::string& untilModule = options.untilModule;
  const long timeoutMs = options.timeoutMs;
  const std::string& screenshotDir = options.screenshotDir;
  const WindowChoice windowChoice = options.windowChoice;
  const std::string& answerAlerts = options.answerAlerts;
  const long tollgate = options.tollgate;
  const std::string& untilBattle = options.untilBattle;
  const std::string& rewardButton = options.rewardButton;
  const std::string& story = options.story;
  const long battleSpeed = options.battleSpeed;
  const std::unique_ptr<GoldenBattleRun>& goldenRun = options.goldenRun;
  const std::unique_ptr<GoldenPkRun>& goldenPk = options.goldenPk;
  const long quickBattle = options.quickBattle;
  const std::string& quickBattleCount = options.quickBattleCount;
  const std::string& version = options.version;
  const auto& onBattleClockStarted = options.onBattleClockStarted;

  RunEnd end;
  // The codes passed on here and below: 0 for a wanted end, 3 for quitting after a system alert, 4
  // for the time-out, 5 for a failed login, 6 for a battle that could not start and 7 for a replay
  // that went wrong. Code 1 is set by the catch block.
  const auto finish = [&end](runtime::Loop& loop, int code, std::string reason) {
    // The first end wins: a time-out that fires after the window was closed changes neither code
    // nor reason.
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
    // Callbacks the loader hands over run as later loop events, not inside the loader's own call.
    runtime::assets::AssetLoader assetLoader([&loop](std::function<void()> fn) { loop.post(std::move(fn)); },
                                             &assetFiles);
    QXAssetClassLoader::Services assetServices{&assetLoader};
    // Installed by address, so it has to be withdrawn before this local goes out of scope;
    // install(nullptr) after the loop does that.
    QXAssetClassLoader::install(&assetServices);

    // The loop outlives the context, whose objects hold its timers.
    QXContext context;
    // Declared after the context, so it ends first: the context stops being current before it is
    // destroyed.
    QXContext::Scope current(context);
    if (goldenRun) goldenRun->install();
    QXSession::gameVersion() = "1.0";
    QXAppStatus::checkCacheVersion(version.c_str());
    // The run is the device: its back key and its exit act. Quitting once a
    // system alert has been shown is the end of a failed run, whatever was
    // shown after it (a quit question asked and cancelled over it leaves the
    // alert standing); otherwise the player chose it.
    bool systemAlertShown = false;
    QXAppStatus::setDevice({"ARM", [&] {
                              if (systemAlertShown) {
                                finish(loop, 3, "system alert");
                              } else {
                                finish(loop, 0, "quit");
                              }
                            }});
    auto stage = runtime::display::Stage::make();
    QXUiStartup::install(context, stage, &loop);
    // Inside the launcher the store's dialogs come up in this program's window.
    std::string storeSkinError;
    runtime::storesdk::StageStoreSdkHost storeHost(loop, stage, loadLauncherSkins(storeSkinError));
    const QXNativeHost::Scope storeHostScope(storeHost);
    StageHost host(loop, stage,
                        StageHost::Hooks{[&loop, &finish] { finish(loop, 0, "window closed"); },
                                              [] { QXAppStatus::onBackKey(); }});
    if (windowChoice == WindowChoice::Forced ||
        (windowChoice == WindowChoice::Auto && StageHost::displayNamed())) {
      try {
        host.openWindow();
      } catch (const std::runtime_error& e) {
        // A forced window that cannot be opened ends the run through the outer catch with code 1.
        // Under Auto the same failure only costs the window.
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
    // The view is put on the stage before Main is told that it is there.
    stage->application().addChild(main->view().shared_from_this());
    main->onAddedToStage();
    // Reports through line() and not through the log, so a screenshot does not call the sink again
    // from within itself.
    const auto shoot = [&host, screenshotDir](const std::string& name) {
      const std::string path = (std::filesystem::path(screenshotDir) / name).string();
      const bool written = host.screenshot(path);
      line(std::string(written ? "[qxgame]screenshot " : "[qxgame]screenshot failed ") + path);
    };
    // A shown alert answered by a script: through its button, as a player would.
    const auto answer = [&loop, &host, answerAlerts] {
      // No answer configured: the alert is left standing for the player or the stage script.
      if (answerAlerts.empty()) return;
      // Posted, so that the click comes after the event that logged the alert. A setting other
      // than "yes" or "no" tries btn_no and has no fallback.
      loop.post([&host, answerAlerts] {
        if (!host.clickPopUpChild(answerAlerts == "yes" ? "btn_yes" : "btn_no") && answerAlerts == "no") {
          host.clickPopUpChild("btn_yes");  // an alert that has only its one button
        }
      });
    };
    std::optional<StageScript> stageScript;
    if (!options.stageSteps.empty()) {
      // The steps are moved out, so options.stageSteps must not be read after this.
      stageScript.emplace(loop, stage, std::move(options.stageSteps),
                          [shoot](const std::string& name) { shoot(name + ".png"); },
                          [&loop, &finish] { finish(loop, 0, "stage script done"); });
    }
    // State the sink keeps between log lines. It captures these by reference, so they have to be
    // declared before it and outlive it.
    int shots = 0;
    int askedShots = 0;
    bool battleFailed = false;
    bool battleEnded = false;
    bool dialogShot = false;
    bool quickBattleOpened = false;
    // "skip" skips the story in either mode, and an empty setting skips it only without a window.
    // Any other text keeps the story, even headless.
    const bool skipStory = story == "skip" || (story.empty() && !host.hasWindow());
    runtime::Subscription askedShot;
    if (!screenshotDir.empty()) {
      // The handler is installed only when there is a directory to write to; otherwise SIGUSR1
      // keeps the effect it had.
      std::signal(SIGUSR1, askScreenshot);
      askedShot = loop.onFrame([&] {
        if (screenshotAsked == 0) return;
        // Cleared before the shot, so a signal arriving while it is being written asks for another
        // one. Several signals within one frame give a single picture.
        screenshotAsked = 0;
        shoot("shot-" + std::to_string(++askedShots) + ".png");
      });
    }
    // Declared after the locals the sink captures, so it is destroyed before them and no late log
    // line reaches a dead reference.
    const PlainSinkAtExit restoreSink;
    runtime::setLogSink([&, untilModule, screenshotDir, tollgate, untilBattle, battleSpeed, quickBattle,
                         quickBattleCount, rewardButton](runtime::LogLevel, std::string_view text) {
      // Other lines are passed on to standard error and trigger nothing below.
      if (!isChainLine(text)) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
        return;
      }
      line(std::string(text));
      if (stageScript) stageScript->onLogLine(text);
      if (text.starts_with("[alert]")) {
        // 7 is the length of "[alert]". The alert's kind runs up to the first '|'; without one,
        // find gives npos and the whole rest is compared.
        const std::string_view rest = text.substr(7);
        if (rest.substr(0, rest.find('|')) == QXAlert::SYSTEM_ALERT) systemAlertShown = true;
      }
      if (text.starts_with("[ui]alert ")) answer();
      if (!screenshotDir.empty()) {
        if (text == "[startup]tables complete") loop.post([shoot] { shoot("loading.png"); });
        if (text.starts_with("[loading]") && ++shots % 8 == 0) {
          loop.post([shoot, n = shots / 8] { shoot("loading-" + std::to_string(n) + ".png"); });
        }
        if (text.starts_with("[startup]check password")) shoot("login.png");
        // Taken at once, while answer() above has only posted its click, so the picture still
        // shows the alert.
        if (text.starts_with("[ui]alert ")) shoot("alert.png");
        if (text == "[startup]module mainscene") loop.post([shoot] { shoot("mainscene.png"); });
      }
      if (tollgate > 0 && text == "[startup]module mainscene") {
        // The player's own road into the battle: the fight request of the tollgate.
        loop.post([&main, &loop, &finish, &goldenRun, tollgate] {
          const auto id = static_cast<std::int32_t>(tollgate);
          // A replay of a tollgate this content lacks: no fight can start, and the replay says so.
          if (goldenRun && !tables::lookup(&QXTemplateDataManager::tollgateLoader, id)) {
            line(goldenRun->onBattleFailed("no tollgate row " + std::to_string(id)).line);
            return finish(loop, 7, "replay");
          }
          // An id without a row is not a trials tollgate, so it goes on to the ordinary fight
          // request.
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
      if (goldenPk && text == "[startup]module mainscene") {
        loop.post([&loop, &finish, &goldenPk] {
          goldenPk->onMainScene([&loop, &finish](const GoldenPkRun::Verdict& verdict) {
            line(verdict.line);
            // Here a good verdict ends the run too, unlike a good goldenRun verdict, which lets it
            // go on.
            finish(loop, verdict.good ? 0 : 7, "replay");
          });
        });
      }
      if (quickBattle > 0 && text == "[startup]module mainscene" && !quickBattleOpened) {
        // In place of the tollgate screen's button (once): the screen opens as that screen opens it.
        quickBattleOpened = true;
        loop.post([quickBattle] {
          QXCoreServices::ui().openComponent("componentQuickBattle", "QXQuickBattleComponent",
                                             runtime::amf::Value::array({runtime::amf::Value(static_cast<std::int32_t>(quickBattle))}),
                                             true, "parent");
        });
      }
      if (!quickBattleCount.empty() && text.starts_with("[ui]quick battle shown")) {
        loop.post([&host, shoot, screenshotDir, quickBattleCount] {
          // The order matters: the count is typed into the focused field, the picture then shows
          // it, and the click comes last.
          host.type(quickBattleCount);
          if (!screenshotDir.empty()) shoot("quickbattle.png");
          host.clickScreenChild("btn_quick_battle");
        });
      }
      if (!quickBattleCount.empty() && text.starts_with("[ui]quick reward shown")) {
        loop.post([&loop, &finish, &host, shoot, screenshotDir] {
          if (!screenshotDir.empty()) shoot("quickreward.png");
          // Ends the run only if the button was really there to click; otherwise the run goes on
          // until something else ends it.
          if (host.clickScreenChild("btn_confirm")) finish(loop, 0, "quick battle rewarded");
        });
      }
      if (text == "[battle]assets complete" && !screenshotDir.empty()) shoot("fightloading.png");
      // Compared as a whole line: "[startup]battle tick 10" must not count as the start.
      if (goldenRun && text == "[startup]battle tick 1") goldenRun->onBattleStarted(loop);
      if (goldenRun && text.starts_with("[battle]repair: from")) goldenRun->onBattleRepaired();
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
        // Posted, so the dialog's picture above is taken before the skip button is clicked. Unlike
        // the picture, the skip is repeated for each dialog line.
        if (skipStory) loop.post([&host] { host.clickScreenChild("btn_skip"); });
      }
      if (text.starts_with("[battle]warrior prompt shown ") && skipStory) {
        loop.post([&host] { host.clickScreenChild("btn_close"); });
      }
      if (text == "[startup]battle tick 1") {
        if (battleSpeed > 1) QXProxyTimerManager::defaultInstance().setTickAddTimes(static_cast<double>(battleSpeed));
        if (onBattleClockStarted) onBattleClockStarted(loop, stage);
        if (!screenshotDir.empty()) loop.addTimer(2000, [shoot] { shoot("battle.png"); });
        if (untilBattle == "start") {
          // With screenshots the end waits 2100 ms, 100 ms longer than the timer of battle.png,
          // which would otherwise be lost. Without them it comes with a zero timer.
          loop.addTimer(screenshotDir.empty() ? 0 : 2100, [&loop, &finish] { finish(loop, 0, "battle started"); });
        }
      }
      if (untilBattle == "end" && text.starts_with("[startup]battle end ")) {
        // 9 is the length of "[startup]", so the reason begins with "battle end".
        finish(loop, 0, std::string(text.substr(9)));
      }
      // Remembered because the main scene line is also logged before the battle; only one that
      // follows the end means "back".
      if (text.starts_with("[startup]battle end ")) battleEnded = true;
      if (untilBattle == "back" && battleEnded && text == "[startup]module mainscene") {
        // A little later, so that answers already on their way (the award) are read first.
        loop.addTimer(500, [&loop, &finish] { finish(loop, 0, "back from the battle"); });
      }
      if (text == "[reward]ready") {
        // Drawn first, then clicked: the picture shows the view as it came.
        if (!screenshotDir.empty()) loop.post([shoot] { shoot("reward.png"); });
        if (!rewardButton.empty()) {
          loop.post([&loop, &host, rewardButton] {
            // The second post puts the click one event further back, behind what was already
            // queued when the first one ran.
            loop.post([&host, rewardButton] {
              if (!host.clickScreenChild(rewardButton)) line("[qxgame]no " + rewardButton + " to click");
            });
          });
        }
      }
      // A battle that could not start ends the run once the player is back in the main scene.
      if (text.starts_with("[startup]battle failed")) {
        battleFailed = true;
        if (goldenRun) {
          // The line may end right after "failed". It then has 22 characters while the prefix with
          // its space has 23, and substr(23) would throw; min() gives 22 and thus an empty reason.
          const std::size_t why = std::min(text.size(), std::string_view("[startup]battle failed ").size());
          line(goldenRun->onBattleFailed(std::string(text.substr(why))).line);
          finish(loop, 7, "replay");
        }
      }
      // For a replay this changes nothing, because finish was already called with 7.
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
    // Tests whether a password was given, not whether it has text: an empty one still fills in the
    // login.
    if (password) {
      QXLogin::AutoLogin fill{user, *password, [&loop, &finish](const std::string& why) {
                                finish(loop, 5, "login " + why);
                              }};
      QXLogin::setAutoLogin(fill);
    }
    auto tableSource = std::make_shared<AppFileTableSource>(loop);
    QXFormulaUtil::setServices({tableSource,
                                [](std::string_view key) -> std::shared_ptr<QXLocalMessage> {
                                  // Looked up on each call, because these services are set before
                                  // the preloader starts and the registry may not be there yet.
                                  // Until then the answer is null.
                                  auto* registry = QXTemplateDataManager::instance();
                                  if (registry == nullptr || !registry->localMessageLoader) return nullptr;
                                  return registry->localMessageLoader->getValue(key);
                                },
                                {}});
    auto preloader = std::make_shared<QXApplicationPreLoader>(loop, startupHost, *tableSource);
    main->view().addChild(preloader);
    // Captures the preloader by reference. A captured shared_ptr would make the preloader own
    // itself through its own callback and never be freed.
    preloader->onComplete = [&] { main->view().removeChild(*preloader); };
    preloader->initialize();
    if (stageScript) stageScript->start();
    // The framework reports the application initialised as a later event.
    loop.post([preloader] { preloader->onFrameworkInitComplete(); });
    // Zero or a negative value means no time limit.
    if (timeoutMs > 0) loop.addTimer(timeoutMs, [&] { finish(loop, 4, "time-out"); });
    loop.run();
    if (goldenRun) goldenRun->close();
    if (goldenPk) goldenPk->close();
    // As its own event, so that what the module hands to the loop goes while the context lives.
    loop.dispatch("close module", [&main] { main->closeModule(); });
    // The callback stored here refers to locals of this block, as do the device and the asset
    // services withdrawn next, so they are cleared while those locals still exist.
    QXLogin::setAutoLogin(std::nullopt);
    QXAppStatus::reset();
    QXAssetClassLoader::install(nullptr);
    // A loop that stopped without finish counts as success, with an empty reason.
    code = end.set ? end.code : 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qxgame: %s\n", e.what());
    // Assigned directly and not through finish, which would keep an earlier result: a run that
    // finished with 0 and then threw during teardown is reported as 1.
    end = {1, e.what(), true};
    code = 1;
  }
  line("[qxgame]exit " + std::to_string(code) + " " + end.reason);
  // Removed last, so that what the objects above log while being destroyed is still written.
  runtime::setLogSink({});
  return code;
}

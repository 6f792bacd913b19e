// Entering the game, module switching, the wait window, battle entry, the
// fatal alert and the registries.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "battle/module/BattleSession.h"
#include "battle/module/QXFightKeyInfo.h"
#include "battle/module/QXSendFightKeyInfo.h"
#include "core/QXPlayerWaitWin.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXTickClocks.h"
#include "features/account/QXUserInfoManager.h"
#include "game/QXLoginManager.h"
#include "game/QXProxyManager.h"
#include "game/QXSingletionManager.h"
#include "templates/QXTollgateTemplate.h"
#include "runtime/Store.h"
#include "runtime/numbers.h"
#include "tests/game/GameFixture.h"

namespace gametest {
namespace {

// Starts the application and loads the module tables before the test body. Tests that need a
// second start make their own QXContext and call makeMain again inside its scope.
class Entry : public GameFixture {
 protected:
  void SetUp() override {
    makeMain();
    loadModuleTables();
  }

  // The account manager's login fill with these fields (it executes "loginSucceeded").
  static void login(Value fields) {
    // Sets the two fields common to the logins here, so a test lists just the account fields it
    // varies.
    fields.set("result", 888);
    fields.set("netSeed", Value(0.25));
    QXSingletionManager::instance()->userInfoManager->onLoginResult(fields);
  }
};

// One account state on entering the game, with the module or request, the notice and the award
// request it must lead to.
struct EnterCase {
  const char* name;
  // Flags packed in bytes. The first tollgate is the top bit of the first byte, as the values 0x80
  // and 0x7F in the table show.
  Value finishTollgates;
  // A true first entry is enough to make the player no longer new, even with no finished tollgate.
  Value finishSmallTollgates;
  // Decides where a new player goes: true leads to the Option module, false to the first battle.
  bool popChooseWarrior;
  int manorLvl;
  const char* address;  // module asked for; empty: a fight-key request instead
  bool notice;
  bool loginAward;
};

TEST_F(Entry, EnterGameChoosesByNewPlayerAndManorLevel) {
  // 0x80 is 1000 0000, the first flag alone. Its counterpart 0x7F below is 0111 1111, every flag
  // of the byte except the first, and still counts as a new player.
  const Value done = Value::byteArray({0x80});
  const Value none = Value::byteArray({});
  // The levels come in pairs around two limits: 24 and 25 for the login award request, 29 and 30
  // for the notice. Both limits are inclusive.
  const EnterCase cases[] = {
      {"level 29", done, Value::array(), false, 29, "m/MainScene?ver=3__21.0", false, true},
      {"level 30", done, Value::array(), false, 30, "m/MainScene?ver=3__21.0", true, true},
      {"level 24", done, Value::array(), false, 24, "m/MainScene?ver=3__21.0", false, false},
      {"level 25", done, Value::array(), false, 25, "m/MainScene?ver=3__21.0", false, true},
      {"first small tollgate", none, Value::array({Value(true)}), false, 30, "m/MainScene?ver=3__21.0", true, true},
      {"new, opening dialog", none, Value::array(), true, 1, "m/Option?ver=3__11.0", false, false},
      {"new, first battle", Value::byteArray({0x7F}), Value::array({Value(false)}), false, 1, "", false, false},
  };
  for (const EnterCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case is a fresh run.
    QXContext run;
    QXContext::Scope scope(run);
    // The recorders belong to the fixture and not to the run, so a new context does not empty
    // them.
    bundles.clear();
    ui->log.clear();
    makeMain();
    loadModuleTables();
    events.clear();
    watch("openLoginAwardRequest");
    connectGameLink();
    QXSession::isPopChooseWarrior() = c.popChooseWarrior;
    // The login has to come before enterGame, which chooses by the account fields filled here.
    login(Value::object({{"manorLvl", Value(c.manorLvl)},
                         {"finishTollgates", c.finishTollgates},
                         {"finishSmallTollgates", c.finishSmallTollgates}}));
    main->enterGame();
    // In this table the main scene is the address of exactly those players who are not new. The
    // std::string makes the comparison go by characters; two const char pointers would compare by
    // address.
    EXPECT_EQ(QXSession::isNewPlayer(), std::string(c.address) != "m/MainScene?ver=3__21.0");
    if (*c.address != '\0') {
      // An ASSERT, because the next line reads the first element.
      ASSERT_EQ(bundles.size(), 1u);
      EXPECT_EQ(bundles[0].address, c.address);
      // This request goes out on both roads; the entry into the game starts its period, which
      // NoPingNoticeRestartsThePeriod measures.
      peer.expectRequest(20068);
    } else {
      EXPECT_TRUE(bundles.empty());
      peer.expectRequest(20068);
      const auto request = peer.expectRequest(20010);
      EXPECT_EQ(request.body["tollgateId"].toInt(), 1);
      // The protection's digest rides along; nothing else does.
      EXPECT_TRUE(request.wasProtected);
      // The digest field is taken off before counting: with obstruct present, 4 - 1 = 3. The three
      // are tollgateId, isRandom and autoRandom.
      EXPECT_EQ(request.body.fields().size() - (request.body.has("obstruct") ? 1 : 0), 3u);
    }
    const bool noticeOpened =
        std::find(ui->log.begin(), ui->log.end(), "open:componentNotice/QXNoticeComponent/undefined/modal/parent") !=
        ui->log.end();
    EXPECT_EQ(noticeOpened, c.notice);
    // Counts instead of searching, so a second request for the same login would fail too.
    EXPECT_EQ(std::count(events.begin(), events.end(), "openLoginAwardRequest"), c.loginAward ? 1 : 0);
    peer.close();
    // The disconnect is waited for while this run's scope is still current, so its handling does
    // not fall into the next case.
    ASSERT_TRUE(runUntil([&] { return !QXSession::nonFightConnectionManager()->isConnected(); }));
    // The run's application goes with its context.
    main.reset();
  }
}

TEST_F(Entry, ModuleAddressCarriesCacheDirectoryModuleAndGameVersions) {
  // The version parts are joined without separators except for the double underscore. The game
  // version is 1.0, so 71.0 is the module's 7 followed by 1.0.
  EXPECT_EQ(Main::getModuleUrl("battle"), "m/Battle?ver=3__71.0");
  // A module name without table rows gives no address at all, which toModule turns into the load
  // failure message.
  EXPECT_EQ(Main::getModuleUrl("nothing"), std::nullopt);
  QXSession::cacheVersion() = "1.0";
  // The cache version goes directly in front of the directory's 3, hence 1.03.
  EXPECT_EQ(Main::getModuleUrl("battle"), "m/Battle?ver=1.03__71.0");
}

TEST_F(Entry, InsideTheLauncherBothVersionsAreSet) {
  EXPECT_EQ(QXSession::gameVersion(), "1.0");
  EXPECT_EQ(QXSession::cacheVersion(), "");
  // The launcher flag is given at start-up, so it takes a second start in a context of its own.
  QXContext run;
  QXContext::Scope scope(run);
  makeMain(true);
  EXPECT_EQ(QXSession::cacheVersion(), "1.0");
  // main is a fixture member and would outlive the local context; it is released while that
  // context still exists.
  main.reset();
}

TEST_F(Entry, ModuleParameterArrivesOnce) {
  main->toModule("mainscene", std::any(42));
  // The wait clip covers the load; the module comes once its bundle is in.
  ASSERT_EQ(main->view().numChildren(), 2u);
  EXPECT_EQ(main->currentModule(), nullptr);
  finishBundle();
  // The module is created when its bundle finishes, not when it is asked for.
  ASSERT_EQ(modules.size(), 1u);
  EXPECT_EQ(std::any_cast<int>(modules[0]->para()), 42);
  EXPECT_EQ(main->view().numChildren(), 1u);
  // A later execution no longer reaches it.
  QXFunctionManager::instance().executeFunction("onModuleLoadComplete", std::any(7));
  EXPECT_EQ(std::any_cast<int>(modules[0]->para()), 42);

  // The string is built explicitly: a bare literal would be stored as a const char pointer, and
  // the any_cast to std::string below would throw.
  main->toModule("battle", std::any(std::string("x")));
  // The old module goes as soon as the switch is asked for, before the new bundle is in, and its
  // parameter is released with it. The test's list still holds it for inspection.
  EXPECT_TRUE(modules[0]->removed);
  EXPECT_FALSE(modules[0]->para().has_value());
  finishBundle();
  EXPECT_EQ(std::any_cast<std::string>(modules[1]->para()), "x");
  EXPECT_EQ(main->currentModule(), modules[1]);
}

TEST_F(Entry, ModuleThatFailsToLoadEndsInAMessage) {
  main->toModule("mainscene");
  // A copy, so the callback being run stays whole even if handling the failure changes the list of
  // bundles.
  auto load = bundles.front();
  load.failed();
  EXPECT_EQ(main->view().childByName("playerWaitWin"), nullptr);
  ASSERT_EQ(ui->alerts.size(), 1u);
  EXPECT_EQ(ui->alerts[0].text, "moduleLoadFailed");
  // A module without table rows fails the same way, at once.
  main->toModule("nothing");
  EXPECT_EQ(ui->alerts.size(), 2u);
  // An empty module name is a caller's mistake and throws, whereas an unknown name is reported to
  // the player.
  EXPECT_THROW(main->toModule(""), std::runtime_error);
}

TEST_F(Entry, StaleBundleOfAnEarlierSwitchIsIgnored) {
  main->toModule("mainscene", std::any(1));
  main->toModule("battle", std::any(2));
  // Finishes the mainscene bundle, which was asked for first. It arrives after the switch to
  // battle and must create nothing.
  finishBundle();
  EXPECT_TRUE(modules.empty());
  finishBundle();
  ASSERT_EQ(modules.size(), 1u);
  // The parameter is the one of the later switch, so the two requests did not mix.
  EXPECT_EQ(std::any_cast<int>(modules[0]->para()), 2);
}

TEST_F(Entry, WaitWindowTimesOut) {
  // Set inside the callback to show the order: the time-out is reported while the window is still
  // open, and it closes afterwards.
  bool openDuringTimeOut = false;
  int timeOuts = 0;
  QXPlayerWaitWin::open("", [&] {
    ++timeOuts;
    openDuringTimeOut = QXPlayerWaitWin::playerWaitView() != nullptr;
  }, 3);
  ASSERT_NE(QXPlayerWaitWin::playerWaitView(), nullptr);
  EXPECT_EQ(QXPlayerWaitWin::playerWaitView()->text(), "opening");
  EXPECT_EQ(ui->popUps.size(), 1u);
  // Only one window at a time; the shown one stays.
  const auto shown = QXPlayerWaitWin::playerWaitView();
  // The refused call must leave the earlier window in place, which the next line checks by
  // identity.
  EXPECT_THROW(QXPlayerWaitWin::open("again"), std::runtime_error);
  EXPECT_EQ(QXPlayerWaitWin::playerWaitView(), shown);

  loop.advance(2000);
  // The count goes down once a second: 3 - 2 = 1. The third second brings the time-out.
  EXPECT_EQ(QXPlayerWaitWin::waitCount(), 1);
  EXPECT_EQ(timeOuts, 0);
  loop.advance(1000);
  EXPECT_EQ(timeOuts, 1);
  EXPECT_TRUE(openDuringTimeOut);
  EXPECT_EQ(QXPlayerWaitWin::playerWaitView(), nullptr);
  EXPECT_TRUE(ui->popUps.empty());
  // Closing puts the count back to 30, so nothing of the earlier 3 seconds stays behind.
  EXPECT_EQ(QXPlayerWaitWin::waitCount(), 30);
  // Five more seconds without a second call show that the timer ended with the window.
  loop.advance(5000);
  EXPECT_EQ(timeOuts, 1);

  // Seconds 0 close at the first period too.
  QXPlayerWaitWin::open("x", {}, 0);
  // One millisecond short of the period the window is still there, so zero seconds does not mean
  // closing at once. The callback left out is accepted.
  loop.advance(999);
  EXPECT_NE(QXPlayerWaitWin::playerWaitView(), nullptr);
  loop.advance(1);
  EXPECT_EQ(QXPlayerWaitWin::playerWaitView(), nullptr);
}

// A fight-key answer by tollgate type and its two flags, and whether the battle module must load
// for it.
struct RouteCase {
  int type;
  bool isRandom;
  bool autoRandom;
  bool entersBattle;
};

TEST_F(Entry, FightKeyRouting) {
  // The ids are 10 plus the type, so a case finds its row by adding 10: type 4 uses tollgate 14.
  QXTemplateDataManager::instance()->tollgateLoader = std::make_shared<QXTextLoader<QXTollgateTemplate>>(
      tables::TableBytes{"tollgate_id\ttype\n11\t1\n12\t2\n13\t3\n14\t4\n15\t5\n16\t6\n"}, nullptr);
  connectGameLink();
  // Plain answers of types 1, 4 and 6 enter the battle and 2, 3 and 5 do not. The random flag lets
  // 2 and 5 in as well, and the automatic flag keeps even type 1 out.
  const RouteCase cases[] = {
      {1, false, false, true},  {2, false, false, false}, {3, false, false, false}, {4, false, false, true},
      {5, false, false, false}, {6, false, false, true},  {2, true, false, true},   {5, true, false, true},
      {1, false, true, false},
  };
  for (const RouteCase& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + (c.isRandom ? " random" : "") + (c.autoRandom ? " auto" : ""));
    // This state lasts from one case to the next, so it is reset by hand. Tollgate 1 is not in the
    // table above, which makes an untouched value easy to tell from a written one.
    BattleSession::fightKey().clear();
    BattleSession::currentTollgate() = 1;
    BattleSession::isRandomFight() = false;
    ui->log.clear();
    bundles.clear();
    QXSession::autoFightBattleAwardFlag() = false;
    // The repeat guard lets a request id through once a while.
    loop.advance(1000);
    // Opened on purpose, so that the case can tell whether the road closes it.
    QXPlayerWaitWin::open();
    // Cleared again after opening the window, because the automatic case compares the whole log.
    ui->log.clear();
    QXFightKeyInfo info;
    info.tollgateId = 10 + c.type;
    info.isRandom = c.isRandom;
    info.autoRandom = c.autoRandom;
    info.fightKey = "key";
    info.defaultJuiceId = 3;
    QXFunctionManager::instance().executeFunction("enterFightKeyComplete", info);
    // The wait window closes where the battle starts; the other roads keep it.
    EXPECT_EQ(QXPlayerWaitWin::playerWaitView() == nullptr, c.entersBattle);
    EXPECT_EQ(bundles.size(), c.entersBattle ? 1u : 0u);
    if (c.entersBattle) {
      EXPECT_EQ(bundles[0].address, "m/Battle?ver=3__71.0");
      EXPECT_EQ(BattleSession::fightKey(), "key");
      EXPECT_EQ(BattleSession::currentTollgate(), info.tollgateId);
      EXPECT_EQ(QXSession::defaultJuiceId(), 3);
      // Entering the battle also sends this request, with no fields.
      EXPECT_EQ(peer.expectRequest(20149).body.fields().size(), 0u);
      EXPECT_NE(std::find(ui->log.begin(), ui->log.end(), "fightLoading"), ui->log.end());
    } else if (c.autoRandom) {
      // The automatic road keeps the key and sets the award flag, but loads no module; it opens
      // two panels instead, in this order.
      EXPECT_EQ(BattleSession::fightKey(), "key");
      EXPECT_TRUE(QXSession::autoFightBattleAwardFlag());
      EXPECT_EQ(ui->log, (std::vector<std::string>{
                             "open:componentAutoFightCartoonPanel/QXAutoFightCartoonComponent/undefined/modal/popup",
                             "open:componentBattleReward/QXBattleRewardComponent/0,true/modal/parent"}));
    } else {
      // On the remaining roads the answer leaves the key and the tollgate as they were.
      EXPECT_EQ(BattleSession::fightKey(), "");
      EXPECT_EQ(BattleSession::currentTollgate(), 1);
    }
    EXPECT_EQ(BattleSession::isRandomFight(), c.isRandom);
    // The roads without a battle leave the window open, and the next case's open would throw while
    // one is shown.
    QXPlayerWaitWin::close();
  }
}

// The online flag follows the stored row's type, and can be cleared (as the
// battle module's removal does) while the row stays for later reads.
TEST_F(Entry, OnlineFlagFollowsTheRowAndClearsWithoutIt) {
  auto row = std::make_shared<QXTollgateTemplate>();
  row->type = 3;
  BattleSession::setTollgateTemplate(row);
  EXPECT_TRUE(BattleSession::isOnlineFight());
  // The flag is a value of its own, set from the row's type when the row is stored. Writing
  // through the reference changes neither the row nor battleType, which still gives 3.
  BattleSession::isOnlineFight() = false;
  EXPECT_FALSE(BattleSession::isOnlineFight());
  EXPECT_EQ(BattleSession::getTollgateTemplate(), row);
  EXPECT_EQ(BattleSession::battleType(), 3);
  row = std::make_shared<QXTollgateTemplate>();
  row->type = 1;
  BattleSession::setTollgateTemplate(row);
  EXPECT_FALSE(BattleSession::isOnlineFight());
}

TEST_F(Entry, FightKeyRequestCarriesTheTeamTargetOnlyWhenGiven) {
  connectGameLink();
  QXSendFightKeyInfo request;
  request.tollgateId = 9;
  // The juice id is set but does not travel: the body compared below has exactly three fields.
  request.juiceId = 4;
  main->sendFightKey(request);
  const auto plain = peer.expectRequest(20010);
  EXPECT_EQ(plain.body, Value::object({{"tollgateId", Value(9)}, {"isRandom", Value(false)},
                                       {"autoRandom", Value(false)}}));
  request.moveToUserIdTeam = "u2";
  request.isRandom = true;
  // Without this second the repeat guard would hold back another request with the same id.
  loop.advance(1000);
  main->sendFightKey(request);
  EXPECT_EQ(peer.expectRequest(20010).body["moveToUserIdTeam"].toText(), "u2");
}

// The server's answer to the fight request is read by the adventure proxy,
// so the request for tollgate 1 ends in the battle module (or, for an
// automatic fight, in the fight cool-down key and no battle).
TEST_F(Entry, TheFightKeyAnswerFromTheServerEntersTheBattleModule) {
  QXTemplateDataManager::instance()->tollgateLoader = std::make_shared<QXTextLoader<QXTollgateTemplate>>(
      tables::TableBytes{"tollgate_id\ttype\n1\t1\n"}, nullptr);
  connectGameLink();
  watch("fightCoolDownComplete");
  struct Case {
    bool autoRandom;
    bool entersBattle;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.autoRandom ? "automatic" : "played");
    bundles.clear();
    events.clear();
    // The wait below looks for the key k-1. A key left from the first pass would end it before the
    // second answer was read.
    BattleSession::fightKey().clear();
    loop.advance(1000);
    QXSendFightKeyInfo request;
    request.tollgateId = 1;
    main->sendFightKey(request);
    // The request itself is the same in both passes; the autoRandom of the answer alone decides
    // the road.
    peer.expectRequest(20010);
    peer.reply(20010, Value::object({{"result", 888},
                                     {"tollgateId", 1},
                                     {"fightKey", "k-1"},
                                     {"isRandom", false},
                                     {"autoRandom", c.autoRandom},
                                     {"defaultJuiceId", 2}}));
    ASSERT_TRUE(runUntil([&] { return BattleSession::fightKey() == "k-1"; })) << "the answer reached nobody";
    // The key is set on both roads, so work still queued behind it is run before the bundles are
    // counted.
    loop.runPending();
    EXPECT_EQ(bundles.size(), c.entersBattle ? 1u : 0u);
    if (c.entersBattle) {
      EXPECT_EQ(bundles[0].address, "m/Battle?ver=3__71.0");
      EXPECT_EQ(QXSession::defaultJuiceId(), 2);
      EXPECT_EQ(peer.expectRequest(20149).body.fields().size(), 0u);
    }
    // The key event marks the automatic road: once there, not at all when the battle is entered.
    EXPECT_EQ(std::count(events.begin(), events.end(), "fightCoolDownComplete"), c.autoRandom ? 1 : 0);
  }
}

TEST_F(Entry, ClosedLinkBeforeEnterGameEndsInTheFatalAlert) {
  connectGameLink();
  peer.close();
  ASSERT_TRUE(runUntil([&] { return !ui->alerts.empty(); }));
  EXPECT_EQ(ui->alerts[0].kind, "mc_systemAlert");
  EXPECT_EQ(ui->alerts[0].title, "温馨提示") << "readable before the messages load";
  EXPECT_EQ(ui->alerts[0].text, "breakSevers");
  // This alert has no way back: answer 2 exits here, and answer 1 does in the test with a closed
  // link after entering.
  ui->alerts[0].answer(2);
  EXPECT_EQ(app->exits, 1);
}

// Its update does nothing; the test asks just whether the clocks still hold it.
class CountingTask : public ITimerTick {
 public:
  void update(int) override {}
};

TEST_F(Entry, ClosedLinkAfterEnterGameClearsTheClocks) {
  connectGameLink();
  // With the first tollgate done the player goes to the main scene, so no fight-key request takes
  // part.
  login(Value::object({{"manorLvl", Value(1)}, {"finishTollgates", Value::byteArray({0x80})}}));
  main->enterGame();
  CountingTask task;
  // One task is put into both clocks, as a lost link has to empty each of them. The task is local
  // and must not stay registered after the test.
  QXProxyTimerManager::defaultInstance().addTask(task);
  QXProxyTimerManager::toolInstance().addTask(task);
  peer.close();
  ASSERT_TRUE(runUntil([&] { return !ui->alerts.empty(); }));
  EXPECT_EQ(ui->alerts[0].text, "breakSevers");
  EXPECT_FALSE(QXProxyTimerManager::defaultInstance().hasTask(task));
  EXPECT_FALSE(QXProxyTimerManager::toolInstance().hasTask(task));
  ui->alerts[0].answer(1);
  EXPECT_EQ(app->exits, 1);
}

TEST_F(Entry, SessionCloseNoticeShowsTheCode) {
  QXFunctionManager::instance().executeFunction("-5", ok(Value::object({{"code", Value(7)}})));
  ASSERT_EQ(ui->alerts.size(), 1u);
  // The code from the notice is appended to the message, here 7, so the player can report it.
  EXPECT_EQ(ui->alerts[0].text, "breakSevers,Error id：7");
}

TEST_F(Entry, NoPingNoticeRestartsThePeriod) {
  connectGameLink();
  login(Value::object({{"finishTollgates", Value::byteArray({0x80})}}));
  main->enterGame();
  peer.expectRequest(20068);
  // Half of the 20000 ms period. The notice then sends a request at once and starts a new period.
  loop.advance(10000);
  QXFunctionManager::instance().executeFunction("30014", ok());
  EXPECT_EQ(ui->log.back(), "warn:networkInstability...");
  peer.expectRequest(20068);
  // The old period would have ended 10000 ms after the notice. Silence up to 19999 and a request
  // at 20000 show that counting began anew.
  loop.advance(19999);
  ASSERT_TRUE(runUntil([] { return true; }));
  EXPECT_FALSE(peer.takeRequest().has_value());
  loop.advance(1);
  peer.expectRequest(20068);
}

// The registries and the entry application are made only through their own
// factories: the constructor's token cannot be forged from outside, not even
// as "{}".
template <class T, class... Rest>
concept ConstructibleFromBraces = requires(Rest... rest) { T({}, rest...); };
// Checked at compile time. Braces can build a parameter without naming its type, so making the
// token type private would not be enough.
static_assert(!ConstructibleFromBraces<QXProxyManager>);
// Main takes its environment after the token, so that type is passed along for the rest of the
// arguments.
static_assert(!ConstructibleFromBraces<Main, Main::Environment>);

TEST_F(Entry, SecondInitOfARegistryFails) {
  QXSingletionManager* managers = QXSingletionManager::instance();
  QXProxyManager* proxies = QXProxyManager::instance();
  ASSERT_NE(managers, nullptr);
  ASSERT_NE(proxies, nullptr);
  // SetUp has already made both registries. The second init throws, and the pointers taken before
  // must still be the current ones.
  EXPECT_THROW(QXSingletionManager::init(), std::runtime_error);
  EXPECT_THROW(QXProxyManager::init(), std::runtime_error);
  EXPECT_EQ(QXSingletionManager::instance(), managers);
  EXPECT_EQ(QXProxyManager::instance(), proxies);
}

TEST_F(Entry, BackKeyAndQuitDialog) {
  ASSERT_TRUE(app->backHandler);
  app->backHandler();
  ASSERT_EQ(ui->alerts.size(), 1u);
  EXPECT_EQ(ui->alerts[0].kind, "mc_systemDialog");
  EXPECT_EQ(ui->alerts[0].text, "您确定要退出游戏？");
  // The handler is taken away while the dialog is open, so another press cannot stack a second
  // one. Answer 2 dismisses the dialog and puts the handler back; answer 1 exits.
  EXPECT_FALSE(app->backHandler);
  ui->alerts[0].answer(2);
  ASSERT_TRUE(app->backHandler);
  EXPECT_EQ(app->exits, 0);
  app->backHandler();
  ui->alerts[1].answer(1);
  EXPECT_EQ(app->exits, 1);
}

// A store that no longer opens holds only preferences: the game starts on a
// new one, keeps the broken file beside it, and says so once.
TEST_F(Entry, ABrokenStoreIsSetAsideTheGameStartsAndThePlayerIsToldOnce) {
  // The application from SetUp is released first, because its store file is replaced next.
  main.reset();
  std::filesystem::remove(storeFile());
  { std::ofstream(storeFile()) << "not a database"; }
  // Two starts on the same directory: the first meets the broken file, the second the new store
  // made by the first.
  for (const bool firstRun : {true, false}) {
    SCOPED_TRACE(firstRun ? "the run that finds it broken" : "the next run");
    QXContext run;
    QXContext::Scope scope(run);
    ui->log.clear();
    makeMain();
    loadModuleTables();
    connectGameLink();
    login(Value::object({{"manorLvl", Value(1)}, {"finishTollgates", Value::byteArray({0x80})}}));
    main->enterGame();
    EXPECT_EQ(std::count(ui->log.begin(), ui->log.end(), "warn:localDataReset"), firstRun ? 1 : 0);
    peer.close();
    ASSERT_TRUE(runUntil([&] { return !QXSession::nonFightConnectionManager()->isConnected(); }));
    main.reset();
  }
  int setAside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(storeFile().parent_path())) {
    // Matched by its beginning, as the rest of the name varies. Exactly one such file means the
    // second start set nothing aside.
    if (entry.path().filename().string().starts_with("localData.sqlite.broken-")) ++setAside;
  }
  EXPECT_EQ(setAside, 1);
  runtime::Store store(storeFile());  // the new one is sound
}

TEST_F(Entry, TunnelChoiceHoldsForOneStart) {
  {
    // The inner block closes this store before the application opens the same file.
    runtime::Store store(storeFile());
    store.set("useHttpProxy", Value(true));
    store.set("connectIpType", Value("telecomIP"));
  }
  // A second start is needed, since SetUp's application read its settings before these were
  // written.
  QXContext run;
  QXContext::Scope scope(run);
  makeMain();
  EXPECT_TRUE(QXSession::isConnectHttp());
  EXPECT_EQ(main->getConnectServerIPType(), "telecomIP");
  runtime::Store store(storeFile());
  // The tunnel choice is used up by the start that reads it, so the stored value is false again
  // while the session still has true. The address kind stays stored.
  EXPECT_EQ(store.get("useHttpProxy"), Value(false));
  EXPECT_EQ(store.get("connectIpType"), Value("telecomIP"));
  main.reset();
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

TEST_F(Entry, StartUpLeavesEveryServiceInPlace) {
  EXPECT_EQ(QXSession::appContainer(), main);
  EXPECT_NE(QXSession::localCache(), nullptr);
  EXPECT_NE(QXSingletionManager::instance()->loginManager, nullptr);
  EXPECT_NE(QXTemplateDataManager::instance(), nullptr);
  // Milliseconds since the epoch do not fit in 32 bits, so the expected value goes through the
  // same cut.
  EXPECT_EQ(QXSession::gameLoadTime(), runtime::cutInt32(static_cast<double>(clock.wallMs())));
  // The whole log is compared: these two layers come with the start, and the stage layer follows
  // once the application is on the stage.
  EXPECT_EQ(ui->log, (std::vector<std::string>{"messageLayers", "hintLayers"}));
  main->onAddedToStage();
  EXPECT_EQ(ui->log.back(), "stageLayers");
  // No address kind stored: "ip".
  EXPECT_EQ(main->getConnectServerIPType(), "ip");
  // Both choices are written to the store for the next start to read.
  main->changeUnicomServerIp();
  main->connectHttpServer();
  runtime::Store store(storeFile());
  EXPECT_EQ(store.get("connectIpType"), Value("unicomIP"));
  EXPECT_EQ(store.get("useHttpProxy"), Value(true));
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

// The registry is made by init() alone: its token cannot be forged with {}.
template <class T>
concept BuildsFromBraces = requires { T({}); };
// The same compile-time check as for the proxy registry, for a constructor that takes the token
// alone.
static_assert(!BuildsFromBraces<QXSingletionManager>);

}  // namespace
}  // namespace gametest

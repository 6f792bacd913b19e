// The pipe's connection keys and the application's notice handlers.
#include "battle/module/BattleSession.h"
#include "core/QXLocalCacheUtil.h"
#include "core/QXProxyTimerManager.h"
#include "game/EnterPipe.h"
#include "game/QXSingletionManager.h"
#include "tests/game/GameFixture.h"

namespace gametest {
namespace {

class Notices : public GameFixture {
 protected:
  void SetUp() override {
    makeMain();
    // Collects the text passed with each loading-bar report. The first argument is read as a
    // `std::string`.
    QXFunctionManager::instance().registerFunction(
        "reconnectServer", QXFunctionId{this, &token_},
        [this](const QXFunctionArgs& args) { loading.push_back(args.get<std::string>(0)); });
  }
  // Executes a connection key as if the given manager had reported it. No real link has to fail or
  // close.
  static void fire(std::string_view key, QXConnectionManager* manager) {
    QXFunctionManager::instance().executeFunction(key, manager);
  }
  std::vector<std::string> loading;
};

TEST_F(Notices, PipeReportsEachManagerOnTheLoadingBar) {
  QXConnectionManager* game = QXSession::nonFightConnectionManager().get();
  QXConnectionManager* loginLink = QXSession::loginConnectionManager().get();
  QXConnectionManager* fight = QXSession::fightConnectionManager().get();
  // Keys must keep these exact spellings, as handlers are found by the string. The failure becomes
  // `connectSeversLost` and the reconnect `reunionSevers`, whichever of the two links reports.
  fire("connectServerFailed", loginLink);
  fire("reconncetServer", game);
  EXPECT_EQ(loading, (std::vector<std::string>{"connectSeversLost", "reunionSevers"}));

  // The test login's link asks for no formula version, and its close ends nothing.
  loginLink->connect("127.0.0.1", peer.port(), "");
  // Wait until both ends are up; silence from a link that is not yet connected would prove
  // nothing.
  ASSERT_TRUE(runUntil([&] { return loginLink->isConnected() && peer.hasClient(); }));
  // Leaves time in which a formula request would go out if this link made one.
  loop.advance(100);
  EXPECT_FALSE(peer.takeRequest().has_value());
  EXPECT_EQ(loading.size(), 2u);
  fire("serverConnctionClosed", loginLink);
  EXPECT_TRUE(ui->alerts.empty());

  // The fight link's close empties the fight key.
  BattleSession::fightKey() = "k";
  // The key was filled just before, so finding it empty shows that this close cleared it.
  fire("serverConnctionClosed", fight);
  EXPECT_EQ(BattleSession::fightKey(), "");
  EXPECT_TRUE(ui->alerts.empty());
}

TEST_F(Notices, ServerNoticesShowTheirWarnings) {
  const std::pair<const char*, const char*> cases[] = {
      {"-1", "warn:unknownSevers"}, {"-2", "warn:newVersionSevers"},
      {"-3", "warn:maintainSevers"}, {"-4", "warn:maintainSeversTwo"}};
  for (const auto& [key, warning] : cases) {
    // The body is the same for all four, so only the key can select the warning.
    QXFunctionManager::instance().executeFunction(key, ok());
    EXPECT_EQ(ui->log.back(), warning) << key;
  }
  EXPECT_TRUE(ui->alerts.empty());
}

TEST_F(Notices, FightServerLoginCallsTheSetFunctionOnly) {
  // No function is set yet, so this must pass without a call. It is not made up for later either:
  // the count below is 1, not 2.
  QXFunctionManager::instance().executeFunction("31000", ok());
  int calls = 0;
  main->serverSuccessFun = [&] { ++calls; };
  QXFunctionManager::instance().executeFunction("31000", ok());
  EXPECT_EQ(calls, 1);
}

TEST_F(Notices, ClientVersionMarksARefreshOnlyWhenItDiffers) {
  // The flag is checked after each message, with the differing version last. A body without `v`
  // and one with 1.0 must both leave it unset; 1.1 then sets it.
  QXFunctionManager::instance().executeFunction("-6", ok());
  EXPECT_FALSE(QXSession::isRefreshGame());
  QXFunctionManager::instance().executeFunction("-6", ok(Value::object({{"v", Value("1.0,true")}})));
  EXPECT_FALSE(QXSession::isRefreshGame());
  QXFunctionManager::instance().executeFunction("-6", ok(Value::object({{"v", Value("1.1,false")}})));
  EXPECT_TRUE(QXSession::isRefreshGame());
}

TEST_F(Notices, TickAnswerAndBattleReward) {
  // The timer has to run on this loop before the clock moves, or the 400 ms would not show in its
  // tick.
  QXProxyTimerManager::init(loop);
  loop.advance(400);
  QXFunctionManager::instance().executeFunction("12000", ok(Value::object({{"serverTick", Value(77)}})));
  EXPECT_EQ(QXSession::serverTick(), 77);
  // Nothing advances the loop after the answer, so the stored tick and the current one must be
  // equal. The next check rules out that both are merely 0.
  EXPECT_EQ(QXSession::appTick(), QXProxyTimerManager::defaultInstance().getCurrentTick());
  EXPECT_GT(QXSession::appTick(), 0);

  // The battle module passes two values.
  QXFunctionManager::instance().executeFunction("popupBattleReward", true, std::int32_t{3});
  EXPECT_EQ(ui->log.back(), "open:componentBattleReward/QXBattleRewardComponent/3,false/modal/parent");
}

TEST_F(Notices, FightLoadingIsRemovedOnlyWhenShown) {
  int done = 0;
  // Nothing is shown, so the UI is not asked to stop and this callback is dropped; `done` is still
  // 0 further down.
  main->removeFightLoading([&] { ++done; });
  EXPECT_FALSE(ui->pendingStop);
  main->setFightLoadMsg("connectSevers");
  // The log may still be empty here, and `back()` on an empty vector is undefined, hence the test
  // for emptiness first.
  EXPECT_TRUE(ui->log.empty() || ui->log.back() != "fightLoadMsg:connectSevers");
  main->addFightLoading();
  main->setFightLoadMsg("connectSevers");
  EXPECT_EQ(ui->log.back(), "fightLoadMsg:connectSevers");
  main->removeFightLoading([&] { ++done; });
  ASSERT_TRUE(ui->pendingStop);
  EXPECT_EQ(done, 0);
  // Plays the end of the UI's closing step. Only now is the loading disposed of and the caller's
  // callback run.
  ui->pendingStop();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(ui->log.back(), "disposeFightLoading");
  // After disposal the loading counts as not shown again, so this callback is dropped like the
  // first.
  main->removeFightLoading([&] { ++done; });
  EXPECT_EQ(done, 1);
}

TEST_F(Notices, LoginFillTakesThePictureQualityOfTheUser) {
  // The quality is stored while `u9` is the current user, then the id is cleared. The login parts
  // have to bring the id back before the 3 can be picked up.
  QXSession::localUserID() = "u9";
  QXSession::localCache()->setData("gameGuality", Value(3));
  QXSession::localUserID() = std::nullopt;
  // Five replies are needed, since the merge completes by their count.
  for (int n = 1; n <= 5; ++n)
    QXFunctionManager::instance().executeFunction(
        "20000", ok(Value::object({{"part", Value(n)}, {"userId", Value("u9")}})));
  EXPECT_EQ(QXSession::gameQuality(), 3);
}

// The formula version is a wait like every other: no reply within its time
// ends the run with a message; a reply in time leaves nothing behind.
TEST_F(Notices, AFormulaVersionThatNeverComesEndsInAnAlert) {
  connectGameLink();
  // The request was taken but not answered. One millisecond before the limit there is no alert;
  // the next one brings it.
  loop.advance(EnterPipe::FORMULA_VERSION_TIMEOUT_MS - 1);
  EXPECT_TRUE(ui->alerts.empty());
  loop.advance(1);
  ASSERT_EQ(ui->alerts.size(), 1u);
  EXPECT_EQ(ui->alerts[0].text, "formulaVersionTimeOut");

  // Cleared so that the last check speaks only for the second attempt.
  ui->alerts.clear();
  QXSession::nonFightConnectionManager()->connect("127.0.0.1", peer.port(), "");
  ASSERT_TRUE(runUntil([&] { return QXSession::nonFightConnectionManager()->isConnected(); }));
  peer.expectRequest(20004);
  // The watcher shows when the reply has been dispatched. Advancing the clock before that could
  // let the time-out win.
  watch("20004");
  peer.reply(20004, ok(Value::object({{"version", Value(3)}})));
  ASSERT_TRUE(runUntil([&] { return !events.empty(); }));
  // Twice the limit, so a time-out left running would have fired by now.
  loop.advance(EnterPipe::FORMULA_VERSION_TIMEOUT_MS * 2);
  EXPECT_TRUE(ui->alerts.empty());
}

}  // namespace
}  // namespace gametest

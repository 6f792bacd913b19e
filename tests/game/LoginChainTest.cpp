// From the first connection to a game entered and pinging, against the
// scripted server on loopback.
#include <cmath>

#include "game/HeadlessPreloader.h"
#include "game/QXSingletionManager.h"
#include "platform/QXTestPlatform.h"
#include "tests/game/GameFixture.h"

namespace gametest {
namespace {

constexpr double kNetSeed = 0.123456789;

class LoginChain : public GameFixture {
 protected:
  void SetUp() override {
    makeMain();
    loadModuleTables();
    previousSink = runtime::setLogSink([this](runtime::LogLevel, std::string_view line) {
      // The managers' hand-over lines, in the order they came.
      if (line.starts_with("[QXGlobalFunction.")) return;  // a missing text, not a hand-over
      if (line.starts_with("[QX") || line.starts_with("[Beat")) handOver.emplace_back(line);
    });
    QXFunctionManager::instance().registerFunction(
        "loginSucceeded", QXFunctionId{this, &token_}, [this](const QXFunctionArgs&) { handOver.emplace_back("loginSucceeded"); });
    watch("openLoginAwardRequest");
    watch("stopGameLoading");
    watch("disposeLoadingBar");
  }
  void TearDown() override { runtime::setLogSink(previousSink); }

  // The five parts; "manorLvl" comes in part 2 and again in part 4.
  std::vector<Value> loginParts(double serverSeconds) {
    std::vector<Value> parts;
    for (int part = 1; part <= 5; ++part) parts.push_back(ok(Value::object({{"part", Value(part)}})));
    parts[0].set("userId", Value(12345));
    parts[1].set("manorLvl", Value(12));
    parts[1].set("finishTollgates", Value::byteArray({0x80}));
    parts[2].set("netSeed", Value(kNetSeed));
    parts[2].set("serverTime", Value(serverSeconds));
    parts[3].set("manorLvl", Value(30));
    parts[3].set("succesiveDays", Value(4));
    parts[4].set("isHasMenu", Value(true));
    return parts;
  }

  std::vector<std::string> handOver;
  runtime::LogSink previousSink;
};

TEST_F(LoginChain, FromConnectionToThePing) {
  QXSession::currentPlatform() = std::make_shared<QXTestPlatform>();
  QXSession::currentPlatform()->setParams(runtime::amf::Value::object({{"userIdStr", runtime::amf::Value(std::string("7"))}}));
  HeadlessPreloader preloader("127.0.0.1", peer.port());
  preloader.start();

  // The link is up: the pipe asks for the formula version, unprotected.
  const auto formula = peer.expectRequest(20004);
  EXPECT_FALSE(formula.wasProtected);
  peer.reply(20004, ok(Value::object({{"version", Value(3)}})));
  const auto login = peer.expectRequest(20000);
  EXPECT_EQ(login.body["userIdStr"].toText(), "7");
  EXPECT_EQ(login.body["platform"].toText(), "test");
  EXPECT_EQ(preloader.loadingMessages(), (std::vector<std::string>{"connectSeversSucceed", "getGameVersion"}));
  EXPECT_EQ(QXSession::formulaVersion(), 3);

  // The server clock runs an hour ahead.
  const double serverSeconds = std::floor(static_cast<double>(clock.wallMs()) / 1000) + 3600;
  peer.expectProtection(kNetSeed);
  for (const Value& part : loginParts(serverSeconds)) peer.reply(20000, part);
  ASSERT_TRUE(runUntil([&] { return QXSession::loginSuccess(); }));

  EXPECT_EQ(handOver, (std::vector<std::string>{
                          "[QXWarriorInfoManager.onRecvLoginWarriorInfo]warriors = 0",
                          "[QXPrincessInfoManager.onRecvLoginPrincessInfo]princesses = 0",
                          "[QXLootInfoManager.onRecLoginLootInfo]",
                          "[QXItemInfoManager.onRecvItemInfo]",
                          "[QXVowPoolAwardInfoManager.onRecvVowLoginInfo]",
                          "loginSucceeded",
                          "[QXClassInfoManager.onRecvLoginInfo]",
                          "[QXPopularStarRankInfoMananger.onRecvLoginInfo]",
                          "[QXTrialClassInfoManager.onLoginRecvTrialInfo]",
                          "[QXEquipmentInfoManager.onLoginRecvEquimentInfo]",
                          // This harness loads no formula module, so the power is not rated.
                          "[QXForceValuationSystem.initForceValue]no formula module",
                          "[BeatBossInfoManager.onRecvLoginInfo]",
                      }));
  EXPECT_EQ(QXSession::localUserID(), "12345");
  EXPECT_EQ(QXSession::realLocalUserID(), "12345");
  EXPECT_NEAR(QXSession::deltaServerTime(), 3600000, 1000);
  EXPECT_EQ(QXSession::successiveDays(), 4);
  EXPECT_TRUE(QXSession::isMalowayDailyAward());
  // The later part's value won.
  EXPECT_EQ(QXSingletionManager::instance()->userInfoManager->userInfo().manorLvl, 30);

  // Not new (tollgate 1 finished), manor level 30: main scene, notice, login award.
  ASSERT_EQ(bundles.size(), 1u);
  EXPECT_EQ(bundles[0].address, "m/MainScene?ver=3__21.0");
  EXPECT_EQ(std::count(ui->log.begin(), ui->log.end(), "open:componentNotice/QXNoticeComponent/undefined/modal/parent"),
            1);
  EXPECT_EQ(events, (std::vector<std::string>{"stopGameLoading", "openLoginAwardRequest", "disposeLoadingBar"}));

  // The first ping goes at once, protected now, then every 20 s.
  const auto first = peer.expectRequest(20068);
  EXPECT_TRUE(first.wasProtected);
  EXPECT_TRUE(first.digestMatches);
  EXPECT_EQ(first.body["type"].toInt(), 0);
  loop.advance(19999);
  ASSERT_TRUE(runUntil([] { return true; }));
  EXPECT_FALSE(peer.takeRequest().has_value());
  loop.advance(1);
  EXPECT_TRUE(peer.expectRequest(20068).digestMatches);
  loop.advance(20000);
  EXPECT_TRUE(peer.expectRequest(20068).digestMatches);
}

}  // namespace
}  // namespace gametest

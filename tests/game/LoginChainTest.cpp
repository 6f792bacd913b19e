// From the first connection to a game entered and pinging, against the
// scripted server on loopback.
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>

#include "game/HeadlessPreloader.h"
#include "game/QXSingletionManager.h"
#include "platform/QXTestPlatform.h"
#include "runtime/amf/Amf3.h"
#include "tests/game/GameFixture.h"
#include "tests/support/CaseName.h"
#include "tests/support/NestedSharedArrays.h"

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

  // Up to the login parts: connected, formula version answered, LOGIN sent.
  void startLogin() {
    QXSession::currentPlatform() = std::make_shared<QXTestPlatform>();
    QXSession::currentPlatform()->setParams(
        runtime::amf::Value::object({{"userIdStr", runtime::amf::Value(std::string("7"))}}));
    startedPreloader = std::make_unique<HeadlessPreloader>("127.0.0.1", peer.port());
    startedPreloader->start();
    peer.expectRequest(20004);
    peer.reply(20004, ok(Value::object({{"version", Value(3)}})));
    peer.expectRequest(20000);
    peer.expectProtection(kNetSeed);
  }

  // Resident memory of this process, in bytes.
  static long residentBytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
  }

  std::unique_ptr<HeadlessPreloader> startedPreloader;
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
                          "[QXLootInfoManager.onRecLoginLootInfo]0 loots",
                          "[QXItemInfoManager.onRecvItemInfo]0 stacks",
                          "[QXVowPoolAwardInfoManager.onRecvVowLoginInfo]",
                          // Without a module the account is filled without the formulas' values.
                          "[QXUserInfoManager.onLoginResult]no formula module",
                          "loginSucceeded",
                          "[QXClassInfoManager.onRecvLoginInfo]honour 0 tree level 0",
                          "[QXPopularStarRankInfoMananger.onRecvLoginInfo]",
                          "[QXTrialClassInfoManager.onLoginRecvTrialInfo]",
                          "[QXEquipmentInfoManager.onLoginRecvEquimentInfo]0 pieces",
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

// Forty levels of arrays that each hold the one below twice, by reference:
// about 200 bytes on the wire that stand for 2^40 elements. Read as a number
// such a field is NaN; read as the user id it ends the login with its message.
// Either way each reply is handled in bounded time and memory.
struct BombCase {
  const char* name;
  const char* field;
  bool loginGoesOn;
};
void PrintTo(const BombCase& c, std::ostream* os) { *os << c.name; }

class SharedReferenceLogin : public LoginChain, public ::testing::WithParamInterface<BombCase> {};

TEST_P(SharedReferenceLogin, IsAnsweredInBoundedTimeAndMemory) {
  const Value bomb = runtime::amf::decode(testsupport::nestedSharedArrays(40));
  startLogin();
  std::vector<Value> parts = loginParts(0);
  parts[1].set(GetParam().field, bomb);
  ASSERT_LT(runtime::amf::encode(parts[1]).size(), 300U) << "the reply stays as small as it was sent";

  const long before = residentBytes();
  const auto started = std::chrono::steady_clock::now();
  for (const Value& part : parts) peer.reply(20000, part);
  ASSERT_TRUE(runUntil([&] { return QXSession::loginSuccess() || !ui->alerts.empty(); }));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
  EXPECT_LT(residentBytes() - before, 256L << 20);

  if (GetParam().loginGoesOn) {
    EXPECT_TRUE(QXSession::loginSuccess());
    EXPECT_TRUE(ui->alerts.empty());
  } else {
    EXPECT_FALSE(QXSession::loginSuccess());
    ASSERT_EQ(ui->alerts.size(), 1U);
    EXPECT_EQ(ui->alerts[0].text, "loginInfoCheckFail");
  }
  // Still responsive: the loop runs timers and the link is up.
  loop.advance(1000);
  EXPECT_TRUE(QXSession::nonFightConnectionManager()->isConnected());
}

INSTANTIATE_TEST_SUITE_P(LoginChain, SharedReferenceLogin,
                         ::testing::Values(BombCase{"AsANumber", "succesiveDays", true},
                                           BombCase{"AsTheManorLevel", "manorLvl", true},
                                           BombCase{"AsTheUserId", "userId", false}),
                         testsupport::CaseName());

}  // namespace
}  // namespace gametest

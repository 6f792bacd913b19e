// The test login module against the scripted server on loopback: the
// password check on the login connection, its refusal, its acceptance
// handing over to the game connection, a check that is never answered, a
// repeat held back by the send guard, and no password left in the local store.
#include <fstream>
#include <sstream>

#include "core/QXLocalCacheUtil.h"
#include "game/GameStartupHost.h"
#include "launcher/QXLoadConfig.h"
#include "launcher/QXLogin.h"
#include "network/QXSendProtector.h"
#include "platform/QXTestPlatform.h"
#include "tests/game/GameFixture.h"

namespace gametest {
namespace {

constexpr const char* kPassword = "s3cretPw77";

class TestLogin : public GameFixture {
 protected:
  void SetUp() override {
    makeMain();
    auto config = std::make_shared<QXLoadConfig>();
    config->parse("<config><appServer><ip>127.0.0.1</ip><port>" + std::to_string(peer.port()) +
                  "</port></appServer><httpAngentServerURL></httpAngentServerURL>"
                  "<platform><name>test</name></platform></config>");
    QXSession::xmlConfig() = config;
    QXSession::currentPlatform() = std::make_shared<QXTestPlatform>();
    host = std::make_unique<GameStartupHost>(main);
    module = std::make_shared<QXLogin>(*host);
    module->setFields("demo01", kPassword);
  }

  QXConnectionManager& loginLink() { return *QXSession::loginConnectionManager(); }

  std::unique_ptr<GameStartupHost> host;
  std::shared_ptr<QXLogin> module;
};

TEST_F(TestLogin, RefusedPairShowsTheMessageAndClosesTheLoginConnection) {
  module->login();
  const auto check = peer.expectRequest(19999);
  EXPECT_EQ(check.body["userid"].toText(), "demo01");
  EXPECT_EQ(check.body["pwd"].toText(), kPassword);
  peer.reply(19999, ok(Value::object({{"isLogin", Value(false)}})));
  ASSERT_TRUE(runUntil([&] { return module->errorText() == "密码不正确"; }));
  EXPECT_EQ(module->loginFrame(), "frame_normal");
  EXPECT_FALSE(loginLink().isConnected());
  EXPECT_EQ(module->userId(), "demo01");  // the fields keep their text
  EXPECT_TRUE(QXSession::currentPlatform()->getParams()["userIdStr"].isUndefined());
}

TEST_F(TestLogin, AcceptedPairGoesToTheTestAdapterAndTheGameConnection) {
  module->login();
  peer.expectRequest(19999);
  peer.reply(19999, ok(Value::object({{"isLogin", Value(true)}})));
  // The login link closes; the game link connects and the start-up pipe asks for the formula.
  ASSERT_TRUE(runUntil([&] { return QXSession::nonFightConnectionManager()->isConnected(); }));
  peer.expectRequest(20004);
  EXPECT_EQ(module->loginFrame(), "frame_disabled");
  const Value params = QXSession::currentPlatform()->getParams();
  EXPECT_EQ(params["userIdStr"].toText(), "demo01");
  EXPECT_EQ(params["passwordStr"].toText(), kPassword);
  EXPECT_EQ(params["platform"].toText(), "test");

  // The user id is remembered; the password is nowhere in the local store.
  EXPECT_EQ(QXSession::localCache()->getData("defaultUserId").toText(), "demo01");
  main.reset();
  std::ifstream in(storeFile(), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str().find(kPassword), std::string::npos);
}

TEST_F(TestLogin, UnansweredCheckEndsInAMessageAndAllowsAnotherTry) {
  module->login();
  peer.expectRequest(19999);
  loop.advance(QXLogin::CHECK_TIMEOUT_MS - 1);
  EXPECT_EQ(module->errorText(), "");
  loop.advance(1);
  EXPECT_EQ(module->errorText(), "loginTimeOut");
  EXPECT_FALSE(loginLink().isConnected());
  // A second attempt sends the check again.
  module->login();
  EXPECT_EQ(peer.expectRequest(19999).body["userid"].toText(), "demo01");
}

// Enter held down repeats. A repeat just after a refusal meets the 300 ms
// repeat guard of outgoing packets and sends nothing: it must leave nothing
// waiting for an answer, or the player's next try is ignored and ends in the
// time-out.
TEST_F(TestLogin, ACheckHeldBackByTheRepeatGuardGoesOutOnceItsIntervalIsOver) {
  module->setFields("demo01", "wrongpass");
  module->login();
  peer.expectRequest(19999);
  peer.reply(19999, ok(Value::object({{"isLogin", Value(false)}})));
  ASSERT_TRUE(runUntil([&] { return module->errorText() == "密码不正确"; }));
  // The right password typed and Enter pressed at once, within the guard's
  // interval of the last check: held back, not lost.
  module->setFields("demo01", kPassword);
  module->login();
  module->login();  // a repeat of the key while the check waits changes nothing
  loop.advance(QXSendProtector::REPEAT_INTERVAL_MS);
  EXPECT_EQ(peer.expectRequest(19999).body["pwd"].toText(), kPassword);
  peer.reply(19999, ok(Value::object({{"isLogin", Value(true)}})));
  ASSERT_TRUE(runUntil([&] { return QXSession::nonFightConnectionManager()->isConnected(); }));
  EXPECT_TRUE(peer.requests().empty() || peer.requests().front().protocolId != 19999) << "one check only";
  EXPECT_NE(module->errorText(), "loginTimeOut");
}

// With the server unreachable the check ends at once, in the message the
// player reads on the panel, and nothing takes the link over later (no
// tunnel is configured); once the server is there again the next try
// reaches it over the socket.
TEST_F(TestLogin, AnUnreachableServerEndsTheCheckAtOnceAndALaterTryReachesIt) {
  // The server list cannot be fetched either; its reason shows first.
  ASSERT_TRUE(runUntil([&] { return module->errorText() != QXLogin::HINT; }));
  peer.stopListening();
  module->login();
  ASSERT_TRUE(runUntil([&] { return module->errorText() == "connectSeversLost"; }));
  EXPECT_FALSE(loginLink().isConnected());
  EXPECT_FALSE(loginLink().watchRunning());
  loop.advance(QXLogin::CHECK_TIMEOUT_MS + 30000);  // past the time-out and the 21 s watch
  EXPECT_EQ(module->errorText(), "connectSeversLost");

  testsupport::GameServerPeer back(loop);
  QXSession::xmlConfig()->parse("<config><appServer><ip>127.0.0.1</ip><port>" + std::to_string(back.port()) +
                                "</port></appServer><httpAngentServerURL></httpAngentServerURL>"
                                "<platform><name>test</name></platform></config>");
  module->login();
  EXPECT_EQ(back.expectRequest(19999).body["userid"].toText(), "demo01");
  back.reply(19999, ok(Value::object({{"isLogin", Value(true)}})));
  ASSERT_TRUE(runUntil([&] { return QXSession::nonFightConnectionManager()->isConnected(); }));
  back.expectRequest(20004);
}

TEST_F(TestLogin, AServerNamingAStorePlatformLogsInThroughItsAdapter) {
  EXPECT_TRUE(module->loginPlatform().userLoginParam().isNull()) << "null before any login";
  QXSession::xmlConfig()->parse("<config><appServer><ip>127.0.0.1</ip><port>" + std::to_string(peer.port()) +
                                "</port></appServer><httpAngentServerURL></httpAngentServerURL>"
                                "<platform><name>benchrun</name><userid>1080</userid></platform></config>");
  module->login();
  // No password check: LOGIN leaves on the game connection with the adapter's parameters.
  const auto login = peer.expectRequest(20000);
  EXPECT_EQ(login.body["userIdStr"].toText(), "1080");
  EXPECT_EQ(module->loginPlatform().userLoginParam()["userIdStr"].toText(), "1080");
  EXPECT_FALSE(loginLink().isConnected());
  EXPECT_TRUE(QXSession::currentPlatform()->isTestPlatform()) << "the session's adapter stays";
}

}  // namespace
}  // namespace gametest

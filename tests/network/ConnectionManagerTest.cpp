#include <gtest/gtest.h>

#include "LinkFixture.h"
#include "core/QXSession.h"
#include "network/QXSendPackage.h"
#include "network/QXHttpConnection.h"
#include "security/QXNetSecurity.h"
#include "tests/support/LoopPump.h"

namespace nettest {
namespace {

using Manager = LinkFixture;

TEST_F(Manager, LateConnectSucceedsOnceAndTheWatchEnds) {
  loop.advance(5000);
  connectManager();
  EXPECT_EQ(recorder.count(QXConnectionManager::CONNECT_SUCCEEDED), 1u);
  EXPECT_EQ(std::any_cast<QXConnectionManager*>(recorder.calls.back().second[0]), &manager);
  EXPECT_FALSE(manager.watchRunning());
  loop.advance(30000);
  EXPECT_EQ(recorder.calls.size(), 1u);
  EXPECT_FALSE(context.isConnectHttp);
}

TEST_F(Manager, RefusedSocketFallsBackToTheTunnelAt21Seconds) {
  const auto port = peer.port();
  peer.stopListening();
  manager.connect("127.0.0.1", port, "http://127.0.0.1:1/agent");
  QXSendPackage::send(manager, 19999, Value::object({{"user", "a"}}));
  ASSERT_TRUE(runUntil([&] { return recorder.count(QXConnectionManager::CONNECT_FAILED) == 1; }));
  EXPECT_TRUE(manager.watchRunning());
  loop.advance(20999);
  EXPECT_TRUE(std::dynamic_pointer_cast<QXSocketConnection>(manager.getConnection()));
  loop.advance(1);
  auto tunnel = std::dynamic_pointer_cast<QXHttpConnection>(manager.getConnection());
  ASSERT_TRUE(tunnel);
  EXPECT_TRUE(context.isConnectHttp);
  EXPECT_EQ(tunnel->getServerIP(), "127.0.0.1");
  EXPECT_EQ(tunnel->getServerPort(), port);
  ASSERT_TRUE(tunnel->getSendPackageList());
  EXPECT_EQ(tunnel->getSendPackageList()->size(), 1u);  // the password check moved over
  EXPECT_EQ(tunnel->getServerURL(), "http://127.0.0.1:1/agent");
  // No agent listens there: the failed token request reports a close.
  EXPECT_TRUE(testsupport::pumpUntil(loop, [&] { return recorder.count(QXConnectionManager::CONNECT_CLOSE) == 1; }));

  // From now on every manager tunnels, without a watch.
  QXConnectionManager other(context);
  other.connect("127.0.0.1", port, "");
  EXPECT_TRUE(std::dynamic_pointer_cast<QXHttpConnection>(other.getConnection()));
  EXPECT_FALSE(other.watchRunning());
}

TEST_F(Manager, SessionTunnelChoiceSkipsTheSocket) {
  QXSession::isConnectHttp() = true;
  manager.connect("127.0.0.1", peer.port(), "");
  EXPECT_TRUE(std::dynamic_pointer_cast<QXHttpConnection>(manager.getConnection()));
  EXPECT_FALSE(manager.watchRunning());
}

TEST_F(Manager, DisconnectWithoutLinkDoesNothing) {
  QXConnectionManager fight(context);
  fight.disConnect();
  EXPECT_FALSE(fight.isConnected());
  EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(Manager, ProtectedRequestsOnTheWire) {
  connectManager();
  const double seed = 0.7324567891234567;
  auto security = std::make_shared<QXNetSecurity>(seed, context.protection);
  manager.setNetSecurity(security);
  peer.expectProtection(seed);

  QXSendPackage::send(manager, 20001, Value::object({{"cmd", "gold"}}));
  QXSendPackage::send(manager, 20001, Value::object({{"cmd", "gold"}}));  // refused by the guard: no draw
  EXPECT_EQ(security->randomSeed().getCount(), 1);
  loop.advance(300);
  QXSendPackage::send(manager, 20001, Value::object({{"cmd", "gold"}}));
  QXSendPackage::send(manager, 20068);  // the id alone still gets a body
  EXPECT_EQ(security->randomSeed().getCount(), 3);

  auto first = peer.expectRequest(20001);
  auto second = peer.expectRequest(20001);
  auto ping = peer.expectRequest(20068);
  for (const auto* r : {&first, &second, &ping}) {
    EXPECT_TRUE(r->wasProtected);
    EXPECT_TRUE(r->digestMatches);
  }
  EXPECT_EQ(first.body["cmd"].text(), "gold");
  EXPECT_NE(first.body["obstruct"].text(), second.body["obstruct"].text());  // draws 0.34567 and 0.69134
  EXPECT_EQ(ping.body.size(), 1u);
  EXPECT_EQ(ping.body["obstruct"].text().size(), 32u);

  // A refused oversized request draws nothing either.
  EXPECT_THROW(QXSendPackage::send(manager, 20002, Value::object({{"t", std::string(32760, 'x')}})),
               std::length_error);
  EXPECT_EQ(security->randomSeed().getCount(), 3);

  // A new connect starts unprotected.
  manager.connect("127.0.0.1", peer.port(), "");
  EXPECT_FALSE(manager.getNetSecurity());
  ASSERT_TRUE(runUntil([&] { return manager.isConnected(); }));
  QXSendPackage::send(manager, 20004, Value::object());
  EXPECT_FALSE(peer.expectRequest(20004).wasProtected);
}

}  // namespace
}  // namespace nettest

#include <gtest/gtest.h>

#include "LinkFixture.h"
#include "core/QXSession.h"
#include "network/QXSendPackage.h"
#include "network/QXHttpConnection.h"
#include "network/QXUpwardProtocol.h"
#include "security/QXNetSecurity.h"
#include "tests/core/TraceCapture.h"
#include "tests/support/TunnelAgent.h"
#include "tests/support/LoopPump.h"

namespace nettest {
namespace {

using Manager = LinkFixture;
using testsupport::Bytes;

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
  EXPECT_EQ(tunnel->getServerIP(), "127.0.0.1");
  EXPECT_EQ(tunnel->getServerPort(), port);
  ASSERT_TRUE(tunnel->getSendPackageList());
  EXPECT_EQ(tunnel->getSendPackageList()->size(), 1u);  // the password check moved over
  EXPECT_EQ(tunnel->getServerURL(), "http://127.0.0.1:1/agent");
  // No agent listens there: the failed token request reports a close, and a
  // tunnel that never connected gives the run's choice up: the next connect
  // tries the socket again, so a server that comes back is found.
  EXPECT_TRUE(testsupport::pumpUntil(loop, [&] { return recorder.count(QXConnectionManager::CONNECT_CLOSE) == 1; }));
  EXPECT_FALSE(context.isConnectHttp);
  QXConnectionManager other(context);
  other.connect("127.0.0.1", port, "http://127.0.0.1:1/agent");
  EXPECT_TRUE(std::dynamic_pointer_cast<QXSocketConnection>(other.getConnection()));
  EXPECT_TRUE(other.watchRunning());
}

// While the tunnel the fallback made is up (or still being set up), every
// manager tunnels, without a watch.
TEST_F(Manager, AfterAFallbackEveryManagerTunnelsWhileTheTunnelStands) {
  testsupport::TunnelAgent agent;
  agent.holdTokenAnswers();
  const auto port = peer.port();
  peer.stopListening();
  manager.connect("127.0.0.1", port, agent.url());
  ASSERT_TRUE(runUntil([&] { return recorder.count(QXConnectionManager::CONNECT_FAILED) == 1; }));
  loop.advance(21000);
  ASSERT_TRUE(std::dynamic_pointer_cast<QXHttpConnection>(manager.getConnection()));
  ASSERT_TRUE(testsupport::pumpUntil(loop, [&] { return agent.heldTokenRequests() == 1; }));
  EXPECT_TRUE(context.isConnectHttp);
  QXConnectionManager other(context);
  other.connect("127.0.0.1", port, agent.url());
  EXPECT_TRUE(std::dynamic_pointer_cast<QXHttpConnection>(other.getConnection()));
  EXPECT_FALSE(other.watchRunning());
}

// Without a tunnel address there is nothing to fall back to: at 21 s the
// socket that did not connect ends in the close key, and the run keeps
// using sockets.
TEST_F(Manager, WithoutATunnelTheSocketEndsInACloseAt21Seconds) {
  const auto port = peer.port();
  peer.stopListening();
  manager.connect("127.0.0.1", port, "");
  ASSERT_TRUE(runUntil([&] { return recorder.count(QXConnectionManager::CONNECT_FAILED) == 1; }));
  loop.advance(21000);
  EXPECT_EQ(recorder.count(QXConnectionManager::CONNECT_CLOSE), 1u);
  EXPECT_FALSE(context.isConnectHttp);
  EXPECT_FALSE(manager.watchRunning());
  EXPECT_FALSE(manager.isConnected());
  manager.connect("127.0.0.1", port, "");
  EXPECT_TRUE(std::dynamic_pointer_cast<QXSocketConnection>(manager.getConnection()));
  EXPECT_TRUE(manager.watchRunning());
}

// A link the caller ended is not brought back behind its back: the watch ends
// with it, and nothing happens at 21 s.
TEST_F(Manager, DisconnectEndsTheConnectWatch) {
  const auto port = peer.port();
  peer.stopListening();
  manager.connect("127.0.0.1", port, "http://127.0.0.1:1/agent");
  ASSERT_TRUE(runUntil([&] { return recorder.count(QXConnectionManager::CONNECT_FAILED) == 1; }));
  manager.disConnect();
  EXPECT_FALSE(manager.watchRunning());
  loop.advance(30000);
  EXPECT_TRUE(std::dynamic_pointer_cast<QXSocketConnection>(manager.getConnection()));
  EXPECT_FALSE(context.isConnectHttp);
  EXPECT_EQ(recorder.count(QXConnectionManager::CONNECT_CLOSE), 0u);
}

TEST_F(Manager, SessionTunnelChoiceSkipsTheSocket) {
  QXSession::isConnectHttp() = true;
  manager.connect("127.0.0.1", peer.port(), "");
  EXPECT_TRUE(std::dynamic_pointer_cast<QXHttpConnection>(manager.getConnection()));
  EXPECT_FALSE(manager.watchRunning());
}

// The platform's first-data step runs on the connected event, with the socket
// itself, before the connected state and before the queue is written.
TEST_F(Manager, FirstDataStepRunsOnTheConnectedEventBeforeAnyWrite) {
  std::vector<std::string> order;
  recorder.on(QXConnectionManager::CONNECT_SUCCEEDED, [&](const QXFunctionArgs&) { order.push_back("success"); });
  context.sendFirstHttpData = [&](const std::any& socket, const std::string& host, std::int32_t port) {
    auto* raw = std::any_cast<asio::ip::tcp::socket*>(socket);
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->remote_endpoint().port(), peer.port());
    EXPECT_EQ(host, "127.0.0.1");
    EXPECT_EQ(port, peer.port());
    EXPECT_FALSE(manager.isConnected());
    EXPECT_TRUE(manager.getConnection()->getSendPackageList());  // the queue is not written yet
    order.push_back("first data");
  };
  manager.connect("127.0.0.1", peer.port(), "");
  QXSendPackage::send(manager, 20001, Value::object());
  ASSERT_TRUE(runUntil([&] { return manager.isConnected(); }));
  EXPECT_EQ(order, (std::vector<std::string>{"first data", "success"}));
  EXPECT_EQ(peer.expectRequest(20001).protocolId, 20001);
}

// The switch is read as it stands when a packet goes or comes; on, both the
// request id (but the ping's) and the reply go to the trace, secrets left out.
TEST_F(Manager, TraceSwitchTracesRequestsAndReplies) {
  bool on = false;
  context.traceGameDataPackage = [&] { return on; };
  connectManager();
  TraceCapture trace;
  auto traced = [&](std::string_view part) {
    std::size_t n = 0;
    for (const auto& [level, line] : trace.lines) n += line.find(part) != std::string::npos;
    return n;
  };
  QXSendPackage::send(manager, 20001, Value::object());
  peer.reply(20001, ok(Value::object({{"netSeed", 0.5}})));
  ASSERT_TRUE(runUntil([&] { return recorder.count("20001") == 1; }));
  EXPECT_EQ(traced("protocolID"), 0u);

  on = true;
  loop.advance(300);
  QXSendPackage::send(manager, 20001, Value::object());
  QXSendPackage::send(manager, QXUpwardProtocol::PING);
  peer.reply(20001, ok(Value::object({{"netSeed", 0.5}, {"gold", 12}})));
  ASSERT_TRUE(runUntil([&] { return recorder.count("20001") == 2; }));
  EXPECT_EQ(traced("[QXSendPackage.writeShort]send request to server, protocolID =20001"), 1u);
  EXPECT_EQ(traced("protocolID =20068"), 0u);
  EXPECT_EQ(traced("protocolID:20001\nbody:"), 1u);
  EXPECT_EQ(traced("gold=12"), 1u);
  EXPECT_EQ(traced("0.5"), 0u);
}

// Worked out by hand from the wire's rules (draw, digest text, MD5, AMF3, the
// mask schedule, framing) with the deployed protection settings: netSeed
// 0.7324567891234567, first draw 0.34567, digest text
// "6913.745669999999qxTowerLink*2620001.34567".
TEST_F(Manager, ProtectedRequestHasItsKnownBytes) {
  const std::string expected =
      "004b004e210a0b011173656375726974790c73af3797e697caf6daf7f39d379bc3f1298c8e21bc9c8e558899e6aa7dcff1c424c2c2a3"
      "34910ff361c405a86197c4a038cfa2c573cfb1a8710101";
  Bytes frame;
  for (std::size_t i = 0; i < expected.size(); i += 2)
    frame.push_back(static_cast<std::uint8_t>(std::stoi(expected.substr(i, 2), nullptr, 16)));

  connectManager();
  manager.setNetSecurity(std::make_shared<QXNetSecurity>(0.7324567891234567, context.protection));
  QXSendPackage::send(manager, 20001, Value::object({{"cmd", "gold"}}));
  const auto request = peer.expectRequest(20001);
  EXPECT_EQ(QXConnection::frameOf(request.payload), frame);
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

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "LinkFixture.h"
#include "network/QXHttpConnection.h"
#include "network/QXSendPackage.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Http.h"
#include "runtime/amf/Amf3.h"
#include "tests/support/LoopPump.h"
#include "tests/support/SilentListener.h"
#include "tests/support/TunnelAgent.h"

namespace nettest {
namespace {

using testsupport::Bytes;
using testsupport::GameServerPeer;
using testsupport::TunnelAgent;
using Agent = TunnelAgent::Command;

constexpr int kConnect = QXHttpConnection::COMMAND_NEW_CONNECTION;
constexpr int kPackage = QXHttpConnection::COMMAND_NEW_PACKAGE;
constexpr int kClose = QXHttpConnection::COMMAND_DIS_CONNECTION;

class HttpTunnel : public LinkFixture {
 protected:
  TunnelAgent agent;

  void SetUp() override { context.isConnectHttp = true; }

  bool pumpUntil(const std::function<bool()>& done) { return testsupport::pumpUntil(loop, done); }
  void settle() { testsupport::pumpFor(loop, std::chrono::milliseconds(30)); }

  std::shared_ptr<QXHttpConnection> tunnel() { return std::dynamic_pointer_cast<QXHttpConnection>(manager.getConnection()); }

  void connectTunnel() {
    manager.connect("127.0.0.1", peer.port(), agent.url());
    ASSERT_TRUE(tunnel());
    ASSERT_TRUE(pumpUntil([&] { return manager.isConnected() && peer.hasClient(); }));
  }

  // Steps one poll period and waits for its collecting request's answer. A
  // request still in flight is let finish first, so that the one counted is
  // the period's own.
  void pollOnce() {
    ASSERT_TRUE(pumpUntil([&] { return !tunnel()->requestInFlight(); }));
    const auto before = agent.count(kPackage);
    loop.advance(QXHttpConnection::HTTP_PING_TO_SERVER_CYCLE);
    ASSERT_TRUE(pumpUntil([&] { return agent.count(kPackage) > before && !tunnel()->requestInFlight(); }));
  }

  // Frames written through the tunnel, as the agent got them.
  std::vector<Bytes> carriedFrames() const {
    std::vector<Bytes> out;
    for (const auto& command : agent.commands())
      if (command.cmd == kPackage && !command.body.empty()) out.push_back(command.body);
    return out;
  }

  std::vector<std::int16_t> idsAtPeer(std::size_t expected) {
    EXPECT_TRUE(pumpUntil([&] { return peer.requests().size() >= expected; }));
    std::vector<std::int16_t> ids;
    for (const auto& request : peer.requests()) ids.push_back(request.protocolId);
    return ids;
  }

  std::string wallText() const { return std::to_string(clock.wallMs()); }
};

Bytes word(std::int16_t value) {
  const auto raw = static_cast<std::uint16_t>(value);
  return {static_cast<std::uint8_t>(raw >> 8), static_cast<std::uint8_t>(raw & 0xFF)};
}

Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// One record of a command 11 answer: its length, then the server's frame.
Bytes record(const Bytes& frame) { return concat({word(static_cast<std::int16_t>(frame.size())), frame}); }

TEST_F(HttpTunnel, TokenFlowAndTheRequestsItShapes) {
  loop.advance(1234);
  connectTunnel();
  EXPECT_EQ(recorder.count(QXConnectionManager::CONNECT_SUCCEEDED), 1u);
  EXPECT_EQ(tunnel()->getClientToken(), TunnelAgent::tokenFor(1));

  const auto first = agent.commands().at(0);
  EXPECT_EQ(first.cmd, kConnect);
  EXPECT_EQ(first.target, "/tunnel?dateTime=" + wallText());
  EXPECT_EQ(first.contentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(first.params.at("ip"), "127.0.0.1");
  EXPECT_EQ(first.params.at("port"), std::to_string(peer.port()));

  // A second connect while holding the token sends nothing.
  tunnel()->connect("127.0.0.1", peer.port());
  settle();
  EXPECT_EQ(agent.count(kConnect), 1u);
  EXPECT_EQ(tunnel()->getClientToken(), TunnelAgent::tokenFor(1));

  pollOnce();
  const auto poll = agent.commands().back();
  EXPECT_EQ(poll.status, 200);  // the agent found the token, escaped as it was
  EXPECT_EQ(poll.target, "/tunnel?cmd=11&token=" + runtime::HttpClient::percentEncode(TunnelAgent::tokenFor(1)) +
                             "&packageLength=0&dateTime=" + wallText());
  EXPECT_EQ(poll.contentType, "application/octet-stream");
  EXPECT_TRUE(poll.body.empty());
}

// The test agent (also the dev server's) opens connections on this machine
// only, whatever address a client names; nothing is sent anywhere else.
TEST_F(HttpTunnel, TheAgentRelaysToThisMachineOnly) {
  manager.connect("192.0.2.1", 18001, agent.url());
  ASSERT_TRUE(pumpUntil([&] { return agent.count(kConnect) == 1 && !agent.commands().empty(); }));
  settle();
  EXPECT_EQ(agent.commands().at(0).status, 403);
  EXPECT_EQ(agent.openSessions(), 0u);
  EXPECT_FALSE(manager.isConnected());
}

TEST_F(HttpTunnel, PacketsQueuedBeforeTheTokenGoFirstInOrder) {
  agent.holdTokenAnswers();
  manager.connect("127.0.0.1", peer.port(), agent.url());
  QXSendPackage::send(manager, 20001, Value::object({{"n", 1}}));
  QXSendPackage::send(manager, 20002, Value::object({{"n", 2}}));
  ASSERT_TRUE(tunnel()->getSendPackageList());
  EXPECT_EQ(tunnel()->getSendPackageList()->size(), 2u);

  std::size_t committedAtSuccess = 0;
  recorder.on(QXConnectionManager::CONNECT_SUCCEEDED, [&](const QXFunctionArgs&) {
    committedAtSuccess = tunnel()->pendingFrames();
    EXPECT_TRUE(tunnel()->requestInFlight());
    QXSendPackage::send(manager, 20010, Value::object({{"n", 3}}));
  });
  ASSERT_TRUE(pumpUntil([&] { return agent.heldTokenRequests() == 1; }));
  agent.releaseTokenAnswers();
  EXPECT_EQ(idsAtPeer(3), (std::vector<std::int16_t>{20001, 20002, 20010}));
  EXPECT_EQ(committedAtSuccess, 2u);  // both queued frames were handed over before the key ran
  EXPECT_EQ(peer.requests()[1].body["n"].toInt(), 2);
  EXPECT_EQ(carriedFrames().size(), 3u);
}

TEST_F(HttpTunnel, FortyBytePayloadGoesOutAsA43ByteFrame) {
  connectTunnel();
  Bytes payload = word(20001);
  const std::string amf = runtime::amf::encode(Value(std::string(36, 'q')));
  payload.insert(payload.end(), amf.begin(), amf.end());
  ASSERT_EQ(payload.size(), 40u);
  tunnel()->send(payload);
  ASSERT_TRUE(pumpUntil([&] { return carriedFrames().size() == 1; }));
  const auto command = agent.commands().back();
  EXPECT_EQ(command.params.at("packageLength"), "43");
  ASSERT_EQ(command.body.size(), 43u);
  EXPECT_EQ(command.body[0], 0);
  EXPECT_EQ(command.body[1], 41);
  EXPECT_EQ(command.body[2], 0);
  EXPECT_EQ(Bytes(command.body.begin() + 3, command.body.end()), payload);
  EXPECT_EQ(idsAtPeer(1).at(0), 20001);
  EXPECT_EQ(peer.requests()[0].body.toText(), std::string(36, 'q'));
}

TEST_F(HttpTunnel, PacketsSentTogetherKeepTheirOrderOneRequestAtATime) {
  connectTunnel();
  for (std::int16_t id : {20001, 20002, 20010, 20011, 20012}) QXSendPackage::send(manager, id, Value::object());
  EXPECT_TRUE(tunnel()->requestInFlight());
  EXPECT_EQ(tunnel()->pendingFrames(), 5u);
  EXPECT_EQ(idsAtPeer(5), (std::vector<std::int16_t>{20001, 20002, 20010, 20011, 20012}));
  EXPECT_EQ(carriedFrames().size(), 5u);
}

TEST_F(HttpTunnel, AnswersWithNoFramesAndWithSeveral) {
  connectTunnel();
  agent.scriptAnswer(concat({word(1), word(0)}));
  pollOnce();
  EXPECT_EQ(recorder.count("20001"), 0u);

  const Bytes one = GameServerPeer::frame(GameServerPeer::replyBody(20001, ok(Value::object({{"k", 1}}))));
  const Bytes two = GameServerPeer::frame(GameServerPeer::replyBody(20002, ok(Value::object({{"k", 2}}))));
  agent.scriptAnswer(concat({word(1), word(2), record(one), record(two)}));
  pollOnce();
  ASSERT_EQ(recorder.values("20001").size(), 1u);
  EXPECT_EQ(recorder.values("20001")[0]["k"].toInt(), 1);
  EXPECT_EQ(recorder.values("20002")[0]["k"].toInt(), 2);
  const auto first = std::find(recorder.log.begin(), recorder.log.end(), "key:20001");
  const auto second = std::find(recorder.log.begin(), recorder.log.end(), "key:20002");
  EXPECT_LT(first, second);

  // Relayed: two replies the server sent between polls come in one answer.
  peer.reply(20010, ok());
  peer.reply(20011, ok());
  pollOnce();
  EXPECT_EQ(recorder.count("20010"), 1u);
  EXPECT_EQ(recorder.count("20011"), 1u);
  EXPECT_TRUE(manager.isConnected());
}

TEST_F(HttpTunnel, ServerCloseEndsTheTunnel) {
  connectTunnel();
  peer.close();
  pollOnce();
  EXPECT_EQ(recorder.count(QXConnectionManager::CONNECT_CLOSE), 1u);
  EXPECT_FALSE(manager.isConnected());
  const auto requests = agent.count(kPackage);
  QXSendPackage::send(manager, 20001, Value::object());
  ASSERT_TRUE(manager.getConnection()->getSendPackageList());
  EXPECT_EQ(manager.getConnection()->getSendPackageList()->size(), 1u);  // queued, never sent
  loop.advance(5000);
  settle();
  EXPECT_EQ(agent.count(kPackage), requests);
}

TEST_F(HttpTunnel, OneCollectingRequestEveryPeriodWithoutTraffic) {
  connectTunnel();
  ASSERT_EQ(agent.count(kPackage), 0u);
  std::vector<std::string> stamps;
  for (int period = 1; period <= 6; ++period) {
    loop.advance(QXHttpConnection::HTTP_PING_TO_SERVER_CYCLE - 1);
    settle();
    EXPECT_EQ(agent.count(kPackage), static_cast<std::size_t>(period - 1));
    loop.advance(1);
    ASSERT_TRUE(pumpUntil([&] { return agent.count(kPackage) == static_cast<std::size_t>(period); }));
    ASSERT_TRUE(pumpUntil([&] { return !tunnel()->requestInFlight(); }));
    stamps.push_back(agent.commands().back().params.at("dateTime"));
  }
  for (std::size_t i = 1; i < stamps.size(); ++i)
    EXPECT_EQ(std::stoll(stamps[i]) - std::stoll(stamps[i - 1]), QXHttpConnection::HTTP_PING_TO_SERVER_CYCLE);
}

TEST_F(HttpTunnel, AFrameThatNeverLeftIsSentAgainExactlyOnce) {
  connectTunnel();
  const std::string agentUrl = agent.url();
  tunnel()->setServerURL("http://127.0.0.1:1/tunnel");  // the agent cannot be reached for a while
  QXSendPackage::send(manager, 20001, Value::object({{"once", true}}));
  ASSERT_TRUE(pumpUntil([&] { return !tunnel()->requestInFlight(); }));
  EXPECT_EQ(tunnel()->pendingFrames(), 1u);
  tunnel()->setServerURL(agentUrl);
  pollOnce();
  EXPECT_EQ(idsAtPeer(1), std::vector<std::int16_t>{20001});
  pollOnce();
  settle();
  EXPECT_EQ(peer.requests().size(), 1u);
  EXPECT_EQ(recorder.count(QXConnectionManager::CONNECT_CLOSE), 0u);
}

TEST_F(HttpTunnel, FailedPacketCommandsEndInAClose) {
  struct Case {
    const char* name;
    std::function<void()> breakIt;
    int periodsToClose;
  };
  const std::vector<Case> cases = {
      {"agent error", [&] { agent.failPackages(1, 500); }, 0},
      {"agent gone", [&] { tunnel()->setServerURL("http://127.0.0.1:1/tunnel"); },
       QXHttpConnection::MAX_UNSENT_REQUESTS - 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    context.isConnectHttp = true;
    connectTunnel();
    const auto closes = recorder.count(QXConnectionManager::CONNECT_CLOSE);
    c.breakIt();
    // Each case its own id: the repeat guard refuses the same packet at once again.
    QXSendPackage::send(manager, static_cast<std::int16_t>(20001 + (&c - cases.data())), Value::object());
    auto link = tunnel();
    ASSERT_TRUE(pumpUntil([&] { return !link->requestInFlight(); }));
    for (int period = 0; period < c.periodsToClose; ++period) {
      EXPECT_EQ(recorder.count(QXConnectionManager::CONNECT_CLOSE), closes);
      loop.advance(QXHttpConnection::HTTP_PING_TO_SERVER_CYCLE);
      ASSERT_TRUE(pumpUntil([&] { return !link->requestInFlight(); }));
    }
    EXPECT_EQ(recorder.count(QXConnectionManager::CONNECT_CLOSE), closes + 1);
    EXPECT_FALSE(manager.isConnected());
    peer.close();
  }
}

TEST_F(HttpTunnel, ATokenAnswerThatNeverComesTimesOut) {
  agent.holdTokenAnswers();
  manager.connect("127.0.0.1", peer.port(), agent.url());
  QXSendPackage::send(manager, 20001, Value::object());
  ASSERT_TRUE(pumpUntil([&] { return agent.heldTokenRequests() == 1; }));
  loop.advance(QXHttpConnection::REQUEST_TIMEOUT - 1);
  EXPECT_EQ(recorder.count(QXConnectionManager::CONNECT_CLOSE), 0u);
  loop.advance(1);
  EXPECT_EQ(recorder.count(QXConnectionManager::CONNECT_CLOSE), 1u);
  EXPECT_FALSE(manager.isConnected());
  agent.releaseTokenAnswers();
}

TEST_F(HttpTunnel, TokenAnswersWithoutATokenReportAClose) {
  for (const char* answer : {"<clientToken>  </clientToken>", "<other>x</other>", "<clientToken>x", ""}) {
    SCOPED_TRACE(answer);
    agent.answerTokenRequestsWith(answer);
    const auto closes = recorder.count(QXConnectionManager::CONNECT_CLOSE);
    // A tunnel that never connected gives the run's choice up: choose it again.
    context.isConnectHttp = true;
    manager.connect("127.0.0.1", peer.port(), agent.url());
    ASSERT_TRUE(pumpUntil([&] { return recorder.count(QXConnectionManager::CONNECT_CLOSE) == closes + 1; }));
    EXPECT_FALSE(manager.isConnected());
  }
}

TEST_F(HttpTunnel, TokenIsTrimmedOfSurroundingSpace) {
  agent.answerTokenRequestsWith("<status>ok</status>\n<clientToken>\n  abc&amp;1 \n</clientToken>\n");
  manager.connect("127.0.0.1", peer.port(), agent.url());
  ASSERT_TRUE(pumpUntil([&] { return manager.isConnected(); }));
  EXPECT_EQ(tunnel()->getClientToken(), "abc&1");
}

TEST_F(HttpTunnel, MalformedAnswersCloseAndUnknownWordsAreIgnored) {
  const Bytes frame = GameServerPeer::frame(GameServerPeer::replyBody(20001, ok()));
  struct Case {
    const char* name;
    Bytes answer;
    bool closes;
  };
  const std::vector<Case> cases = {
      {"unknown word", word(7), false},
      {"one byte", {1}, true},
      {"no count", word(1), true},
      {"count beyond the records", concat({word(1), word(2), record(frame)}), true},
      {"negative count", concat({word(1), word(-1)}), true},
      {"empty record", concat({word(1), word(1), word(0)}), true},
      {"record cut short", concat({word(1), word(1), word(static_cast<std::int16_t>(frame.size() + 5)), frame}), true},
      {"bytes after the records", concat({word(1), word(1), record(frame), word(9)}), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    context.isConnectHttp = true;
    connectTunnel();
    const auto closes = recorder.count(QXConnectionManager::CONNECT_CLOSE);
    agent.scriptAnswer(c.answer);
    pollOnce();
    EXPECT_EQ(recorder.count(QXConnectionManager::CONNECT_CLOSE), closes + (c.closes ? 1 : 0));
    EXPECT_EQ(manager.isConnected(), !c.closes);
    EXPECT_EQ(recorder.count("20001"), 0u);  // a broken answer delivers nothing
    peer.close();
  }
}

TEST_F(HttpTunnel, DisconnectTellsTheAgentAndEndsAtOnce) {
  connectTunnel();
  const std::string token = *tunnel()->getClientToken();
  manager.disConnect();
  EXPECT_FALSE(manager.isConnected());
  ASSERT_TRUE(pumpUntil([&] { return agent.count(kClose) == 1; }));
  const auto command = agent.commands().back();
  EXPECT_EQ(command.params.at("token"), token);
  EXPECT_EQ(command.contentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(command.target.rfind("/tunnel?dateTime=", 0), 0u);
  EXPECT_TRUE(pumpUntil([&] { return peer.clientClosed(); }));
  loop.advance(2000);
  settle();
  EXPECT_EQ(agent.count(kPackage), 0u);
  EXPECT_EQ(recorder.count(QXConnectionManager::CONNECT_CLOSE), 0u);
}

// However slow the answer of a packet request, the tick that fell during it
// still collects: what the server sends next is not held back a whole period.
TEST_F(HttpTunnel, ATickDuringARequestCollectsOnceItIsAnswered) {
  connectTunnel();
  QXSendPackage::send(manager, 20001, Value::object({{"n", 1}}));
  ASSERT_TRUE(tunnel()->requestInFlight());
  loop.advance(QXHttpConnection::HTTP_PING_TO_SERVER_CYCLE);  // the answer cannot be in: the loop has not run
  ASSERT_TRUE(pumpUntil([&] { return agent.count(kPackage) == 2 && !tunnel()->requestInFlight(); }));
  EXPECT_EQ(carriedFrames().size(), 1u);
  ASSERT_TRUE(pumpUntil([&] { return !peer.requests().empty(); }));

  peer.reply(20001, ok(Value::object({{"n", 9}})));
  recorder.watch("20001");
  pollOnce();
  ASSERT_EQ(recorder.values("20001").size(), 1u);
  EXPECT_EQ(recorder.values("20001")[0]["n"].toInt(), 9);
  settle();
  EXPECT_EQ(agent.count(kPackage), 3u);  // no request beyond the period's
}

TEST_F(HttpTunnel, SocketThatNeverAnswersFallsBackAndTheLoginArrivesThroughTheTunnel) {
  context.isConnectHttp = false;
  testsupport::SilentListener silent;
  agent.route("127.0.0.1", silent.port(), "127.0.0.1", peer.port());
  recorder.watch("20000");

  manager.connect("127.0.0.1", silent.port(), agent.url());
  const Value login = Value::object({{"user", "demo"}, {"serverId", 3}});
  QXSendPackage::send(manager, QXUpwardProtocol::LOGIN, login);
  testsupport::pumpFor(loop, std::chrono::milliseconds(100));
  EXPECT_FALSE(manager.isConnected());
  EXPECT_EQ(recorder.count(QXConnectionManager::CONNECT_FAILED), 0u);  // no answer, no error either

  loop.advance(20999);
  EXPECT_TRUE(std::dynamic_pointer_cast<QXSocketConnection>(manager.getConnection()));
  loop.advance(1);
  ASSERT_TRUE(tunnel());
  ASSERT_TRUE(pumpUntil([&] { return !peer.requests().empty(); }));
  const auto request = peer.expectRequest(QXUpwardProtocol::LOGIN);
  EXPECT_EQ(request.body["user"].toText(), "demo");
  EXPECT_EQ(request.body["serverId"].toInt(), 3);
  EXPECT_EQ(recorder.count(QXConnectionManager::CONNECT_SUCCEEDED), 1u);
  EXPECT_EQ(agent.commands().at(0).params.at("port"), std::to_string(silent.port()));

  peer.reply(QXUpwardProtocol::LOGIN, ok(Value::object({{"uid", 77}})));
  pollOnce();
  ASSERT_EQ(recorder.values("20000").size(), 1u);
  EXPECT_EQ(recorder.values("20000")[0]["uid"].toInt(), 77);
}

}  // namespace
}  // namespace nettest

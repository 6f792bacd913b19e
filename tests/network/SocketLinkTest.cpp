/*
 * Drives the socket link through a real loopback connection, in both directions. Incoming frames
 * are cut at awkward places, and the tests count which replies reach the bus after each piece.
 * Outgoing packets are checked for queueing before and after a connection, for the guard against
 * quick repeats, and for frame layout and size limit. Recorder's own handler runs before those a
 * test adds, so a reply is counted even when the added handler throws or disconnects.
 */
#include <gtest/gtest.h>

#include "LinkFixture.h"
#include "network/QXSendPackage.h"

namespace nettest {
namespace {

using testsupport::Bytes;
using testsupport::GameServerPeer;

Bytes frameOfReply(std::int16_t id, std::int32_t n) {
  return GameServerPeer::frame(GameServerPeer::replyBody(id, ok(Value::object({{"n", n}}))));
}

Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

using SplitFrames = LinkFixture;

TEST_F(SplitFrames, DeliveredOnlyWhenWhole) {
  connectManager();
  const Bytes a = frameOfReply(20001, 1);
  const Bytes b = frameOfReply(20001, 2);
  const Bytes c = frameOfReply(20001, 3);
  const Bytes stream = concat({a, b, c});
  struct Case {
    const char* name;
    std::vector<std::size_t> chunks;     // sizes; the last chunk takes the rest
    std::vector<std::size_t> delivered;  // frames delivered after each chunk
  };
  const std::size_t A = a.size(), B = b.size();
  // The cuts rest on a frame starting with two length bytes. In the second case 1 + 1 + 4 + (A -
  // 6) completes the first frame, so the counts stay 0 until the fourth chunk.
  const Case cases[] = {
      {"all at once", {stream.size()}, {3}},
      {"length bytes one by one, body in two", {1, 1, 4, A - 6, B + c.size()}, {0, 0, 0, 1, 3}},
      {"one byte, then the rest", {1, stream.size() - 1}, {0, 3}},
      {"two frames and half a length", {A + B + 1, c.size() - 1}, {2, 3}},
      {"split inside the second length", {A + 1, 1, B - 2 + c.size()}, {1, 1, 3}},
      {"body missing its last byte", {A - 1, 1, B + c.size()}, {0, 1, 3}},
  };
  // Replies pile up in the recorder across the cases, so each case counts from the total reached
  // before it.
  std::size_t base = 0;
  for (const auto& c0 : cases) {
    SCOPED_TRACE(c0.name);
    std::size_t at = 0;
    for (std::size_t i = 0; i < c0.chunks.size(); ++i) {
      const std::size_t size = i + 1 == c0.chunks.size() ? stream.size() - at : c0.chunks[i];
      deliver(Bytes(stream.begin() + static_cast<std::ptrdiff_t>(at),
                    stream.begin() + static_cast<std::ptrdiff_t>(at + size)));
      at += size;
      EXPECT_EQ(recorder.count("20001") - base, c0.delivered[i]) << "after chunk " << i;
    }
    const auto values = recorder.values("20001");
    ASSERT_EQ(values.size(), base + 3);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(values[base + static_cast<std::size_t>(k)]["n"].toInt(), k + 1);
    base += 3;
    // No length may stay pending after a complete frame, or the next case would begin in the
    // middle of one.
    EXPECT_EQ(socketLink()->currentPackageLength(), 0);
  }
}

TEST_F(SplitFrames, HandlerThatDisconnectsEndsTheLoop) {
  connectManager();
  recorder.on("20001", [&](const QXFunctionArgs&) { manager.disConnect(); });
  // The three frames go out in one write, so the later two can already be in the client's buffer
  // when the first handler disconnects.
  peer.sendRaw(concat({frameOfReply(20001, 1), frameOfReply(20001, 2), frameOfReply(20002, 3)}));
  ASSERT_TRUE(runUntil([&] { return recorder.count("20001") > 0; }));
  // Gives leftover frames a chance to show up before their absence is checked.
  loop.runPending();
  EXPECT_EQ(recorder.count("20001"), 1u);
  EXPECT_EQ(recorder.count("20002"), 0u);
  // Closing the link from the client's own side does not raise the close key.
  EXPECT_EQ(recorder.count(QXConnectionManager::CONNECT_CLOSE), 0u);
  EXPECT_FALSE(manager.isConnected());
  EXPECT_TRUE(runUntil([&] { return peer.clientClosed(); }));
}

TEST_F(SplitFrames, AnErrorInOneReplyDoesNotHoldBackTheNext) {
  connectManager();
  recorder.on("20001", [](const QXFunctionArgs&) { throw std::runtime_error("handler failed"); });
  peer.sendRaw(concat({frameOfReply(20001, 1), frameOfReply(20002, 2)}));
  EXPECT_TRUE(runUntil([&] { return recorder.count("20002") == 1; }));
  EXPECT_TRUE(manager.isConnected());
}

using Sending = LinkFixture;

TEST_F(Sending, QueuedBeforeConnectGoOutFirstInOrder) {
  manager.connect("127.0.0.1", peer.port(), "");
  ASSERT_FALSE(manager.isConnected());
  recorder.on(QXConnectionManager::CONNECT_SUCCEEDED,
              [&](const QXFunctionArgs&) { QXSendPackage::send(manager, 20004, Value::object()); });
  QXSendPackage::send(manager, 20001, Value::object({{"n", 1}}));
  QXSendPackage::send(manager, 20002);
  QXSendPackage::send(manager, 20003, Value::object({{"n", 3}}));
  // The success handler sends 20004 as soon as the link is up, yet the three packets queued
  // earlier must still arrive ahead of it.
  ASSERT_TRUE(runUntil([&] { return peer.requests().size() == 4; }));
  const std::int16_t order[] = {20001, 20002, 20003, 20004};
  for (auto id : order) EXPECT_EQ(peer.takeRequest()->protocolId, id);
  EXPECT_EQ(recorder.count(QXConnectionManager::CONNECT_SUCCEEDED), 1u);
}

TEST_F(Sending, IdAloneIsTwoBytes) {
  connectManager();
  QXSendPackage::send(manager, 20068);
  const auto request = peer.expectRequest(20068);
  // 20068 is 0x4E64, written high byte first. Without a body nothing follows the id.
  EXPECT_EQ(request.payload, (Bytes{0x4E, 0x64}));
  EXPECT_FALSE(request.hasBody);
}

TEST_F(Sending, RepeatGuard) {
  connectManager();
  struct Case {
    std::int32_t id;
    std::vector<std::int64_t> at;
    std::vector<bool> sent;
  };
  // A repeat of the same id passes once 300 ms have gone by since the last packet sent: 299 is
  // refused, 300 goes out. In the last case a window restarted by the refusal at 299 would also
  // refuse the send at 300.
  const Case cases[] = {
      {20101, {0, 200, 350}, {true, false, true}},
      {20102, {0, 299, 301}, {true, false, true}},
      {20103, {0, 300}, {true, true}},
      {20104, {0, 100, 200, 299, 300}, {true, false, false, false, true}},  // refusals do not extend
  };
  for (const auto& c : cases) {
    const std::int64_t start = loop.nowMs();
    std::size_t expected = 0;
    for (std::size_t i = 0; i < c.at.size(); ++i) {
      // The offsets count from the start of the case, so the clock moves by the difference: 0,
      // 200, 350 means steps of 0, 200 and 150 ms.
      loop.advance(start + c.at[i] - loop.nowMs());
      QXSendPackage::send(manager, c.id, Value::object({{"i", static_cast<int>(i)}}));
      expected += c.sent[i];
    }
    ASSERT_TRUE(runUntil([&] { return peer.requests().size() == expected; }));
    // A packet that should have been refused could still be on its way, so the loop runs once more
    // before the count is checked again.
    loop.runPending();
    ASSERT_EQ(peer.requests().size(), expected) << c.id;
    for (std::size_t i = 0; i < c.at.size(); ++i) {
      if (!c.sent[i]) continue;
      EXPECT_EQ(peer.takeRequest()->body["i"].toInt(), static_cast<int>(i)) << c.id;
    }
    loop.advance(1000);
  }
}

TEST_F(Sending, FrameLayoutAndItsLimit) {
  for (std::size_t n : {0u, 1u, 2u, 300u, 32766u}) {
    const auto frame = QXConnection::frameOf(Bytes(n, 0xAB));
    ASSERT_EQ(frame.size(), n + 3);
    // The length counts the zero byte and the payload but not itself. For n = 300 it is 301, sent
    // as 01 2D. The largest payload, 32766, gives 32767, the top of a signed 16-bit number.
    EXPECT_EQ((frame[0] << 8) | frame[1], static_cast<int>(n + 1));
    EXPECT_EQ(frame[2], 0);
  }
  EXPECT_THROW(QXConnection::frameOf(Bytes(32767, 0)), std::length_error);
}

TEST_F(Sending, PayloadOverTheLimitIsRefused) {
  connectManager();
  // An AMF3 string of n bytes costs 3 bytes of marker and length here, the object a few more.
  auto bodyOf = [](std::size_t textLength) { return Value::object({{"t", std::string(textLength, 'x')}}); };
  // The text alone fills the 32766 bytes a payload may have, so the id and the object around it
  // push it over.
  EXPECT_THROW(QXSendPackage::send(manager, 20001, bodyOf(32766)), std::length_error);
  QXSendPackage::send(manager, 20002, bodyOf(30000));
  const auto request = peer.expectRequest(20002);
  EXPECT_EQ(request.body["t"].text().size(), 30000u);
  // With 20002 taken, an empty list shows that no part of the refused packet reached the server as
  // a request.
  EXPECT_TRUE(peer.requests().empty());
}

TEST_F(Sending, AfterDisconnectPacketsStayQueued) {
  connectManager();
  manager.disConnect();
  EXPECT_FALSE(manager.isConnected());
  QXSendPackage::send(manager, 20001, Value::object());
  // The connection object survives the disconnect and keeps the packet in its list. The peer sees
  // the close and no request.
  ASSERT_TRUE(manager.getConnection()->getSendPackageList());
  EXPECT_EQ(manager.getConnection()->getSendPackageList()->size(), 1u);
  EXPECT_TRUE(runUntil([&] { return peer.clientClosed(); }));
  EXPECT_TRUE(peer.requests().empty());
  EXPECT_EQ(recorder.count(QXConnectionManager::CONNECT_CLOSE), 0u);
}

TEST_F(Sending, IdsAtTheEdgesOfTheFieldSurviveTheWire) {
  connectManager();
  for (std::int16_t id : {std::int16_t{-6}, std::int16_t{32601}}) {
    QXSendPackage::send(manager, id, Value::object());
    EXPECT_EQ(peer.expectRequest(id).protocolId, id);
    peer.reply(id, ok());
    const auto key = std::to_string(id);
    EXPECT_TRUE(runUntil([&] { return recorder.count(key) == 1; })) << key;
  }
  // -6 has the same 16 bits as 65530, so a reply read without its sign would have arrived under
  // that key.
  EXPECT_EQ(recorder.count("65530"), 0u);
}

}  // namespace
}  // namespace nettest

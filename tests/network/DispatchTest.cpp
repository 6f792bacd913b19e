#include <gtest/gtest.h>

#include "LinkFixture.h"
#include "network/QXReceivePackage.h"
#include "network/QXSendPackage.h"
#include "runtime/amf/Amf3.h"
#include "runtime/zlib.h"
#include "security/QXNetSecurity.h"

namespace nettest {
namespace {

using testsupport::Bytes;
using testsupport::GameServerPeer;

using Dispatch = LinkFixture;

TEST_F(Dispatch, SuccessGoesToTheBusAndEverythingElseToTheErrorTable) {
  connectManager();
  struct Case {
    const char* name;
    std::int16_t id;
    Value body;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"888 reaches the id", 20068, Value::object({{"result", 888}, {"a", 1}}), {"key:20068"}},
      {"17 goes to the table", 20068, Value::object({{"result", 17}}),
       {"warn:<mergeLootFailure>", "key:onMergeLootFailure"}},
      {"17.9 is handled as 17", 20068, Value::object({{"result", 17.9}}),
       {"warn:<mergeLootFailure>", "key:onMergeLootFailure"}},
      {"no result is a server error", 20001, Value::object({{"a", 1}}), {"warn:<unusualSevers>"}},
      {"a notice needs 888 too", -5, Value::object({{"result", 0}}), {"warn:<unusualSevers>"}},
      {"a notice with 888", -5, Value::object({{"result", 888}}), {"key:-5"}},
      {"an unknown code shows errorID", 20001, Value::object({{"result", 999}}), {"warn:<errorID:999>"}},
      {"888.5 is still 888", 20002, Value::object({{"result", 888.5}}), {"key:20002"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    recorder.log.clear();
    peer.reply(c.id, c.body);
    ASSERT_TRUE(runUntil([&] { return recorder.log.size() >= c.log.size(); }));
    loop.runPending();
    EXPECT_EQ(recorder.log, c.log);
  }
  const auto delivered = recorder.values("20068");
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0]["a"].toInt(), 1);
}

TEST_F(Dispatch, CompressedAndScrambledReplies) {
  connectManager();
  const Value body = ok(Value::object({{"text", std::string(2000, 'z')}, {"n", 7}}));
  peer.reply(20010, body, /*compressed=*/true);
  peer.replyScrambled(20011, body, 123457);
  peer.replyScrambled(20012, body, -98765);
  // What follows the end of a compressed body's stream is not read.
  Bytes trailing = GameServerPeer::replyBody(20014, body, /*compressed=*/true);
  trailing.insert(trailing.end(), {0xDE, 0xAD, 0xBE, 0xEF});
  peer.sendRaw(GameServerPeer::frame(trailing));
  // Flag 1 is not the compressed flag: the body is read as plain.
  Bytes plainWithFlag1 = GameServerPeer::replyBody(20013, body);
  plainWithFlag1[0] = 0x01;
  peer.sendRaw(GameServerPeer::frame(plainWithFlag1));
  ASSERT_TRUE(runUntil([&] { return recorder.count("20013") == 1; }));
  for (const char* key : {"20010", "20011", "20012", "20013", "20014"}) {
    const auto values = recorder.values(key);
    ASSERT_EQ(values.size(), 1u) << key;
    EXPECT_EQ(values[0], body) << key;
  }
}

TEST_F(Dispatch, ScrambledContentThatIsCutShort) {
  connectManager();
  recorder.log.clear();
  const Bytes content = GameServerPeer::scramble(
      [] {
        const std::string full = runtime::amf::encode(ok(Value::object({{"t", std::string(50, 'q')}})));
        return Bytes(full.begin(), full.begin() + 20);
      }(),
      777, context.protection);
  peer.reply(20010, Value::object({{"HvSecurity", 777}, {"content", Value::byteArray(content)}}));
  // The outer value stays: it has no result of its own.
  ASSERT_TRUE(runUntil([&] { return !recorder.log.empty(); }));
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"warn:<unusualSevers>"}));
  EXPECT_TRUE(manager.isConnected());
}

TEST_F(Dispatch, ReplyWithoutHandlerHasNoEffect) {
  connectManager();
  peer.reply(20068, ok());
  ASSERT_TRUE(runUntil([&] { return recorder.count("20068") == 1; }));
  EXPECT_TRUE(manager.isConnected());
}

using BadInput = LinkFixture;

// A length the frame stream cannot follow ends the link: nothing behind it can be found.
TEST_F(BadInput, BadLengthsCloseTheLinkAndReportTheClose) {
  const Bytes good = GameServerPeer::frame(GameServerPeer::replyBody(20001, ok()));
  const std::pair<const char*, Bytes> cases[] = {
      {"length 0", {0x00, 0x00}},
      {"negative length", {0xFF, 0xFA, 0x00, 0x4E, 0x21}},
      {"length with the top bit set", {0x80, 0x00}},
  };
  for (const auto& [name, prefix] : cases) {
    SCOPED_TRACE(name);
    recorder.calls.clear();
    connectManager();
    Bytes bytes = prefix;
    bytes.insert(bytes.end(), good.begin(), good.end());  // never read: the link is gone
    peer.sendRaw(bytes);
    ASSERT_TRUE(runUntil([&] { return recorder.count(QXConnectionManager::CONNECT_CLOSE) == 1; }));
    loop.runPending();
    EXPECT_FALSE(manager.isConnected());
    EXPECT_EQ(recorder.count("20001"), 0u);
    EXPECT_EQ(std::any_cast<QXConnectionManager*>(recorder.calls.back().second[0]), &manager);
    EXPECT_TRUE(runUntil([&] { return peer.clientClosed(); }));
  }
}

// A frame whose body cannot be read still ended where its length said: it is
// skipped, and the frame behind it, in the same data event, is delivered.
TEST_F(BadInput, UnreadableRepliesAreSkippedAndTheNextFrameIsRead) {
  connectManager();
  const Bytes good = GameServerPeer::frame(GameServerPeer::replyBody(20001, ok(Value::object({{"n", 1}}))));
  auto raw = [](std::initializer_list<std::uint8_t> bytes) { return Bytes(bytes); };
  const std::string deflated = runtime::zlib::deflate(runtime::amf::encode(ok()));
  Bytes cutStream(deflated.begin(), deflated.end() - 3);
  cutStream.insert(cutStream.begin(), {0xFF, 0x4E, 0x21});
  const std::pair<const char*, Bytes> cases[] = {
      {"body that does not inflate", raw({0xFF, 0x4E, 0x21, 0x01, 0x02, 0x03})},
      {"stream cut short", cutStream},
      {"AMF3 that does not decode", raw({0x00, 0x4E, 0x21, 0x0A, 0x0B, 0x01, 0x09})},
      {"body without AMF3", raw({0x00, 0x4E, 0x21})},
      {"body of one byte", raw({0x00})},
      {"scrambled content that is text",
       GameServerPeer::replyBody(20002, Value::object({{"HvSecurity", 5}, {"content", "abc"}}))},
      {"scrambled content missing", GameServerPeer::replyBody(20002, Value::object({{"HvSecurity", 5}}))},
  };
  std::size_t delivered = 0;
  for (const auto& [name, body] : cases) {
    SCOPED_TRACE(name);
    Bytes bytes = GameServerPeer::frame(body);
    bytes.insert(bytes.end(), good.begin(), good.end());
    peer.sendRaw(bytes);
    ASSERT_TRUE(runUntil([&] { return recorder.count("20001") == delivered + 1; }));
    ++delivered;
    EXPECT_TRUE(manager.isConnected());
    EXPECT_EQ(recorder.count("20002"), 0u);
    EXPECT_EQ(recorder.count(QXConnectionManager::CONNECT_CLOSE), 0u);
  }
  EXPECT_EQ(recorder.values("20001").back()["n"].toInt(), 1);
}

TEST_F(BadInput, ServerCloseIsFinalForTheLink) {
  connectManager();
  peer.close();
  ASSERT_TRUE(runUntil([&] { return recorder.count(QXConnectionManager::CONNECT_CLOSE) == 1; }));
  EXPECT_FALSE(manager.isConnected());
  QXSendPackage::send(manager, 20001, Value::object());
  loop.runPending();
  EXPECT_TRUE(peer.requests().empty());
  EXPECT_FALSE(manager.getConnection()->getServerIP());
}

// A reset is an I/O error, not the server's close: "connectServerFailed", the
// connected state and a half-read frame cleared, the link keeping its callbacks
// and queuing what is sent after.
TEST_F(BadInput, ResetOfAConnectedSocketIsAnIOError) {
  connectManager();
  peer.sendRaw({0x00, 0x10, 0x00});  // a frame's length and the start of its body
  ASSERT_TRUE(runUntil([&] { return socketLink()->currentPackageLength() == 16; }));
  peer.reset();
  ASSERT_TRUE(runUntil([&] { return recorder.count(QXConnectionManager::CONNECT_FAILED) == 1; }));
  EXPECT_EQ(std::any_cast<QXConnectionManager*>(recorder.calls.back().second[0]), &manager);
  EXPECT_FALSE(manager.isConnected());
  EXPECT_EQ(socketLink()->currentPackageLength(), 0);
  EXPECT_EQ(recorder.count(QXConnectionManager::CONNECT_CLOSE), 0u);
  QXSendPackage::send(manager, 20001, Value::object());
  ASSERT_TRUE(socketLink()->getSendPackageList());
  EXPECT_EQ(socketLink()->getSendPackageList()->size(), 1u);
  EXPECT_EQ(socketLink()->getServerIP(), "127.0.0.1");  // not destroyed
}

TEST(ReceivePackage, ShortReadsReturnZeroAndKeepTheBytes) {
  QXReceivePackage package;
  package.getBytes() = {0x12, 0x34, 0x56};
  EXPECT_EQ(package.readWord(), 0x1234);
  EXPECT_EQ(package.readWord(), 0);
  EXPECT_EQ(package.readDWord(), 0);
  EXPECT_FALSE(package.isReadToEnd());
  EXPECT_EQ(package.readByte(), 0x56);
  EXPECT_TRUE(package.isReadToEnd());
  EXPECT_EQ(package.readByte(), 0);

  QXReceivePackage text;
  text.getBytes() = {'a', 'b', 0, 0, 'c'};
  EXPECT_EQ(text.readString(), "ab");
  EXPECT_EQ(text.readString(), "");
  EXPECT_EQ(text.readString(), "c");
}

TEST(ReceivePackage, NegativeIdsComeBackSigned) {
  QXReceivePackage package;
  package.getBytes() = GameServerPeer::replyBody(-6, ok());
  const auto packet = package.readAMF(QXProtectionSettings{});
  EXPECT_EQ(packet["protocolID"].toInt(), -6);
  EXPECT_EQ(packet["gameData"]["result"].toInt(), 888);
}

}  // namespace
}  // namespace nettest

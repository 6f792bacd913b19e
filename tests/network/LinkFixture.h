/*
 * Turns what a connection manager reports into data a test can compare. Bus calls, warnings and
 * screen closings pass through Recorder into one ordered log, and the bus arguments are kept
 * beside it under their key. Manager and peer share one loop on a manual clock, so a test connects
 * first, lets the peer send, and then pumps the loop until a condition holds.
 */
#pragma once
// A connection manager wired to recording services and a loopback game server.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/QXContext.h"
#include "core/QXFunctionManager.h"
#include "network/QXConnectionManager.h"
#include "network/QXLinkServices.h"
#include "network/QXNetworkContext.h"
#include "network/QXSocketConnection.h"
#include "runtime/Clock.h"
#include "runtime/Loop.h"
#include "runtime/amf/Value.h"
#include "tests/support/GameServerPeer.h"

namespace nettest {

using runtime::amf::Value;

// Bus keys, screens and texts write into one ordered log.
struct Recorder : QXLinkUi, QXLinkTexts {
  explicit Recorder(QXFunctionManager& functionManager) : bus(functionManager) {
    // A key outside this list leaves no trace unless a test calls watch itself, so a count of 0
    // proves something just for watched keys. "65530" is here because it is -6 read as an unsigned
    // 16-bit number.
    for (const char* key : {"connectServerSucceede", "connectServerFailed", "serverConnctionClosed", "onMergeLootFailure",
                            "selectBoxFail", "userNotExist", "buttonMouseEnableState", "teamUpdateRemberData",
                            "teamUpdateRoomList", "20001", "20002", "20010", "20011", "20012", "20013", "20014", "20068", "-5",
                            "-6", "32601", "65530"})
      watch(key);
  }

  QXFunctionManager& bus;
  std::vector<std::string> log;
  std::vector<std::pair<std::string, std::vector<std::any>>> calls;
  char token = 0;

  // Records every execution of the key with copies of its usual values.
  void watch(const std::string& key) {
    bus.registerFunction(key, QXFunctionId{this, &token}, [this, key](const QXFunctionArgs& args) {
      log.push_back("key:" + key);
      std::vector<std::any> values;
      // An argument of another type is stored as an empty any, which keeps the later arguments at
      // their own positions.
      for (std::size_t i = 0; i < args.size(); ++i) {
        if (args.holds<Value>(i)) values.emplace_back(args.get<Value>(i));
        else if (args.holds<QXConnectionManager*>(i)) values.emplace_back(args.get<QXConnectionManager*>(i));
        else if (args.holds<std::int32_t>(i)) values.emplace_back(args.get<std::int32_t>(i));
        else values.emplace_back();
      }
      calls.emplace_back(key, std::move(values));
    });
  }
  // A handler after the recording one.
  void on(std::string_view key, std::function<void(const QXFunctionArgs&)> fn) {
    // The heap char gives each added handler its own id address, one that stays put when the
    // vector grows.
    handlers.push_back(std::make_unique<char>(0));
    bus.registerFunction(key, QXFunctionId{this, handlers.back().get()}, std::move(fn));
  }

  void scrollWarn(const std::string& text) override {
    // A call with empty text goes unlogged, so a missing warning in the log does not prove that no
    // call was made.
    if (!text.empty()) log.push_back("warn:" + text);
  }
  void closeWaitWindow() override { log.push_back("closeWait"); }
  void closeArenaScreen() override { log.push_back("closeArena"); }
  // The brackets set looked-up texts apart from fixed ones: a key shows as <roomFull>, a fixed
  // text without brackets.
  std::string getLocalMessage(std::string_view key) override { return "<" + std::string(key) + ">"; }
  std::string errorIdText(std::int32_t code) override { return "<errorID:" + std::to_string(code) + ">"; }

  std::size_t count(std::string_view key) const {
    std::size_t n = 0;
    for (const auto& call : calls) n += call.first == key;
    return n;
  }
  // The reply values delivered under a key, in order.
  std::vector<Value> values(const std::string& key) const {
    std::vector<Value> out;
    for (const auto& [k, v] : calls)
      if (k == key && !v.empty() && v[0].type() == typeid(Value)) out.push_back(std::any_cast<Value>(v[0]));
    return out;
  }

 private:
  std::vector<std::unique_ptr<char>> handlers;
};

// A reply value with the success result.
inline Value ok(Value fields = Value::object()) {
  fields.set("result", 888);
  return fields;
}

class LinkFixture : public ::testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse. The context takes references to the
  // loop and the recorder, and the manager takes the context, so each must stay below what it
  // uses.
  runtime::ManualClock clock;
  runtime::Loop loop{clock};
  QXContext game;
  QXContext::Scope current{game};
  Recorder recorder{game.functionManager()};
  QXNetworkContext context{loop, game.functionManager(), recorder, recorder};
  testsupport::GameServerPeer peer{loop};
  QXConnectionManager manager{context};

  bool runUntil(const std::function<bool()>& done) { return testsupport::runUntil(loop, done); }

  void connectManager() {
    manager.connect("127.0.0.1", peer.port(), "http://127.0.0.1:1/agent");
    // Both ends are awaited, so a following sendRaw already has a client. A failed assertion
    // leaves just this helper, and the test body runs on.
    ASSERT_TRUE(runUntil([&] { return manager.isConnected() && peer.hasClient(); }));
  }

  std::shared_ptr<QXSocketConnection> socketLink() {
    return std::dynamic_pointer_cast<QXSocketConnection>(manager.getConnection());
  }

  // Sends raw bytes and waits until the client has taken all of them.
  void deliver(const testsupport::Bytes& bytes) {
    auto link = socketLink();
    ASSERT_TRUE(link);
    // The link's byte count is cumulative, so the target is taken before sending: 10 bytes
    // received and 5 to send give 15. The wait also ends on a disconnect, since a handler may
    // close the link halfway.
    const auto target = link->receivedBytes() + bytes.size();
    peer.sendRaw(bytes);
    ASSERT_TRUE(runUntil([&] { return !manager.isConnected() || link->receivedBytes() >= target; }));
  }
};

}  // namespace nettest

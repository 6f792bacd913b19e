#pragma once
// A connection manager wired to recording services and a loopback game server.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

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

// Bus, screens and texts write into one ordered log.
struct Recorder : QXLinkBus, QXLinkUi, QXLinkTexts {
  std::vector<std::string> log;
  std::vector<std::pair<std::string, std::vector<std::any>>> calls;
  std::map<std::string, std::vector<std::function<void(const std::vector<std::any>&)>>> handlers;

  void executeFunction(const std::string& key, std::vector<std::any> values) override {
    log.push_back("key:" + key);
    calls.emplace_back(key, values);
    if (auto it = handlers.find(key); it != handlers.end()) {
      const auto list = it->second;
      for (const auto& fn : list) fn(values);
    }
  }
  void scrollWarn(const std::string& text) override {
    if (!text.empty()) log.push_back("warn:" + text);
  }
  void closeWaitWindow() override { log.push_back("closeWait"); }
  void closeArenaScreen() override { log.push_back("closeArena"); }
  std::string getLocalMessage(std::string_view key) override { return "<" + std::string(key) + ">"; }
  std::string errorIdText(std::int32_t code) override { return "<errorID:" + std::to_string(code) + ">"; }

  std::size_t count(const std::string& key) const {
    std::size_t n = 0;
    for (const auto& [k, v] : calls) n += k == key;
    return n;
  }
  // The reply values delivered under a key, in order.
  std::vector<Value> values(const std::string& key) const {
    std::vector<Value> out;
    for (const auto& [k, v] : calls)
      if (k == key && !v.empty()) out.push_back(std::any_cast<Value>(v[0]));
    return out;
  }
  void on(const std::string& key, std::function<void(const std::vector<std::any>&)> fn) {
    handlers[key].push_back(std::move(fn));
  }
};

// A reply value with the success result.
inline Value ok(Value fields = Value::object()) {
  fields.set("result", 888);
  return fields;
}

class LinkFixture : public ::testing::Test {
 protected:
  runtime::ManualClock clock;
  runtime::Loop loop{clock};
  Recorder recorder;
  QXNetworkContext context{loop, recorder, recorder, recorder};
  testsupport::GameServerPeer peer{loop};
  QXConnectionManager manager{context};

  bool runUntil(const std::function<bool()>& done) { return testsupport::runUntil(loop, done); }

  void connectManager() {
    manager.connect("127.0.0.1", peer.port(), "http://127.0.0.1:1/agent");
    ASSERT_TRUE(runUntil([&] { return manager.isConnected() && peer.hasClient(); }));
  }

  std::shared_ptr<QXSocketConnection> socketLink() {
    return std::dynamic_pointer_cast<QXSocketConnection>(manager.getConnection());
  }

  // Sends raw bytes and waits until the client has taken all of them.
  void deliver(const testsupport::Bytes& bytes) {
    auto link = socketLink();
    ASSERT_TRUE(link);
    const auto target = link->receivedBytes() + bytes.size();
    peer.sendRaw(bytes);
    ASSERT_TRUE(runUntil([&] { return !manager.isConnected() || link->receivedBytes() >= target; }));
  }
};

}  // namespace nettest

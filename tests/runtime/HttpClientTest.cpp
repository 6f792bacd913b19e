/*
 * Drives the HTTP client against a real server on loopback, covering results, time-outs, failures
 * and cancellation. The server answers on its own threads, while the client's callbacks run only
 * when the test pumps or runs the loop, so test code and callbacks never overlap. Most tests use a
 * manual clock, which lets a time-out of seconds be reached by advancing it. The held route ties
 * the two sides together: it parks a request until released, and its counter tells a test that the
 * request has really arrived.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <asio/ip/tcp.hpp>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "runtime/Clock.h"
#include "runtime/Http.h"
#include "runtime/Loop.h"
#include "tests/support/LoopPump.h"

namespace {

using runtime::HttpClient;
using runtime::HttpResult;
using Bytes = std::vector<std::uint8_t>;

// A small HTTP server on loopback, on its own thread.
class EchoServer {
 public:
  EchoServer() {
    // Echoes the decoded fields, so an expected body with "a b&c=d" in it proves that the client
    // escaped the value and the server could undo it.
    server_.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
      std::string out;
      for (const auto& [name, value] : req.params) out += name + "=" + value + ";";
      res.set_content(out + req.get_header_value("Content-Type"), "text/plain");
    });
    server_.Post("/bytes", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "application/octet-stream");
    });
    server_.Get("/text", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("你好, world", "text/plain; charset=utf-8");
    });
    server_.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
      std::string all;
      // All 256 byte values, NUL included, show up any place where a body is treated as a C
      // string.
      for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
      res.set_content(all, "application/octet-stream");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(5000, 'x'), "text/plain");
    });
    // Answers only once released (or when the server stops).
    server_.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      // Counted before waiting, so heldCount reaches 1 while the request is still unanswered.
      ++held_;
      changed_.notify_all();
      changed_.wait(lock, [this] { return released_; });
      res.set_content("late", "text/plain");
    });
    server_.set_tcp_nodelay(true);
    // Binding happens before the thread starts, so port_ is fixed by the time another thread
    // exists and url can read it without the lock.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  // The order matters. A handler still waiting in /held would keep the server from finishing, so
  // it is released first; then stop ends the listening call, and only then can join return.
  ~EchoServer() {
    release();
    server_.stop();
    thread_.join();
  }

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  // The flag stays set, so a request to /held that comes later is answered at once.
  void release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  int heldCount() {
    std::lock_guard lock(mutex_);
    return held_;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int held_ = 0;
  bool released_ = false;
};

// Destruction runs in reverse: the client goes first, then the server, then the loop that the
// client was built on. The client sits in an optional so that a test can destroy it early.
class HttpClientTest : public ::testing::Test {
 protected:
  runtime::ManualClock clock;
  runtime::Loop loop{clock};
  EchoServer server;
  std::optional<HttpClient> client{std::in_place, loop};

  // The callback that fills `slot`.
  static runtime::HttpCallback into(std::optional<HttpResult>& slot) {
    // The callback holds a reference, so the slot must outlive the request, or the request must be
    // cancelled first.
    return [&slot](const HttpResult& result) { slot = result; };
  }
  // When nothing arrives the failure is recorded and a blank result returned, so the caller's
  // checks go on without reading an empty optional.
  HttpResult await(std::optional<HttpResult>& slot) {
    EXPECT_TRUE(testsupport::pumpUntil(loop, [&] { return slot.has_value(); })) << "no result came";
    return slot.value_or(HttpResult{});
  }
};

std::string text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST_F(HttpClientTest, EachOperationDeliversStatusAndBodyAsALaterEvent) {
  Bytes binary = {0, 1, 2, 0xFF, 0, 'z'};
  struct Case {
    const char* name;
    std::function<runtime::HttpRequest(runtime::HttpCallback)> start;
    long status;
    std::string body;
  };
  std::string allBytes;
  for (int i = 0; i < 256; ++i) allBytes.push_back(static_cast<char>(i));
  const std::vector<Case> cases = {
      {"form", [&](auto done) { return client->postForm(server.url("/form"), {{"cmd", "10"}, {"ip", "a b&c=d"}}, done); },
       200, "cmd=10;ip=a b&c=d;application/x-www-form-urlencoded"},
      {"bytes", [&](auto done) { return client->postBytes(server.url("/bytes"), binary, "application/octet-stream", done); },
       200, "application/octet-stream|" + text(binary)},
      {"empty bytes", [&](auto done) { return client->postBytes(server.url("/bytes"), {}, "application/octet-stream", done); },
       200, "application/octet-stream|"},
      {"text", [&](auto done) { return client->get(server.url("/text"), done); }, 200, "你好, world"},
      {"get bytes", [&](auto done) { return client->get(server.url("/bytes"), done); }, 200, allBytes},
      {"not found", [&](auto done) { return client->get(server.url("/missing"), done); }, 404, "no such page"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<HttpResult> slot;
    const auto request = c.start(into(slot));
    EXPECT_FALSE(slot.has_value());  // never inside the call
    EXPECT_TRUE(request.active());
    const HttpResult result = await(slot);
    // ok means that an answer came back, whatever its status: the 404 case passes here and still
    // fails success, which of these statuses accepts 200 alone.
    EXPECT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.text(), c.body);
    EXPECT_EQ(result.success(), c.status == 200);
    EXPECT_TRUE(result.requestSent);
    EXPECT_FALSE(request.active());
  }
  EXPECT_EQ(client->activeCount(), 0u);
}

TEST_F(HttpClientTest, ManyRequestsAtOnceAllComplete) {
  std::vector<std::optional<HttpResult>> slots(6);
  // The returned handle is dropped at once, yet the request must complete: letting go of a handle
  // does not cancel. The slots are sized beforehand, so the references to them stay valid.
  for (auto& slot : slots) client->get(server.url("/text"), into(slot));
  EXPECT_TRUE(testsupport::pumpUntil(loop, [&] {
    for (const auto& slot : slots)
      if (!slot) return false;
    return true;
  }));
  for (const auto& slot : slots) EXPECT_EQ(slot->text(), "你好, world");
}

TEST_F(HttpClientTest, TimeOutRunsOnTheLoopClock) {
  std::optional<HttpResult> slot;
  const auto request = client->get(server.url("/held?token=secret"), into(slot), {.timeoutMs = 3000});
  // Waiting for the server to hold the request makes sure the time-out strikes a request already
  // sent, not one still connecting.
  ASSERT_TRUE(testsupport::pumpUntil(loop, [&] { return server.heldCount() == 1; }));
  // The limit is exact: at 2999 ms nothing is reported, and the next millisecond delivers the
  // result within advance.
  loop.advance(2999);
  EXPECT_FALSE(slot.has_value());
  loop.advance(1);
  ASSERT_TRUE(slot.has_value());
  EXPECT_FALSE(slot->ok());
  EXPECT_TRUE(slot->timedOut);
  EXPECT_EQ(slot->error.find("secret"), std::string::npos);
  EXPECT_TRUE(slot->requestSent);  // the server holds it: it may act on it
  EXPECT_FALSE(request.active());
  EXPECT_EQ(client->activeCount(), 0u);
}

TEST_F(HttpClientTest, FailuresCarryAMessageAndWhetherTheRequestLeft) {
  // A port nobody listens on: bound, then closed.
  int closedPort = 0;
  {
    // Port 0 asks the system for a free port. Once the acceptor closes at the end of the block,
    // connecting to that port is refused.
    asio::ip::tcp::acceptor probe(loop.io(), asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    closedPort = probe.local_endpoint().port();
  }
  struct Case {
    const char* name;
    std::string url;
    runtime::HttpOptions options;
    bool requestSent;
  };
  // The last field separates failures before and after sending. The 5000-byte page breaks the
  // 4096-byte limit only when the answer arrives, so its request has left; the other two never
  // reach a server.
  const std::vector<Case> cases = {
      {"refused", "http://127.0.0.1:" + std::to_string(closedPort) + "/x", {}, false},
      {"not http", "file:///etc/hostname", {}, false},
      {"too long", server.url("/big"), {.timeoutMs = 30000, .maxBodyBytes = 4096}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<HttpResult> slot;
    client->get(c.url + "?token=secret", into(slot), c.options);
    const HttpResult result = await(slot);
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(result.error.find("secret"), std::string::npos);  // messages get logged
    EXPECT_FALSE(result.timedOut);
    EXPECT_FALSE(result.success());
    EXPECT_EQ(result.requestSent, c.requestSent);
  }
}

TEST_F(HttpClientTest, CancelledOrOrphanedRequestsReportNothing) {
  std::optional<HttpResult> cancelled;
  std::optional<HttpResult> orphaned;
  const auto first = client->get(server.url("/held"), into(cancelled));
  const auto second = client->get(server.url("/held"), into(orphaned));
  // Both requests must be parked at the server first, so that cancelling acts on requests in
  // flight.
  ASSERT_TRUE(testsupport::pumpUntil(loop, [&] { return server.heldCount() == 2; }));
  first.cancel();
  EXPECT_FALSE(first.active());
  EXPECT_TRUE(second.active());
  client.reset();  // the second one goes with its client
  EXPECT_FALSE(second.active());
  second.cancel();  // harmless once the client is gone
  server.release();
  // The released answers get time to arrive, and then the clock jumps a minute, so neither a late
  // answer nor a time-out may reach the callbacks.
  testsupport::pumpFor(loop, std::chrono::milliseconds(50));
  loop.advance(60000);
  EXPECT_FALSE(cancelled.has_value());
  EXPECT_FALSE(orphaned.has_value());
}

TEST_F(HttpClientTest, AThrowingCallbackEndsOnlyItsOwnEvent) {
  std::optional<HttpResult> after;
  // The exception must be contained by the loop; the second request would otherwise never deliver
  // its result.
  client->get(server.url("/text"), [](const HttpResult&) { throw std::runtime_error("handler fault"); });
  client->get(server.url("/text"), into(after));
  EXPECT_EQ(await(after).text(), "你好, world");
}

TEST_F(HttpClientTest, ACallbackMayStartTheNextRequest) {
  std::optional<HttpResult> second;
  // The client is entered again from within its own callback, so it must be able to take a new
  // request while finishing the old one.
  client->get(server.url("/text"), [&](const HttpResult&) { client->get(server.url("/bytes"), into(second)); });
  EXPECT_EQ(await(second).body.size(), 256u);
}

// Uses a real clock and run, so the request has to wake a blocked loop, not one that is being
// pumped.
TEST(HttpClientRealLoop, CompletesUnderRun) {
  runtime::Loop loop;
  EchoServer server;
  HttpClient client(loop);
  std::optional<HttpResult> slot;
  client.get(server.url("/text"), [&](const HttpResult& result) {
    slot = result;
    loop.stop();
  });
  loop.addTimer(10000, [&] { loop.stop(); });  // a guard, not a wait
  loop.run();
  ASSERT_TRUE(slot.has_value());
  EXPECT_EQ(slot->text(), "你好, world");
}

TEST(HttpEncoding, PercentEncodingAndQueries) {
  struct Case {
    std::string url;
    runtime::HttpFields fields;
    std::string expected;
  };
  // The first field is joined with "?" unless the address already has a query, and then with "&".
  // A space becomes %20 rather than a plus, and a non-ASCII character is escaped per UTF-8 byte:
  // three for 中.
  const std::vector<Case> cases = {
      {"http://h/a", {}, "http://h/a"},
      {"http://h/a", {{"cmd", "11"}, {"token", "a+b/c=d&e f"}}, "http://h/a?cmd=11&token=a%2Bb%2Fc%3Dd%26e%20f"},
      {"http://h/a?x=1", {{"dateTime", "1700000000000"}}, "http://h/a?x=1&dateTime=1700000000000"},
      {"http://h/a", {{"k~-._", "中"}}, "http://h/a?k~-._=%E4%B8%AD"},
  };
  for (const auto& c : cases) EXPECT_EQ(HttpClient::withQuery(c.url, c.fields), c.expected);
}

}  // namespace

#pragma once
// A loopback TCP proxy for tests that delays each direction of a client's
// connection: every chunk read is written on after the direction's one-way
// latency, varied by a jitter fraction drawn from a seeded generator, and
// never before the chunk ahead of it (TCP keeps order). A direction can be
// stalled: nothing passes it until the stall ends, then everything held goes
// at once. Runs on the given loop, so a manual clock times it.
//
// One proxy serves one client: it accepts one connection and opens one to
// the target for it.
#include <cstddef>

#include <asio/ip/tcp.hpp>

#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <vector>

#include "runtime/Loop.h"

namespace testsupport {

class DelayProxy {
 public:
  enum class Direction { Up, Down };  // client to target, target to client

  // `roundTripMs` is split evenly between the two directions; `jitter` 0.2
  // varies each chunk's delay by up to 20 % either way.
  DelayProxy(runtime::Loop& loop, std::uint16_t targetPort, std::int64_t roundTripMs, double jitter,
             std::uint32_t seed);
  ~DelayProxy();
  DelayProxy(const DelayProxy&) = delete;
  DelayProxy& operator=(const DelayProxy&) = delete;

  std::uint16_t port() const;
  // From now on, for `ms`, nothing passes `direction`.
  void stall(Direction direction, std::int64_t ms);
  void close();

 private:
  struct Pipe;
  void accept();
  void onAccepted();

  runtime::Loop& loop_;
  std::uint16_t targetPort_;
  std::int64_t oneWayMs_;
  double jitter_;
  std::mt19937 random_;
  asio::ip::tcp::acceptor acceptor_;
  asio::ip::tcp::socket client_;
  asio::ip::tcp::socket target_;
  std::shared_ptr<Pipe> up_, down_;
};

}  // namespace testsupport

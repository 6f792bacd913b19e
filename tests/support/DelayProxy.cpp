/*
 * Relays one client's connection to a local target, holding the bytes of each direction for a
 * while. Accepting the client opens the target connection and starts two pipes, one per direction,
 * which share the proxy's loop and random generator. In a pipe, a chunk read is queued with a
 * release moment and a timer, and flush writes it once that moment has come. Pipes refer to the
 * proxy and its sockets by reference, so close() marks them closed before anything goes away.
 */
#include "tests/support/DelayProxy.h"

#include <asio/connect.hpp>
#include <asio/write.hpp>

#include <algorithm>
#include <cmath>

namespace testsupport {

using asio::ip::tcp;

// One direction: reads from `from`, holds each chunk until its release
// moment, writes to `to` in order.
struct DelayProxy::Pipe : std::enable_shared_from_this<Pipe> {
  struct Chunk {
    std::int64_t releaseMs;
    std::vector<std::uint8_t> bytes;
  };
  DelayProxy& proxy;
  tcp::socket& from;
  tcp::socket& to;
  std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(16 * 1024);
  std::deque<Chunk> held;
  std::int64_t lastReleaseMs = 0;
  std::int64_t stalledUntilMs = 0;
  bool writing = false;
  bool closed = false;

  Pipe(DelayProxy& owner, tcp::socket& source, tcp::socket& sink) : proxy(owner), from(source), to(sink) {}

  std::int64_t now() const { return proxy.loop_.nowMs(); }

  void read() {
    from.async_read_some(asio::buffer(buffer), [self = shared_from_this()](std::error_code ec, std::size_t n) {
      if (self->closed) return;
      if (ec) {
        self->closed = true;
        std::error_code ignored;
        self->to.shutdown(tcp::socket::shutdown_send, ignored);
        return;
      }
      self->hold(std::vector<std::uint8_t>(self->buffer.begin(), self->buffer.begin() + static_cast<long>(n)));
      self->read();
    });
  }

  void hold(std::vector<std::uint8_t> bytes) {
    std::uniform_real_distribution<double> spread(-proxy.jitter_, proxy.jitter_);
    const auto delay = static_cast<std::int64_t>(std::llround(static_cast<double>(proxy.oneWayMs_) *
                                                              (1.0 + spread(proxy.random_))));
    // With a one-way time of 50 and jitter 0.2 the delay is 40 to 60 ms. A chunk read at 1000 with
    // delay 60 leaves at 1060; one read at 1010 with delay 40 would leave at 1050 and is raised to
    // 1060, so it cannot overtake.
    const std::int64_t release = std::max({now() + delay, lastReleaseMs, stalledUntilMs});
    lastReleaseMs = release;
    held.push_back({release, std::move(bytes)});
    schedule(release);
  }

  void schedule(std::int64_t releaseMs) {
    proxy.loop_.addTimer(releaseMs - now(), [weak = weak_from_this()] {
      if (const auto self = weak.lock()) self->flush();
    });
  }

  void flush() {
    // The closed test must stay ahead of now(), which goes through the proxy: a late callback may
    // find the pipe alive and the proxy gone. The writing test keeps one write on the socket at a
    // time.
    if (writing || closed || held.empty() || held.front().releaseMs > now()) return;
    // A chunk due at 1050 is caught here when a stall until 1540 began at 1040. All held chunks
    // move to 1540 or later, so their own earlier timers find nothing due, and one new timer
    // restarts the flow.
    if (held.front().releaseMs < stalledUntilMs) {  // stalled after it was read
      for (Chunk& chunk : held) chunk.releaseMs = std::max(chunk.releaseMs, stalledUntilMs);
      schedule(stalledUntilMs);
      return;
    }
    writing = true;
    // asio::buffer does not own the bytes, so the handler shares them until the write is done.
    auto chunk = std::make_shared<std::vector<std::uint8_t>>(std::move(held.front().bytes));
    held.pop_front();
    asio::async_write(to, asio::buffer(*chunk), [self = shared_from_this(), chunk](std::error_code ec, std::size_t) {
      self->writing = false;
      if (ec) {
        self->closed = true;
        return;
      }
      self->flush();
    });
  }
};

DelayProxy::DelayProxy(runtime::Loop& loop, std::uint16_t targetPort, std::int64_t roundTripMs, double jitter,
                       std::uint32_t seed)
    : loop_(loop),
      targetPort_(targetPort),
      oneWayMs_(roundTripMs / 2),
      jitter_(jitter),
      random_(seed),
      acceptor_(loop.io(), tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)),
      client_(loop.io()),
      target_(loop.io()) {
  accept();
}

DelayProxy::~DelayProxy() { close(); }

std::uint16_t DelayProxy::port() const { return acceptor_.local_endpoint().port(); }

void DelayProxy::accept() {
  acceptor_.async_accept(client_, [this](std::error_code ec) {
    if (!ec) onAccepted();
  });
}

void DelayProxy::onAccepted() {
  std::error_code ec;
  // This connect blocks the loop, so the target must already be listening. If it is refused, the
  // client sees its own connection close.
  target_.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), targetPort_), ec);
  if (ec) {
    client_.close(ec);
    return;
  }
  // Small frames go at once: a write held back for an acknowledgement would
  // add real time, which a manual clock sees as seconds.
  client_.set_option(tcp::no_delay(true), ec);
  target_.set_option(tcp::no_delay(true), ec);
  up_ = std::make_shared<Pipe>(*this, client_, target_);
  down_ = std::make_shared<Pipe>(*this, target_, client_);
  up_->read();
  down_->read();
}

void DelayProxy::stall(Direction direction, std::int64_t ms) {
  const auto& pipe = direction == Direction::Up ? up_ : down_;
  // Has no effect before a client is connected, as there are no pipes yet. A second stall replaces
  // the end of the first, even with an earlier one.
  if (pipe) pipe->stalledUntilMs = loop_.nowMs() + ms;
}

void DelayProxy::close() {
  std::error_code ignored;
  acceptor_.close(ignored);
  for (const auto& pipe : {up_, down_})
    if (pipe) pipe->closed = true;
  client_.close(ignored);
  target_.close(ignored);
}

}  // namespace testsupport

#pragma once
// A loopback port that never answers a connect: it listens, but its accept
// queue is kept full by one connection it never accepts, so the kernel drops
// every further SYN and the connecting side waits without an error.
// A standard header before asio's: asio picks its handler allocator by what
// the standard library declares, and every file must pick the same one.
#include <cstddef>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include <cstdint>

namespace testsupport {

class SilentListener {
 public:
  SilentListener();
  std::uint16_t port() const { return acceptor_.local_endpoint().port(); }

 private:
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_{io_};
  asio::ip::tcp::socket filler_{io_};
};

}  // namespace testsupport

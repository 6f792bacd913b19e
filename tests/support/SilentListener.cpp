#include "tests/support/SilentListener.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <chrono>
#include <stdexcept>

namespace testsupport {

namespace {

// Connections waiting in the accept queue of a listening socket.
unsigned acceptQueueLength(int fd) {
  tcp_info info{};
  socklen_t size = sizeof info;
  if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &size) != 0) return 0;
  return info.tcpi_unacked;  // for a listener: the accept queue
}

}  // namespace

SilentListener::SilentListener() {
  const asio::ip::tcp::endpoint any(asio::ip::make_address("127.0.0.1"), 0);
  acceptor_.open(any.protocol());
  acceptor_.bind(any);
  acceptor_.listen(0);  // room for one connection, which the filler takes
  filler_.connect(acceptor_.local_endpoint());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (acceptQueueLength(acceptor_.native_handle()) < 1) {
    if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("the accept queue did not fill");
  }
}

}  // namespace testsupport

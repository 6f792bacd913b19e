/*
 * Carries packets over one TCP link: resolve, connect, then a read loop that feeds the frame
 * reader and a queue that writes one frame at a time. The asynchronous completions hold a weak
 * pointer to the link and the generation they began under, and do nothing when either is out of
 * date. dropSocket moves the generation on and clears the per-socket state; I/O errors, closes and
 * destruction all go through it.
 */
#include "network/QXSocketConnection.h"

#include <asio/connect.hpp>
#include <asio/post.hpp>
#include <asio/write.hpp>

#include "network/QXReceivePackage.h"
#include "core/LOGGER.h"
#include "runtime/Log.h"
#include "runtime/Loop.h"

namespace {

void socketLog(runtime::LogLevel level, const std::string& line) { runtime::trace(level, "[QXSocketConnection] " + line); }

}  // namespace

QXSocketConnection::QXSocketConnection(runtime::Loop& loop) : loop_(loop) {}

// dropSocket posts to the loop's context, so the loop must outlive the link.
QXSocketConnection::~QXSocketConnection() { dropSocket(); }

void QXSocketConnection::connect(const std::string& host, std::int32_t port) {
  QXConnection::connect(host, port);
  if (!socket_) socket_ = std::make_unique<asio::ip::tcp::socket>(loop_.io());
  attached_ = true;
  startConnect();
}

void QXSocketConnection::startConnect() {
  resolver_ = std::make_unique<asio::ip::tcp::resolver>(loop_.io());
  std::weak_ptr<QXConnection> weak = weak_from_this();
  const auto generation = generation_;
  // The order counts: expired() is tested first because generation_ and socket_ may be read only
  // while the link exists.
  auto stillMine = [this, weak, generation] { return !weak.expired() && generation == generation_ && socket_; };
  resolver_->async_resolve(
      *getServerIP(), std::to_string(getServerPort()),
      [this, weak, stillMine](const std::error_code& ec, asio::ip::tcp::resolver::results_type results) {
        if (ec == asio::error::operation_aborted) return;
        auto self = weak.lock();
        if (!self || !stillMine()) return;
        // The lambda captures locals by reference, so this relies on dispatch running it before
        // returning; self keeps the link alive meanwhile.
        loop_.dispatch("socket resolve", [&] {
          if (ec) return onIOError("cannot resolve the server: " + ec.message());
          // Tries the resolved endpoints in turn and reports an error only when none accepts.
          asio::async_connect(*socket_, results,
                              [this, weak, stillMine](const std::error_code& cec, const asio::ip::tcp::endpoint&) {
                                if (cec == asio::error::operation_aborted) return;
                                auto me = weak.lock();
                                if (!me || !stillMine()) return;
                                loop_.dispatch("socket connect", [&] {
                                  if (cec) return onIOError("cannot connect: " + cec.message());
                                  onConnected();
                                });
                              });
        });
      });
}

// While the hook runs connectedServer_ is still false, so a send made from it is buffered instead
// of going out ahead of the hook's own data.
void QXSocketConnection::onConnected() {
  if (firstDataHook_) {
    auto keep = shared_from_this();
    firstDataHook_(std::any(socket_.get()), getServerIP().value_or(""), getServerPort());
    if (!socket_) return;  // the hook ended the link
  }
  connectedServer_ = true;
  // The read starts before onConnectSuccess because that callback may drop the socket this call
  // needs.
  startRead();
  onConnectSuccess();
}

void QXSocketConnection::startRead() {
  std::weak_ptr<QXConnection> weak = weak_from_this();
  const auto generation = generation_;
  socket_->async_read_some(asio::buffer(readBuffer_), [this, weak, generation](const std::error_code& ec,
                                                                                std::size_t n) {
    if (ec == asio::error::operation_aborted) return;
    auto self = weak.lock();
    if (!self || generation != generation_ || !socket_) return;
    loop_.dispatch("socket data", [&] {
      // Only an orderly end is the server's close; a reset is an I/O error.
      if (ec == asio::error::eof) return onClosed("closed by the server");
      if (ec) return onIOError("read failed: " + ec.message());
      onDataArrived(readBuffer_.data(), n);
      // A handler may have dropped the link and connected again. The new socket starts its own
      // read, so continuing here would put two reads on one buffer.
      if (socket_ && generation == generation_) startRead();
    });
  });
}

// Bytes need not line up with frames: a chunk holding two and a half frames dispatches two
// packages and leaves the half in reader_ for the next call.
void QXSocketConnection::onDataArrived(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    LOGGER_ERROR("[QXSocketConnection] data event without bytes");
    return;
  }
  receivedBytes_ += size;
  reader_.append(data, size);
  // A reply handler may release the last outside reference while this loop still uses members.
  auto keep = shared_from_this();
  std::vector<std::uint8_t> body;
  // A handler may disconnect the link; the rest of the bytes go with the socket.
  while (attached_ && reader_.unread() > 0) {
    const auto status = reader_.next(body);
    if (status == QXFrameReader::Status::NeedMore) {
      if (reader_.currentPackageLength() > 0) LOGGER_WARN("Package is not integrated");
      break;
    }
    if (status == QXFrameReader::Status::BadLength) {
      closeForBadInput("frame length of 0 or less");
      break;
    }
    QXReceivePackage package;
    package.getBytes() = std::move(body);
    // A moved-from vector has unspecified contents, so the next frame starts from a fresh one.
    body = {};
    // Each reply is its own event: an error in one handler does not hold back the next frame.
    loop_.dispatch("reply", [&] { executeRecevPackage(package); });
  }
}

void QXSocketConnection::attachForTesting() {
  attached_ = true;
  connectedServer_ = true;
}

// Before the connection payloads go to the base class's buffer unframed; afterwards they are
// framed into writeQueue_. A link from attachForTesting has no socket and so still buffers.
void QXSocketConnection::send(const QXBytes& payload) {
  if (!socket_ || !connectedServer_) {
    addSendPackageBuffer(payload);
    return;
  }
  writeQueue_.push_back(frameOf(payload));
  // Overlapping async_write calls could mix the bytes of two frames. Of three sends in a row, the
  // first starts writing and the other two only queue.
  if (!writing_) writeNext();
}

void QXSocketConnection::writeNext() {
  if (writeQueue_.empty() || !socket_) {
    writing_ = false;
    return;
  }
  writing_ = true;
  std::weak_ptr<QXConnection> weak = weak_from_this();
  const auto generation = generation_;
  // The buffer points into the front element, which therefore stays queued until its write
  // completes; push_back on a deque does not move it.
  asio::async_write(*socket_, asio::buffer(writeQueue_.front()),
                    [this, weak, generation](const std::error_code& ec, std::size_t) {
                      if (ec == asio::error::operation_aborted) return;
                      auto self = weak.lock();
                      if (!self || generation != generation_ || !socket_) return;
                      loop_.dispatch("socket write", [&] {
                        if (ec) return onIOError("write failed: " + ec.message());
                        writeQueue_.pop_front();
                        writeNext();
                      });
                    });
}

// Connecting or connected alike: the socket goes (a stream cut mid-frame
// cannot resume), the pending length and the connected state are cleared, the
// link keeps its queue and its callbacks, and the owner hears of an I/O error.
void QXSocketConnection::onIOError(const std::string& what) {
  socketLog(runtime::LogLevel::Warn, what);
  // Dropped before the owner is told, so a connect made from the callback finds no old socket or
  // half-read frame.
  dropSocket();
  onConnectIOErrorFun();
}

void QXSocketConnection::onClosed(const std::string& why) {
  socketLog(runtime::LogLevel::Info, why);
  // The owner may release the link in onConnectClose, yet destroy still has to run on it.
  auto keep = shared_from_this();
  onConnectClose();
  destroy();
}

void QXSocketConnection::closeForBadInput(const std::string& why) {
  socketLog(runtime::LogLevel::Error, "closing the link: " + why);
  // Clears attached_, which ends a receive loop in progress. The second drop inside destroy finds
  // no socket and only clears state again.
  dropSocket();
  onClosed(why);
}

void QXSocketConnection::disConnect() {
  auto keep = shared_from_this();
  destroy();
}

void QXSocketConnection::destroy() {
  dropSocket();
  QXConnection::destroy();
}

void QXSocketConnection::dropSocket() {
  // Raised first, so completions already queued with a success code are ignored too.
  ++generation_;
  if (resolver_) resolver_->cancel();
  resolver_.reset();
  if (socket_) {
    std::error_code ignored;
    socket_->shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket_->close(ignored);
    // A cancelled connect or write still touches its socket when it completes
    // as aborted; the socket goes after those completions.
    asio::post(loop_.io(), [retired = std::shared_ptr<asio::ip::tcp::socket>(std::move(socket_))] {});
  }
  socket_.reset();
  attached_ = false;
  connectedServer_ = false;
  reader_.clear();
  // Frames not yet written are lost with the socket. receivedBytes_ is left alone and keeps
  // counting across connections.
  writeQueue_.clear();
  writing_ = false;
}

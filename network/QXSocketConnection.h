#pragma once
// The ordinary link: one TCP socket to the game server through the runtime
// loop's Asio context, every packet in its own length-prefixed frame.
// A standard header before asio's: asio picks its handler allocator by what
// the standard library declares, and every file must pick the same one.
#include <cstddef>

#include <asio/ip/tcp.hpp>

#include <any>
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "network/QXConnection.h"
#include "network/QXFrameReader.h"

namespace runtime {
class Loop;
}

class QXSocketConnection final : public QXConnection {
 public:
  explicit QXSocketConnection(runtime::Loop& loop);
  ~QXSocketConnection() override;

  void connect(const std::string& host, std::int32_t port) override;
  // Closes a connected socket and destroys the link; no callback runs.
  void disConnect() override;
  // Queues until connected, then frames and writes each payload at once.
  void send(const QXBytes& payload) override;
  bool isConnected() const override { return connectedServer_; }
  void destroy() override;
  void closeForBadInput(const std::string& why) override;

  // Runs on the connected event before anything is written, with the socket
  // (as an asio::ip::tcp::socket*), the host and the port: the platform
  // adapter's first-data step.
  using FirstDataHook = std::function<void(const std::any& socket, const std::string& host, std::int32_t port)>;
  void setFirstDataHook(FirstDataHook hook) { firstDataHook_ = std::move(hook); }

  std::int32_t currentPackageLength() const { return reader_.currentPackageLength(); }
  // Bytes taken from the socket so far.
  std::uint64_t receivedBytes() const { return receivedBytes_; }

  // The receive loop over bytes that arrived; public so that the fuzzer can
  // drive it without a socket.
  void onDataArrived(const std::uint8_t* data, std::size_t size);
  // For the fuzzer: a link that takes bytes as if it were connected.
  void attachForTesting();

 private:
  void startConnect();
  void startRead();
  void writeNext();
  void onConnected();
  void onIOError(const std::string& what);
  // The far side ended the connection, or sent what cannot be followed.
  void onClosed(const std::string& why);
  void dropSocket();

  runtime::Loop& loop_;
  FirstDataHook firstDataHook_;
  std::unique_ptr<asio::ip::tcp::socket> socket_;
  std::unique_ptr<asio::ip::tcp::resolver> resolver_;
  bool attached_ = false;  // has a socket or stands in for one
  bool connectedServer_ = false;
  QXFrameReader reader_;
  std::array<std::uint8_t, 64 * 1024> readBuffer_{};
  std::deque<QXBytes> writeQueue_;
  bool writing_ = false;
  std::uint64_t receivedBytes_ = 0;
  // Bumped whenever the socket is dropped, so handlers of an old socket do nothing.
  std::uint64_t generation_ = 0;
};

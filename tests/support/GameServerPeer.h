#pragma once
// A scripted game server on loopback for tests: it accepts one client at a
// time on the loop's own Asio context, reads the client's frames (unmasking
// and checking protected ones) and sends replies, notices or raw bytes.
// Tests step the loop until a condition holds; nothing sleeps.
// A standard header before asio's: asio picks its handler allocator by what
// the standard library declares, and every file must pick the same one.
#include <cstddef>

#include <asio/ip/tcp.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/amf/Value.h"
#include "security/QXProtectionSettings.h"
#include "security/QXRandomSeed.h"

namespace runtime {
class Loop;
}

namespace testsupport {

using Bytes = std::vector<std::uint8_t>;

// Steps the loop, waiting on its I/O, until `done` holds (see pumpUntil).
bool runUntil(runtime::Loop& loop, const std::function<bool()>& done);

class GameServerPeer {
 public:
  struct Request {
    std::int16_t protocolId = 0;
    bool hasBody = false;
    runtime::amf::Value body;     // unmasked when the request was protected
    bool wasProtected = false;
    bool digestMatches = false;   // protected: "obstruct" is the digest of the expected draw
    Bytes payload;                // as it came, after the length and flag
  };

  explicit GameServerPeer(runtime::Loop& loop, QXProtectionSettings settings = {});
  ~GameServerPeer();
  GameServerPeer(const GameServerPeer&) = delete;
  GameServerPeer& operator=(const GameServerPeer&) = delete;

  std::uint16_t port() const;
  bool hasClient() const { return client_ != nullptr; }
  bool clientClosed() const { return clientClosed_; }
  // Stops accepting: later connects are refused.
  void stopListening();

  // Protected requests are checked against a generator of this seed.
  void expectProtection(double netSeed);

  // Every request read so far, oldest first.
  const std::deque<Request>& requests() const { return requests_; }
  // Steps the loop until a request arrives and takes the oldest; fails the test when none comes.
  Request expectRequest(std::int16_t protocolId);
  std::optional<Request> takeRequest();

  // A frame body of flag, id and the AMF3 value, inflated by the client when compressed.
  void reply(std::int16_t protocolId, const runtime::amf::Value& body, bool compressed = false);
  // The value wrapped as {"HvSecurity": key, "content": scrambled AMF3 bytes}.
  void replyScrambled(std::int16_t protocolId, const runtime::amf::Value& body, std::int32_t key);
  void sendRaw(const Bytes& bytes);
  // Ends the client's connection from the server's side.
  void close();
  // Aborts it: the client sees a connection reset, an I/O error.
  void reset();

  // Frame body of a reply, as reply() sends it.
  static Bytes replyBody(std::int16_t protocolId, const runtime::amf::Value& body, bool compressed = false);
  // The frame of a body: signed 16-bit length, then the body.
  static Bytes frame(const Bytes& body);
  // The scrambling the server applies to AMF3 bytes.
  static Bytes scramble(Bytes bytes, std::int32_t key, const QXProtectionSettings& settings);

 private:
  void accept();
  void read();
  void onBytes(const std::uint8_t* data, std::size_t size);
  void onFrame(const Bytes& frameBody);

  runtime::Loop& loop_;
  QXProtectionSettings settings_;
  asio::ip::tcp::acceptor acceptor_;
  std::unique_ptr<asio::ip::tcp::socket> client_;
  bool clientClosed_ = false;
  std::vector<std::uint8_t> readBuffer_;
  Bytes pending_;
  std::deque<Request> requests_;
  std::optional<QXRandomSeed> protection_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace testsupport

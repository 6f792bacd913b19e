/*
 * Plays the server's end of a client connection on loopback, so that tests can inspect requests
 * and script replies. Bytes read are gathered until a whole frame is there; onFrame decodes it and
 * queues a request, which the test takes in order of arrival. Replies go the other way, from body
 * to frame to a blocking write. The wire format itself comes from serverwire, and the loop must be
 * pumped for anything to arrive.
 */
#include "tests/support/GameServerPeer.h"

#include <asio/write.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "runtime/Loop.h"
#include "runtime/amf/Amf3.h"
#include "tests/support/LoopPump.h"
#include "tools/devserver/ServerWire.h"

namespace amf = runtime::amf;

namespace testsupport {

namespace {

Bytes toBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

}  // namespace

bool runUntil(runtime::Loop& loop, const std::function<bool()>& done) { return pumpUntil(loop, done); }

GameServerPeer::GameServerPeer(runtime::Loop& loop, QXProtectionSettings settings)
    : loop_(loop),
      settings_(std::move(settings)),
      acceptor_(loop.io(), asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)),
      readBuffer_(64 * 1024) {
  accept();
}

// Each pending handler holds its own copy of the shared flag, so it can still read it after the
// peer is gone and return before touching any member.
GameServerPeer::~GameServerPeer() {
  *alive_ = false;
  std::error_code ignored;
  acceptor_.close(ignored);
  if (client_) client_->close(ignored);
}

std::uint16_t GameServerPeer::port() const { return acceptor_.local_endpoint().port(); }

void GameServerPeer::stopListening() {
  std::error_code ignored;
  acceptor_.close(ignored);
}

// Call this with the client's seed before its first protected request. From then on each protected
// frame takes one draw, and calling it again restarts the sequence.
void GameServerPeer::expectProtection(double netSeed) { protection_.emplace(netSeed); }

void GameServerPeer::accept() {
  auto alive = alive_;
  acceptor_.async_accept([this, alive](const std::error_code& ec, asio::ip::tcp::socket socket) {
    if (!*alive || ec) return;
    client_ = std::make_unique<asio::ip::tcp::socket>(std::move(socket));
    client_->set_option(asio::ip::tcp::no_delay(true));
    clientClosed_ = false;
    // Drops half a frame left by an earlier client, which would otherwise be read as the start of
    // the new stream.
    pending_.clear();
    read();
    accept();
  });
}

void GameServerPeer::read() {
  auto alive = alive_;
  asio::ip::tcp::socket* socket = client_.get();
  socket->async_read_some(asio::buffer(readBuffer_), [this, alive, socket](const std::error_code& ec, std::size_t n) {
    // The captured pointer is only compared, never followed: once the client has been replaced or
    // dropped, a late completion of the old read must not change the state.
    if (!*alive || socket != client_.get()) return;
    if (ec) {
      clientClosed_ = true;
      return;
    }
    onBytes(readBuffer_.data(), n);
    read();
  });
}

void GameServerPeer::onBytes(const std::uint8_t* data, std::size_t size) {
  pending_.insert(pending_.end(), data, data + size);
  for (;;) {
    if (pending_.size() < 2) return;
    // The length is big-endian, signed, and does not count its own two bytes. Bytes 00 05 announce
    // five more, so six pending bytes wait for the seventh; 80 00 reads as -32768 and fails the
    // check below.
    const auto length = static_cast<std::int16_t>((pending_[0] << 8) | pending_[1]);
    ASSERT_GT(length, 0) << "client sent a frame length of " << length;
    if (pending_.size() < 2 + static_cast<std::size_t>(length)) return;
    const Bytes body(pending_.begin() + 2, pending_.begin() + 2 + length);
    pending_.erase(pending_.begin(), pending_.begin() + 2 + length);
    onFrame(body);
  }
}

void GameServerPeer::onFrame(const Bytes& frameBody) {
  ASSERT_GE(frameBody.size(), 3u) << "client frame without flag and id";
  EXPECT_EQ(frameBody[0], 0) << "client frames carry the flag 0";
  serverwire::Request decoded = serverwire::decodeRequest(frameBody, settings_);
  Request request;
  request.protocolId = decoded.protocolId;
  request.hasBody = decoded.hasBody;
  request.body = std::move(decoded.body);
  request.wasProtected = decoded.wasProtected;
  request.payload.assign(frameBody.begin() + 1, frameBody.end());
  // The draw is made on arrival, not when the test takes the request, and unprotected frames skip
  // it, so the generator keeps step with the client. A mismatch is only recorded, for the test to
  // judge.
  if (request.wasProtected && protection_) {
    request.digestMatches =
        decoded.obstruct == serverwire::expectedObstruct(request.protocolId, protection_->rand(), settings_);
  }
  requests_.push_back(std::move(request));
}

std::optional<GameServerPeer::Request> GameServerPeer::takeRequest() {
  if (requests_.empty()) return std::nullopt;
  Request out = std::move(requests_.front());
  requests_.pop_front();
  return out;
}

// Takes the oldest request whatever its id, so a wrong one is reported and still used up. On a
// timeout the failure is recorded and an empty request returned, and the test runs on.
GameServerPeer::Request GameServerPeer::expectRequest(std::int16_t protocolId) {
  const bool arrived = runUntil(loop_, [&] { return !requests_.empty(); });
  EXPECT_TRUE(arrived) << "no request arrived; expected " << protocolId;
  if (!arrived) return {};
  Request out = *takeRequest();
  EXPECT_EQ(out.protocolId, protocolId);
  return out;
}

Bytes GameServerPeer::replyBody(std::int16_t protocolId, const amf::Value& body, bool compressed) {
  return serverwire::replyBody(protocolId, body, compressed);
}

Bytes GameServerPeer::frame(const Bytes& body) { return serverwire::frame(body); }

Bytes GameServerPeer::scramble(Bytes bytes, std::int32_t key, const QXProtectionSettings& settings) {
  return serverwire::scramble(std::move(bytes), key, settings);
}

void GameServerPeer::reply(std::int16_t protocolId, const amf::Value& body, bool compressed) {
  sendRaw(frame(replyBody(protocolId, body, compressed)));
}

void GameServerPeer::replyScrambled(std::int16_t protocolId, const amf::Value& body, std::int32_t key) {
  // The encoded body is scrambled first and then wrapped as a byte array, with the key in plain
  // form beside it in the outer object.
  const Bytes content = scramble(toBytes(amf::encode(body)), key, settings_);
  reply(protocolId, amf::Value::object({{"HvSecurity", key}, {"content", amf::Value::byteArray(content)}}));
}

void GameServerPeer::sendRaw(const Bytes& bytes) {
  ASSERT_TRUE(client_) << "no client is connected";
  std::error_code ec;
  asio::write(*client_, asio::buffer(bytes), ec);  // loopback: small writes complete at once
  EXPECT_FALSE(ec) << ec.message();
}

void GameServerPeer::close() {
  if (!client_) return;
  std::error_code ignored;
  client_->shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  client_->close(ignored);
  // With the pointer gone, the pending read's handler returns early, so clientClosed_ has to be
  // set here.
  client_.reset();
  clientClosed_ = true;
}

void GameServerPeer::reset() {
  if (!client_) return;
  std::error_code ignored;
  // A linger time of zero makes the close below send a reset instead of an orderly end, so the
  // client meets a connection error rather than end of stream. It must be set before closing.
  client_->set_option(asio::socket_base::linger(true, 0), ignored);
  client_->close(ignored);
  client_.reset();
  clientClosed_ = true;
}

}  // namespace testsupport

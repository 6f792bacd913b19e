/*
 * Bridges HTTP posts to TCP connections. onRequest reads the command number and, under one mutex
 * shared with the test's thread, hands the request to the matching handler. A token request opens
 * a Session and files it under a fresh token; package requests find it by that token, write their
 * body to its socket and carry back the complete frames that have arrived. Nothing is pushed to
 * the client: what the server sends waits until a package request collects it.
 */
#include "tests/support/TunnelAgent.h"

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>

#include <array>

namespace testsupport {

namespace {

using Bytes = std::vector<std::uint8_t>;

std::string xmlEscaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out.push_back(c);
  }
  return out;
}

// High byte first, as takeFrames() reads lengths: 300 goes out as 01 2C.
void putWord(Bytes& out, std::size_t value) {
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

}  // namespace

// One client's connection to the game server, with the bytes read but not yet answered.
struct TunnelAgent::Session {
  // Never run: the socket needs a context, but its calls here are synchronous.
  asio::io_context io;
  asio::ip::tcp::socket socket{io};
  Bytes pending;
  bool serverClosed = false;

  // Takes whatever the server has sent so far, without waiting.
  void drain() {
    if (serverClosed) return;
    // An empty socket then ends the loop with would_block instead of holding up the HTTP answer.
    // newPackage() switches back to blocking before it writes.
    socket.non_blocking(true);
    std::array<std::uint8_t, 16 * 1024> buffer{};
    for (;;) {
      std::error_code ec;
      const std::size_t n = socket.read_some(asio::buffer(buffer), ec);
      if (ec == asio::error::would_block || ec == asio::error::try_again) return;
      // The end of the stream arrives as an error too. Bytes read before it stay in `pending` and
      // can still be answered.
      if (ec) {
        serverClosed = true;
        return;
      }
      pending.insert(pending.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n));
    }
  }

  // Complete frames (length word and body) taken from the front of `pending`.
  std::vector<Bytes> takeFrames() {
    std::vector<Bytes> frames;
    std::size_t at = 0;
    // A partial frame stays for a later request. From 00 02 AA BB 00 05 01 the first four bytes
    // are taken; the next length is 5 with one byte present, so the last three bytes remain.
    while (pending.size() - at >= 2) {
      const std::size_t length = (static_cast<std::size_t>(pending[at]) << 8) | pending[at + 1];
      if (pending.size() - at - 2 < length) break;
      frames.emplace_back(pending.begin() + static_cast<std::ptrdiff_t>(at),
                          pending.begin() + static_cast<std::ptrdiff_t>(at + 2 + length));
      at += 2 + length;
    }
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(at));
    return frames;
  }
};

TunnelAgent::TunnelAgent() {
  server_.set_tcp_nodelay(true);
  // One request per connection: a kept-alive connection would hold stop() for seconds.
  server_.set_keep_alive_max_count(1);
  server_.Post("/tunnel", [this](const httplib::Request& req, httplib::Response& res) { onRequest(req, res); });
  // Bound before the thread starts, so url() has its port once the constructor returns.
  port_ = server_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
}

TunnelAgent::~TunnelAgent() {
  {
    // A held token request must be woken before the join: its handler would otherwise wait on, and
    // the server's thread could not finish.
    std::lock_guard lock(mutex_);
    stopping_ = true;
    released_.notify_all();
  }
  server_.stop();
  thread_.join();
}

std::string TunnelAgent::url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/tunnel"; }

std::string TunnelAgent::tokenFor(int serial) { return "k" + std::to_string(serial) + "+/=&? %"; }

void TunnelAgent::route(const std::string& host, int port, const std::string& toHost, int toPort) {
  std::lock_guard lock(mutex_);
  routes_[{host, port}] = {toHost, toPort};
}

void TunnelAgent::holdTokenAnswers() {
  std::lock_guard lock(mutex_);
  holdTokens_ = true;
}

void TunnelAgent::releaseTokenAnswers() {
  std::lock_guard lock(mutex_);
  holdTokens_ = false;
  released_.notify_all();
}

void TunnelAgent::answerTokenRequestsWith(std::string text) {
  std::lock_guard lock(mutex_);
  tokenAnswer_ = std::move(text);
}

void TunnelAgent::scriptAnswer(std::vector<std::uint8_t> answer) {
  std::lock_guard lock(mutex_);
  scripted_.push_back(std::move(answer));
}

void TunnelAgent::failPackages(int count, int status) {
  std::lock_guard lock(mutex_);
  failCount_ = count;
  failStatus_ = status;
}

std::vector<TunnelAgent::Command> TunnelAgent::commands() const {
  std::lock_guard lock(mutex_);
  return commands_;
}

std::size_t TunnelAgent::count(int cmd) const {
  std::lock_guard lock(mutex_);
  std::size_t n = 0;
  for (const auto& command : commands_) n += command.cmd == cmd;
  return n;
}

int TunnelAgent::heldTokenRequests() const {
  std::lock_guard lock(mutex_);
  return held_;
}

std::size_t TunnelAgent::openSessions() const {
  std::lock_guard lock(mutex_);
  return sessions_.size();
}

void TunnelAgent::onRequest(const httplib::Request& req, httplib::Response& res) {
  Command command;
  command.target = req.target;
  command.contentType = req.get_header_value("Content-Type");
  for (const auto& [name, value] : req.params) command.params.emplace(name, value);
  // A missing cmd becomes an empty entry, which atoi reads as 0. No branch takes that, so the
  // request is answered 400 and still recorded.
  command.cmd = std::atoi(command.params["cmd"].c_str());
  // Held through the whole command, so handlers do not interleave. newConnection() gets the lock
  // itself because its wait has to release it, which lets the test and other commands go on
  // meanwhile.
  std::unique_lock lock(mutex_);
  int status = 400;
  if (command.cmd == 10) {
    status = newConnection(command, res, lock);
  } else if (command.cmd == 11) {
    command.body.assign(req.body.begin(), req.body.end());
    status = newPackage(command, res);
  } else if (command.cmd == 12) {
    status = disConnection(command);
  }
  res.status = status;
  command.status = status;
  // Recorded once the status is known, so a held token request shows in heldTokenRequests() before
  // it shows in commands().
  commands_.push_back(std::move(command));
}

int TunnelAgent::newConnection(const Command& command, httplib::Response& res, std::unique_lock<std::mutex>& lock) {
  ++held_;
  released_.wait(lock, [this] { return !holdTokens_ || stopping_; });
  --held_;
  if (stopping_) return 503;
  if (tokenAnswer_) {
    res.set_content(*tokenAnswer_, "text/plain");
    return 200;
  }
  std::string host = command.params.count("ip") ? command.params.at("ip") : "";
  int port = command.params.count("port") ? std::atoi(command.params.at("port").c_str()) : 0;
  // Replaced before the address check, so the route's target has to be loopback too. make_address
  // parses only literal addresses, so a host name gets through only by a route.
  if (const auto found = routes_.find({host, port}); found != routes_.end()) std::tie(host, port) = found->second;
  // The agent relays to game servers on this machine only: a client must not
  // make it open connections elsewhere.
  std::error_code ec;
  const asio::ip::address address = asio::ip::make_address(host, ec);
  if (ec || !address.is_loopback() || port <= 0 || port > 65535) return 403;
  auto session = std::make_unique<Session>();
  session->socket.connect(asio::ip::tcp::endpoint(address, static_cast<std::uint16_t>(port)), ec);
  if (ec) return 502;
  session->socket.set_option(asio::ip::tcp::no_delay(true), ec);
  const std::string token = tokenFor(++serial_);
  sessions_[token] = std::move(session);
  // The first token, k1+/=&? %, goes out as k1+/=&amp;? % inside the element.
  res.set_content("<clientToken>" + xmlEscaped(token) + "</clientToken>\n", "text/plain");
  return 200;
}

int TunnelAgent::newPackage(Command& command, httplib::Response& res) {
  const auto found = sessions_.find(command.params["token"]);
  if (found == sessions_.end()) return 403;
  // Compared as text: for 12 bytes "12" matches and "012" does not. Requests refused here or for
  // their token do not use up a failure set by failPackages().
  if (std::to_string(command.body.size()) != command.params["packageLength"]) return 400;
  if (failCount_ > 0) {
    --failCount_;
    return failStatus_;
  }
  Session& session = *found->second;
  if (!command.body.empty() && !session.serverClosed) {
    std::error_code ec;
    session.socket.non_blocking(false, ec);
    asio::write(session.socket, asio::buffer(command.body), ec);
  }
  // The socket is not drained on this path, so frames from the server wait for a later package
  // that has no scripted answer.
  if (!scripted_.empty()) {
    const Bytes answer = std::move(scripted_.front());
    scripted_.pop_front();
    res.set_content(std::string(answer.begin(), answer.end()), "application/octet-stream");
    return 200;
  }
  session.drain();
  const auto frames = session.takeFrames();
  Bytes answer;
  if (!frames.empty()) {
    // Word 1, the frame count, then each frame behind its full size, length word included. The
    // single frame 00 02 AA BB is answered as 00 01 00 01 00 04 00 02 AA BB.
    putWord(answer, 1);
    putWord(answer, frames.size());
    for (const auto& frame : frames) {
      putWord(answer, frame.size());
      answer.insert(answer.end(), frame.begin(), frame.end());
    }
  } else if (session.serverClosed) {
    // Reached only when no complete frame is left, so frames sent before the close go out first.
    // The session ends with this answer, and its token then gets 403. While the server is
    // connected but has sent no whole frame, the answer is empty.
    putWord(answer, 0);
    sessions_.erase(found);
  }
  res.set_content(std::string(answer.begin(), answer.end()), "application/octet-stream");
  return 200;
}

int TunnelAgent::disConnection(const Command& command) {
  const auto found = sessions_.find(command.params.count("token") ? command.params.at("token") : "");
  if (found == sessions_.end()) return 403;
  std::error_code ignored;
  // A close error changes nothing: the session is dropped either way, and a second command 12 with
  // its token gets 403.
  found->second->socket.close(ignored);
  sessions_.erase(found);
  return 200;
}

}  // namespace testsupport

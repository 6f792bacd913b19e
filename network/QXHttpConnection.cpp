/*
 * Carries the game link over HTTP requests to an agent. connect asks for a token; once it arrives,
 * a timer polls for incoming frames and the packets queued so far go out. One package request runs
 * at a time, carrying at most one outgoing frame, and its answer may bring several incoming ones,
 * which are passed to the receive callback. Losing the link reports a close first and then
 * destroys the object's state, since destroying drops the callbacks.
 */
#include "network/QXHttpConnection.h"

#include <utility>
#include <vector>

#include "core/LOGGER.h"
#include "network/QXReceivePackage.h"
#include "runtime/Log.h"
#include "runtime/Loop.h"
#include "runtime/Timer.h"
#include "runtime/xml.h"

namespace {

void log(runtime::LogLevel level, const std::string& line) { runtime::trace(level, "[QXHttpConnection] " + line); }

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// The token of a command 10 answer; empty when there is none or the markup is broken.
std::string tokenOf(const std::string& answer) {
  try {
    // The added root lets an answer with several top-level elements, or bare text, parse as one
    // document.
    const auto document = runtime::xml::parse("<answer>" + answer + "</answer>");
    return trimmed(runtime::xml::text(document, "answer/clientToken").value_or(""));
  } catch (const runtime::xml::Error& e) {
    log(runtime::LogLevel::Error, std::string("token answer is not well-formed: ") + e.what());
    return {};
  }
}

// Big-endian and signed: FF FE gives -2. The caller must have checked that two bytes exist at this
// position.
std::int16_t wordAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>((bytes[at] << 8) | bytes[at + 1]));
}

}  // namespace

QXHttpConnection::QXHttpConnection(runtime::Loop& loop, std::shared_ptr<runtime::HttpClient> http)
    : loop_(loop), http_(std::move(http)) {}

QXHttpConnection::~QXHttpConnection() {
  tokenRequest_.cancel();
  packageRequest_.cancel();
}

// The wall clock in the query makes the URL of a repeated command change as time passes.
std::string QXHttpConnection::stamped(const runtime::HttpFields& query) const {
  runtime::HttpFields fields = query;
  fields.emplace_back(PARAM_NAME_DATE_TIME, std::to_string(loop_.clock().wallMs()));
  return runtime::HttpClient::withQuery(serverURL_, fields);
}

void QXHttpConnection::connect(const std::string& host, std::int32_t port) {
  // Holding a token means the link is up, so a second connect leaves its address and token as they
  // are.
  if (clientToken_) {
    LOGGER_WARN("has connected server by http, ip:", host, " port:", port);
    return;
  }
  if (destroyed_) return;
  QXConnection::connect(host, port);
  tokenRequest_.cancel();  // a newer connect replaces an unanswered one
  // The callback touches this object only after the lock succeeds, so an answer that outlives the
  // link is dropped.
  std::weak_ptr<QXConnection> weak = weak_from_this();
  tokenRequest_ = http_->postForm(
      stamped({}),
      {{std::string(PARAM_NAME_CMD), std::to_string(COMMAND_NEW_CONNECTION)},
       {std::string(PARAM_NAME_IP), host},
       {std::string(PARAM_NAME_PORT), std::to_string(port)}},
      [this, weak](const runtime::HttpResult& result) {
        if (auto self = weak.lock()) onTokenAnswer(result);
      },
      {.timeoutMs = REQUEST_TIMEOUT});
}

void QXHttpConnection::onTokenAnswer(const runtime::HttpResult& result) {
  // The close or success handler may let go of the link while this method still runs.
  auto keep = shared_from_this();
  if (!result.success()) {
    // Reported as a close; the link stays without token and keeps queuing.
    log(runtime::LogLevel::Warn, result.ok() ? "token request answered " + std::to_string(result.status)
                                             : result.error);
    onConnectClose();
    return;
  }
  std::string token = tokenOf(result.text());
  if (token.empty()) {
    LOGGER_ERROR("clientToken = null");
    // Waiting on for a token that will not come would leave the player with nothing.
    log(runtime::LogLevel::Error, "the agent gave no token");
    onConnectClose();
    return;
  }
  // Must be set before onConnectSuccess: that flushes the queue through send, which without a
  // token would put every payload back in the queue.
  clientToken_ = std::move(token);
  if (!tickTimer_) {
    tickTimer_ = std::make_unique<runtime::Timer>(loop_, HTTP_PING_TO_SERVER_CYCLE);
    tickSubscription_ = tickTimer_->onTimer([this] { collect(); });
  }
  // Started before success is reported, because a success handler may destroy the link and take
  // the timer with it.
  tickTimer_->start();
  onConnectSuccess();
}

void QXHttpConnection::send(const QXBytes& payload) {
  // Payloads wait unframed here; the flush after the token arrives calls send again, and the frame
  // is built then.
  if (!clientToken_) {
    addSendPackageBuffer(payload);
    return;
  }
  outgoing_.push_back(frameOf(payload));
  sendNext();
}

void QXHttpConnection::collect() {
  if (!clientToken_) return;
  // Ticks that fall into a running request merge into one flag, so at most one extra poll follows
  // it.
  if (busy_) {
    collectDue_ = true;
    return;
  }
  // A waiting frame goes first; its answer brings incoming frames just as an empty poll does.
  if (!outgoing_.empty()) return sendNext();
  startPackageRequest(false);
}

void QXHttpConnection::sendNext() {
  if (!clientToken_ || busy_ || outgoing_.empty()) return;
  startPackageRequest(true);
}

// Needs a token and no request under way, and a non-empty queue when carryFrame is set. The frame
// is copied and stays at the front until an answer confirms it, so a request that was not sent can
// be repeated.
void QXHttpConnection::startPackageRequest(bool carryFrame) {
  QXBytes body = carryFrame ? outgoing_.front() : QXBytes{};
  // Built before the body is moved into the request, as the query states its size: a 300-byte
  // payload travels as 303 bytes.
  const std::string url = stamped({{std::string(PARAM_NAME_CMD), std::to_string(COMMAND_NEW_PACKAGE)},
                                   {std::string(PARAM_NAME_TOKEN), *clientToken_},
                                   {std::string(PARAM_NAME_PACKAGE_LENGTH), std::to_string(body.size())}});
  busy_ = true;
  collectDue_ = false;  // every request collects
  std::weak_ptr<QXConnection> weak = weak_from_this();
  packageRequest_ = http_->postBytes(
      url, std::move(body), "application/octet-stream",
      [this, weak, carryFrame](const runtime::HttpResult& result) {
        if (auto self = weak.lock()) onPackageAnswer(result, carryFrame);
      },
      {.timeoutMs = REQUEST_TIMEOUT});
}

void QXHttpConnection::onPackageAnswer(const runtime::HttpResult& result, bool carriedFrame) {
  auto keep = shared_from_this();
  // Cleared before the answer is read, so that a handler's send can start the next request at
  // once.
  busy_ = false;
  if (!result.success()) {
    const std::string why = result.ok() ? "agent answered " + std::to_string(result.status) : result.error;
    // The agent may already have taken the frame, and sending it again could deliver it twice, so
    // the link ends instead.
    if (result.requestSent) return fail(why + "; what the request carried may be lost");
    // Counts failures in a row; one success sets the count back to zero.
    if (++unsentInARow_ >= MAX_UNSENT_REQUESTS) return fail(why + "; the agent cannot be reached");
    // Nothing reached the agent: the next tick sends the same frame again.
    log(runtime::LogLevel::Warn, why + "; trying again");
    return;
  }
  unsentInARow_ = 0;
  // Removed before the handlers run, otherwise a send from one of them would transmit this same
  // frame again.
  if (carriedFrame && !outgoing_.empty()) outgoing_.pop_front();
  readAnswer(result.body);
  if (!clientToken_ || busy_) return;  // a handler ended the link or sent a frame
  if (!outgoing_.empty()) return sendNext();
  if (collectDue_) startPackageRequest(false);
}

// An answer is a command word, a frame count and then the records, each a length word followed by
// that many bytes. With one record of length 7, the record starts at 6 and the position ends at
// 13, which must be the answer's size.
void QXHttpConnection::readAnswer(const std::vector<std::uint8_t>& answer) {
  if (answer.empty() || destroyed_) return;
  if (answer.size() < 2) return closeForBadInput("answer of one byte");
  const std::int16_t word = wordAt(answer, 0);
  if (word == RECEV_COMMAND_SERVER_CLOSE) {
    LOGGER_INFO("recev disconnect http result.");
    auto keep = shared_from_this();
    onConnectClose();
    destroy();
    return;
  }
  // Other commands are ignored and the link stays open.
  if (word != RECEV_COMMAND_GAME_DATA) return;
  if (answer.size() < 4) return closeForBadInput("answer without its frame count");
  const std::int16_t count = wordAt(answer, 2);
  if (count < 0) return closeForBadInput("negative frame count");
  // Checked whole before anything is delivered: a broken answer delivers nothing.
  std::vector<std::pair<std::size_t, std::size_t>> records;
  std::size_t at = 4;
  for (std::int16_t i = 0; i < count; ++i) {
    // The position does not pass the end, as each advance is checked first, so this unsigned
    // subtraction cannot wrap.
    if (answer.size() - at < 2) return closeForBadInput("answer shorter than its frame count");
    const std::int16_t length = wordAt(answer, at);
    at += 2;
    // A record has to hold at least the frame's own length word, which is read off before
    // delivery.
    if (length < 2) return closeForBadInput("frame record of " + std::to_string(length) + " bytes");
    if (answer.size() - at < static_cast<std::size_t>(length)) return closeForBadInput("frame record cut short");
    records.emplace_back(at, static_cast<std::size_t>(length));
    at += static_cast<std::size_t>(length);
  }
  if (at != answer.size()) return closeForBadInput("bytes after the announced frames");
  auto keep = shared_from_this();
  for (const auto& [from, length] : records) {
    if (destroyed_) break;  // a handler ended the link: the rest goes with it
    QXReceivePackage package;
    package.getBytes().assign(answer.begin() + static_cast<std::ptrdiff_t>(from),
                              answer.begin() + static_cast<std::ptrdiff_t>(from + length));
    package.readWord();  // the frame's own length word
    // The lambda borrows the local package by reference, so it has to run before dispatch returns.
    loop_.dispatch("reply", [&] { executeRecevPackage(package); });
  }
}

void QXHttpConnection::fail(const std::string& why) {
  log(runtime::LogLevel::Error, "closing the link: " + why);
  auto keep = shared_from_this();
  onConnectClose();
  destroy();
}

// Tells the agent but not the owner: no close callback runs on this path.
void QXHttpConnection::disConnect() {
  auto keep = shared_from_this();
  if (clientToken_ && !destroyed_) {
    // The answer changes nothing: the link is gone before it comes.
    http_->postForm(stamped({}),
                    {{std::string(PARAM_NAME_CMD), std::to_string(COMMAND_DIS_CONNECTION)},
                     {std::string(PARAM_NAME_TOKEN), *clientToken_}},
                    nullptr, {.timeoutMs = REQUEST_TIMEOUT});
  }
  destroy();
}

// Ends the link for good, since connect refuses once destroyed_ is set. A second call finds no
// timer and just repeats the resets.
void QXHttpConnection::destroy() {
  QXConnection::destroy();
  destroyed_ = true;
  if (tickTimer_) {
    tickTimer_->stop();
    // The tick handler captures this object, so it is detached before the timer is handed to the
    // loop, which may outlast the link.
    tickSubscription_.reset();
    // It may be the timer whose event is running.
    loop_.deferRelease(std::shared_ptr<runtime::Timer>(std::move(tickTimer_)));
  }
  // Without a token, later ticks do nothing and the loop in onPackageAnswer stops after the
  // handler that ended the link.
  clientToken_.reset();
  tokenRequest_.cancel();
  packageRequest_.cancel();
  outgoing_.clear();
  busy_ = false;
  collectDue_ = false;
}

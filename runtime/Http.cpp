/*
 * Runs HTTP requests without blocking by driving curl's multi interface from the program's loop. A
 * request becomes a Transfer, which start sets up, stores in the transfers map and hands to curl.
 * Curl then says through two callbacks which sockets and which timeout it waits for; Asio waits
 * for them, and act passes each event back to curl and collects the finished transfers. Whoever
 * takes a transfer out of the map (act, onTimedOut, cancel) settles its outcome, so a late event
 * for the same id finds nothing. Handlers hold the client weakly and do nothing once it is gone.
 */
#include "runtime/Http.h"

#include <curl/curl.h>
#include <poll.h>

#include <asio/io_context.hpp>
#include <asio/posix/stream_descriptor.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <chrono>
#include <map>
#include <mutex>
#include <stdexcept>

#include "runtime/Loop.h"

namespace runtime {
namespace {

std::once_flag curlInitialised;

constexpr std::string_view kHex = "0123456789ABCDEF";
// The body of an empty POST: curl must not take a null pointer for a C string.
constexpr char kNoBody[] = "";

// One of curl's sockets, watched on the loop's Asio context. The descriptor
// never owns the socket: curl closes it.
struct Watch {
  Watch(asio::io_context& io, curl_socket_t socket) : fd(socket), descriptor(io, socket) {}
  ~Watch() { unhook(); }
  // Cancelling ends pending waits with an error; release then gives the descriptor up, so that
  // Asio's destructor does not close a socket that belongs to curl. The flag makes a second call,
  // from the destructor, harmless.
  void unhook() {
    if (removed) return;
    removed = true;
    std::error_code ignored;
    descriptor.cancel(ignored);
    descriptor.release();
  }

  curl_socket_t fd;
  asio::posix::stream_descriptor descriptor;
  int wanted = 0;  // CURL_POLL_IN / OUT / INOUT
  // Set while a wait or a posted call for that direction is outstanding, so arm does not start a
  // second one.
  bool readArmed = false;
  bool writeArmed = false;
  bool removed = false;
};

// Everything one request needs until its end. Curl holds raw pointers into it (the object itself,
// errorText, the request body), so it lives on the heap and must leave the multi handle before it
// is destroyed.
struct Transfer {
  std::uint64_t id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string url;
  std::vector<std::uint8_t> requestBody;
  std::vector<std::uint8_t> body;
  std::size_t maxBodyBytes = 0;
  bool bodyTooLong = false;
  HttpCallback done;
  std::function<void(std::uint64_t, std::uint64_t)> progress;
  Loop* loop = nullptr;
  Loop::TimerId timeout = 0;
  std::int64_t timeoutMs = 0;
  char errorText[CURL_ERROR_SIZE] = {};

  // The address without its query, which may carry a token: messages get logged.
  std::string shownUrl() const { return url.substr(0, url.find_first_of("?#")); }

  // The easy handle goes first because it still refers to the header list.
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

// Curl calls this for each piece of the answer; returning anything but n aborts the transfer.
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  // The limit is inclusive: with maxBodyBytes 100 and 90 bytes held, 10 more are accepted and 11
  // are refused.
  if (transfer->body.size() + n > transfer->maxBodyBytes) {
    transfer->bodyTooLong = true;
    return 0;  // curl ends the transfer with a write error
  }
  transfer->body.insert(transfer->body.end(), data, data + n);
  if (transfer->progress && transfer->loop != nullptr) {
    curl_off_t announced = 0;
    curl_easy_getinfo(transfer->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    const auto loaded = static_cast<std::uint64_t>(transfer->body.size());
    // Curl reports -1 when the server announced no length; the listener then gets a total of 0,
    // meaning unknown.
    const auto total = announced > 0 ? static_cast<std::uint64_t>(announced) : 0;
    // Never inside curl's own call: the listener may cancel the request.
    transfer->loop->post([progress = transfer->progress, loaded, total] { progress(loaded, total); });
  }
  return n;
}

// Reads the easy handle, so it has to run before the transfer is destroyed.
bool wasSent(CURL* easy) {
  long requestBytes = 0;
  curl_easy_getinfo(easy, CURLINFO_REQUEST_SIZE, &requestBytes);
  return requestBytes > 0;
}

}  // namespace

struct HttpClient::Impl : std::enable_shared_from_this<Impl> {
  explicit Impl(Loop& l) : loop(l), curlTimer(l.io()) {
    std::call_once(curlInitialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi = curl_multi_init();
    if (!multi) throw std::runtime_error("cannot create the HTTP client");
    curl_multi_setopt(multi, CURLMOPT_SOCKETFUNCTION, &Impl::onSocketChange);
    curl_multi_setopt(multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi, CURLMOPT_TIMERFUNCTION, &Impl::onTimerChange);
    curl_multi_setopt(multi, CURLMOPT_TIMERDATA, this);
  }

  ~Impl() { shutdown(); }

  // Ends all requests without calling their callbacks. It runs from ~HttpClient and again from
  // ~Impl, since a running act can keep Impl alive longer than the client; a null multi makes the
  // second run return at once. Easy handles leave the multi handle before transfers.clear()
  // destroys them, and the multi handle itself goes last.
  void shutdown() {
    if (!multi) return;
    for (auto& [id, transfer] : transfers) {
      loop.cancelTimer(transfer->timeout);
      curl_multi_remove_handle(multi, transfer->easy);
    }
    transfers.clear();
    for (auto& [fd, watch] : watches) watch->unhook();
    watches.clear();
    curlTimer.cancel();
    curl_multi_cleanup(multi);
    multi = nullptr;
  }

  HttpRequest start(std::unique_ptr<Transfer> transfer, HttpOptions options);
  void cancel(std::uint64_t id);
  void act(curl_socket_t fd, int bits);
  void arm(const std::shared_ptr<Watch>& watch);
  void deliver(std::unique_ptr<Transfer> transfer, HttpResult result);
  void onTimedOut(std::uint64_t id);
  void timerFired();

  static int onSocketChange(CURL* easy, curl_socket_t fd, int what, void* user, void* socketData);
  static int onTimerChange(CURLM* multi, long timeoutMs, void* user);

  Loop& loop;
  CURLM* multi = nullptr;
  asio::steady_timer curlTimer;
  // Shared, because pending handlers still touch a Watch after its entry has been erased.
  std::map<curl_socket_t, std::shared_ptr<Watch>> watches;
  // The requests still awaiting an outcome; being in this map is what active() reports.
  std::map<std::uint64_t, std::unique_ptr<Transfer>> transfers;
  // Ids count upwards and are not handed out again, so an old HttpRequest cannot reach a newer
  // transfer.
  std::uint64_t nextId = 1;
};

// Curl calls this from within its own functions when its interest in a socket changes. Nothing
// here may call back into curl, which is why arm posts or waits instead of acting directly.
int HttpClient::Impl::onSocketChange(CURL*, curl_socket_t fd, int what, void* user, void*) {
  auto* impl = static_cast<Impl*>(user);
  auto found = impl->watches.find(fd);
  if (what == CURL_POLL_REMOVE) {
    if (found != impl->watches.end()) {
      found->second->unhook();
      impl->watches.erase(found);
    }
    return 0;
  }
  if (found == impl->watches.end())
    found = impl->watches.emplace(fd, std::make_shared<Watch>(impl->loop.io(), fd)).first;
  found->second->wanted = what;
  impl->arm(found->second);
  return 0;
}

int HttpClient::Impl::onTimerChange(CURLM*, long timeoutMs, void* user) {
  auto* impl = static_cast<Impl*>(user);
  impl->curlTimer.cancel();
  // A negative value means curl needs no timer. Zero still goes through the timer, so curl is
  // entered again from the loop and not from inside this callback.
  if (timeoutMs < 0) return 0;
  impl->curlTimer.expires_after(std::chrono::milliseconds(timeoutMs));
  std::weak_ptr<Impl> weak = impl->weak_from_this();
  impl->curlTimer.async_wait([weak](const std::error_code& ec) {
    if (ec) return;
    if (auto self = weak.lock()) self->timerFired();
  });
  return 0;
}

// Also what gets a new request going: adding a handle makes curl ask for a timer, and its expiry
// lets curl begin the work.
void HttpClient::Impl::timerFired() { act(CURL_SOCKET_TIMEOUT, 0); }

// Asio's reactor reports edges; curl expects to hear about a socket as long as
// it is ready. A quick poll before each wait turns one into the other.
void HttpClient::Impl::arm(const std::shared_ptr<Watch>& watch) {
  if (watch->removed) return;
  const bool wantRead = (watch->wanted & CURL_POLL_IN) && !watch->readArmed;
  const bool wantWrite = (watch->wanted & CURL_POLL_OUT) && !watch->writeArmed;
  if (!wantRead && !wantWrite) return;
  pollfd probe{watch->fd, static_cast<short>((wantRead ? POLLIN : 0) | (wantWrite ? POLLOUT : 0)), 0};
  // A zero timeout makes this a look at the present state, not a wait. If data arrived before the
  // wait was set up, no new edge may come, so a socket found ready gets a posted handler instead.
  const bool probed = ::poll(&probe, 1, 0) > 0;
  const bool readReady = probed && (probe.revents & (POLLIN | POLLHUP | POLLERR));
  const bool writeReady = probed && (probe.revents & (POLLOUT | POLLHUP | POLLERR));
  std::weak_ptr<Impl> weak = weak_from_this();
  // Builds the handler for one direction. It clears the armed flag before anything else, lets curl
  // do its work, then arms again for as long as curl still wants the socket. The removed test
  // keeps a late handler from reporting a descriptor number that curl has closed and the system
  // may have reused.
  auto onReady = [weak, watch](bool read) {
    return [weak, watch, read](const std::error_code& ec) {
      (read ? watch->readArmed : watch->writeArmed) = false;
      if (ec || watch->removed) return;
      auto self = weak.lock();
      if (!self) return;
      self->act(watch->fd, read ? CURL_CSELECT_IN : CURL_CSELECT_OUT);
      self->arm(watch);
    };
  };
  if (wantRead) {
    watch->readArmed = true;
    if (readReady)
      asio::post(loop.io(), [fn = onReady(true)] { fn({}); });
    else
      watch->descriptor.async_wait(asio::posix::stream_descriptor::wait_read, onReady(true));
  }
  if (wantWrite) {
    watch->writeArmed = true;
    if (writeReady)
      asio::post(loop.io(), [fn = onReady(false)] { fn({}); });
    else
      watch->descriptor.async_wait(asio::posix::stream_descriptor::wait_write, onReady(false));
  }
}

void HttpClient::Impl::act(curl_socket_t fd, int bits) {
  if (!multi) return;
  // A callback below may destroy the HttpClient, which drops its reference to Impl; this one keeps
  // the members valid until the function returns.
  auto keep = shared_from_this();
  int running = 0;
  curl_multi_socket_action(multi, fd, bits, &running);
  std::vector<std::pair<std::unique_ptr<Transfer>, HttpResult>> finished;
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    std::uint64_t id = 0;
    char* privateData = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &privateData);
    id = reinterpret_cast<std::uintptr_t>(privateData);
    // Copied now, because removing the handle below invalidates message.
    const CURLcode code = message->data.result;
    auto found = transfers.find(id);
    if (found == transfers.end()) continue;
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    transfers.erase(found);
    curl_multi_remove_handle(multi, transfer->easy);
    loop.cancelTimer(transfer->timeout);
    HttpResult result;
    result.requestSent = wasSent(transfer->easy);
    // CURLE_OK means an answer arrived, whatever its status: a 404 is delivered with status 404,
    // its body and no error text.
    if (code == CURLE_OK) {
      curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &result.status);
      result.body = std::move(transfer->body);
    } else if (transfer->bodyTooLong) {
      // Curl itself would report just a write error here, so the limit is named instead.
      result.error = "answer of " + transfer->shownUrl() + " is longer than " + std::to_string(transfer->maxBodyBytes) +
                     " bytes";
    } else {
      const std::string detail = transfer->errorText[0] ? transfer->errorText : curl_easy_strerror(code);
      result.error = "request to " + transfer->shownUrl() + " failed: " + detail;
    }
    finished.emplace_back(std::move(transfer), std::move(result));
  }
  // Callbacks run after curl is done with this turn: they may start, cancel or end anything.
  for (auto& [transfer, result] : finished) {
    if (!multi) break;  // the client went away in an earlier callback
    deliver(std::move(transfer), std::move(result));
  }
}

void HttpClient::Impl::deliver(std::unique_ptr<Transfer> transfer, HttpResult result) {
  HttpCallback done = std::move(transfer->done);
  // Handle, buffers and headers are freed before the callback runs. The lambda below borrows done
  // and result by reference, so it has to run before this function returns.
  transfer.reset();
  if (done) loop.dispatch("HTTP result", [&] { done(result); });
}

// The limit counts from start to the last byte, not from the last activity: with timeoutMs 5000, a
// download still receiving data after five seconds is ended.
void HttpClient::Impl::onTimedOut(std::uint64_t id) {
  auto found = transfers.find(id);
  if (found == transfers.end()) return;
  std::unique_ptr<Transfer> transfer = std::move(found->second);
  transfers.erase(found);
  HttpResult result;
  result.requestSent = wasSent(transfer->easy);
  result.timedOut = true;
  result.error = "request to " + transfer->shownUrl() + " timed out after " + std::to_string(transfer->timeoutMs) + " ms";
  curl_multi_remove_handle(multi, transfer->easy);
  deliver(std::move(transfer), std::move(result));
}

HttpRequest HttpClient::Impl::start(std::unique_ptr<Transfer> transfer, HttpOptions options) {
  const std::uint64_t id = nextId++;
  transfer->id = id;
  transfer->maxBodyBytes = options.maxBodyBytes;
  transfer->timeoutMs = options.timeoutMs;
  transfer->loop = &loop;
  CURL* easy = transfer->easy;
  curl_easy_setopt(easy, CURLOPT_URL, transfer->url.c_str());
  // The id travels through curl's private pointer, and act looks it up in transfers instead of
  // trusting an address.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<char*>(static_cast<std::uintptr_t>(id)));
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &onBody);
  // Stays valid when the unique_ptr is moved into the map, since the Transfer itself does not
  // move.
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
  // No "Expect: 100-continue": it would hold a larger body back for a second.
  transfer->headers = curl_slist_append(transfer->headers, "Expect:");
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

  std::weak_ptr<Impl> weak = weak_from_this();
  transfer->timeout = loop.addTimer(options.timeoutMs, [weak, id] {
    if (auto self = weak.lock()) self->onTimedOut(id);
  });
  Transfer* raw = transfer.get();
  transfers.emplace(id, std::move(transfer));
  if (const CURLMcode code = curl_multi_add_handle(multi, raw->easy); code != CURLM_OK) {
    // Still reported as a later event, like every other result.
    auto failed = std::move(transfers[id]);
    transfers.erase(id);
    loop.cancelTimer(failed->timeout);
    HttpResult result;
    result.error = std::string("cannot start the request: ") + curl_multi_strerror(code);
    // A lambda holding a unique_ptr could not be copied; the shared_ptr makes it copyable.
    auto shared = std::shared_ptr<Transfer>(std::move(failed));
    loop.post([weak, shared, result] {
      auto self = weak.lock();
      if (!self || !self->multi || !shared->done) return;
      shared->done(result);
    });
  }
  return HttpRequest(weak, id);
}

// Drops the request without calling its callback; an unknown or finished id is ignored. The handle
// is removed before transfer goes out of scope and frees it.
void HttpClient::Impl::cancel(std::uint64_t id) {
  auto found = transfers.find(id);
  if (found == transfers.end()) return;
  std::unique_ptr<Transfer> transfer = std::move(found->second);
  transfers.erase(found);
  loop.cancelTimer(transfer->timeout);
  curl_multi_remove_handle(multi, transfer->easy);
}

namespace {

std::unique_ptr<Transfer> newTransfer(const std::string& url, HttpCallback done) {
  auto transfer = std::make_unique<Transfer>();
  transfer->easy = curl_easy_init();
  if (!transfer->easy) throw std::runtime_error("cannot create an HTTP request");
  transfer->url = url;
  transfer->done = std::move(done);
  return transfer;
}

// Call it once requestBody is final: curl keeps the pointer without copying the bytes. The
// explicit size lets a body contain zero bytes.
void setPostBody(Transfer& transfer) {
  curl_easy_setopt(transfer.easy, CURLOPT_POST, 1L);
  curl_easy_setopt(transfer.easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.requestBody.size()));
  curl_easy_setopt(transfer.easy, CURLOPT_POSTFIELDS,
                   transfer.requestBody.empty() ? kNoBody : reinterpret_cast<const char*>(transfer.requestBody.data()));
}

}  // namespace

HttpClient::HttpClient(Loop& loop) : impl_(std::make_shared<Impl>(loop)) {}

// Shuts down explicitly, because an act further up the call stack may still hold Impl.
HttpClient::~HttpClient() { impl_->shutdown(); }

HttpRequest HttpClient::postForm(const std::string& url, const HttpFields& fields, HttpCallback done,
                                 HttpOptions options) {
  auto transfer = newTransfer(url, std::move(done));
  const std::string form = encodeFields(fields);
  transfer->requestBody.assign(form.begin(), form.end());
  setPostBody(*transfer);
  transfer->headers = curl_slist_append(transfer->headers, "Content-Type: application/x-www-form-urlencoded");
  return impl_->start(std::move(transfer), options);
}

HttpRequest HttpClient::postBytes(const std::string& url, std::vector<std::uint8_t> body,
                                  const std::string& contentType, HttpCallback done, HttpOptions options) {
  auto transfer = newTransfer(url, std::move(done));
  transfer->requestBody = std::move(body);
  setPostBody(*transfer);
  // curl_slist_append copies the text, so the temporary string may end here.
  transfer->headers = curl_slist_append(transfer->headers, ("Content-Type: " + contentType).c_str());
  return impl_->start(std::move(transfer), options);
}

HttpRequest HttpClient::get(const std::string& url, HttpCallback done, HttpOptions options, HttpProgress progress) {
  auto transfer = newTransfer(url, std::move(done));
  transfer->progress = std::move(progress);
  curl_easy_setopt(transfer->easy, CURLOPT_HTTPGET, 1L);
  return impl_->start(std::move(transfer), options);
}

// A request whose callback is running is no longer counted.
std::size_t HttpClient::activeCount() const { return impl_->transfers.size(); }

std::string HttpClient::percentEncode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Unsigned, so that bytes from 0x80 up index kHex correctly: 0xE9 gives 14 and 9, hence "%E9".
    // A space becomes "%20", not "+".
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
    if (unreserved) {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0x0F]);
    }
  }
  return out;
}

std::string HttpClient::encodeFields(const HttpFields& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    // Even an empty name and value leave "=" in out, so each later field gets its separator.
    if (!out.empty()) out.push_back('&');
    out += percentEncode(name);
    out.push_back('=');
    out += percentEncode(value);
  }
  return out;
}

// Adding b=2 to "/x" gives "/x?b=2", and to "/x?a=1" gives "/x?a=1&b=2"; without fields no stray
// "?" is added.
std::string HttpClient::withQuery(const std::string& url, const HttpFields& fields) {
  if (fields.empty()) return url;
  return url + (url.find('?') == std::string::npos ? "?" : "&") + encodeFields(fields);
}

void HttpRequest::cancel() const {
  if (auto client = client_.lock()) client->cancel(id_);
}

bool HttpRequest::active() const {
  auto client = client_.lock();
  return client && client->multi && client->transfers.count(id_) > 0;
}

}  // namespace runtime

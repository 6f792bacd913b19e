#pragma once
// HTTP requests on the event thread: libcurl's multi interface with its
// sockets and timer on the loop's Asio context, so that no call blocks.
// Every result arrives later, as its own event through Loop::dispatch; a
// cancelled request, or one whose client is gone, reports nothing.
//
// The time-out of a request runs on the loop's clock (a ManualClock in
// tests); libcurl's own waits are real time, so a test drives a real
// transfer by waiting on the loop's I/O (see the test support pump).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace runtime {

class Loop;

using HttpFields = std::vector<std::pair<std::string, std::string>>;

struct HttpResult {
  // Empty when an answer came, whatever its status; otherwise why none came
  // (naming the address without its query).
  std::string error;
  // The answer's status code (0 without an answer) and its body.
  long status = 0;
  std::vector<std::uint8_t> body;
  // The request's bytes left this side. When false, the server cannot have
  // acted on it and sending it again is safe.
  bool requestSent = false;
  // The request's own time-out ended it.
  bool timedOut = false;

  bool ok() const { return error.empty(); }
  // A 2xx answer.
  bool success() const { return ok() && status >= 200 && status < 300; }
  std::string text() const { return std::string(body.begin(), body.end()); }
};

using HttpCallback = std::function<void(const HttpResult&)>;

struct HttpOptions {
  // Measured on the loop's clock from the start of the request.
  std::int64_t timeoutMs = 30000;
  // A longer answer body ends the request with an error.
  std::size_t maxBodyBytes = 64u * 1024 * 1024;
};

// Told, as later events, the answer's bytes so far and its announced length
// (0 when the server names none) while the body arrives.
using HttpProgress = std::function<void(std::uint64_t loaded, std::uint64_t total)>;

class HttpRequest;

class HttpClient {
 public:
  // Only http and https addresses are fetched.
  explicit HttpClient(Loop& loop);
  // Stops every request without running its callback.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // POST of url-encoded form fields.
  HttpRequest postForm(const std::string& url, const HttpFields& fields, HttpCallback done, HttpOptions options = {});
  // POST of raw bytes with the given content type (an empty body is sent as such).
  HttpRequest postBytes(const std::string& url, std::vector<std::uint8_t> body, const std::string& contentType,
                        HttpCallback done, HttpOptions options = {});
  // GET; the result's body holds the bytes and text() reads them as text.
  HttpRequest get(const std::string& url, HttpCallback done, HttpOptions options = {}, HttpProgress progress = {});

  // Requests started and not yet ended.
  std::size_t activeCount() const;

  // RFC 3986 percent-encoding: everything but letters, digits and "-._~".
  static std::string percentEncode(std::string_view text);
  // "a=1&b=x%20y": the fields percent-encoded, in order.
  static std::string encodeFields(const HttpFields& fields);
  // The address with the fields appended as its query ("?" or "&" first).
  static std::string withQuery(const std::string& url, const HttpFields& fields);

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

// Names one started request; copying it names the same request.
class HttpRequest {
 public:
  HttpRequest() = default;
  // Stops the request; its callback never runs. Safe after completion and
  // after the client is gone.
  void cancel() const;
  // Started and not yet completed, failed or cancelled.
  bool active() const;

 private:
  friend class HttpClient;
  HttpRequest(std::weak_ptr<HttpClient::Impl> client, std::uint64_t id) : client_(std::move(client)), id_(id) {}
  std::weak_ptr<HttpClient::Impl> client_;
  std::uint64_t id_ = 0;
};

}  // namespace runtime

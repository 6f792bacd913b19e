#pragma once
// The link through the HTTP tunnel agent, which holds the TCP connection to
// the game server for us: command 10 gets a token, every command 11 carries
// at most one frame and brings back what the server sent, command 12 ends
// it. A collecting request goes out every 500 ms.
//
// One command 11 is in flight at a time, so that answers, and the frames in
// them, arrive in the order the requests left. A tick that falls while one is
// in flight is kept and sends its collecting request as soon as the answer is
// in: a frame the server sent after that answer was made waits no longer than
// one period, however slow the answer was. A command that failed before
// it left is tried again at the next tick; one whose fate is unknown (time-out,
// a failed answer) ends the link as a close: a frame lost or sent twice would
// put the protection's generator out of step with the server's.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "network/QXConnection.h"
#include "runtime/Http.h"
#include "runtime/Subscription.h"

namespace runtime {
class Loop;
class Timer;
}  // namespace runtime

class QXHttpConnection final : public QXConnection {
 public:
  static constexpr std::string_view PARAM_NAME_CMD = "cmd";
  static constexpr std::string_view PARAM_NAME_TOKEN = "token";
  static constexpr std::string_view PARAM_NAME_IP = "ip";
  static constexpr std::string_view PARAM_NAME_PORT = "port";
  static constexpr std::string_view PARAM_NAME_PACKAGE_LENGTH = "packageLength";
  static constexpr std::string_view PARAM_NAME_DATE_TIME = "dateTime";
  static constexpr int COMMAND_NEW_CONNECTION = 10;
  static constexpr int COMMAND_NEW_PACKAGE = 11;
  static constexpr int COMMAND_DIS_CONNECTION = 12;
  static constexpr int HTTP_PING_TO_SERVER_CYCLE = 500;
  static constexpr int RECEV_COMMAND_GAME_DATA = 1;
  static constexpr int RECEV_COMMAND_SERVER_CLOSE = 0;
  // An answer that takes longer counts as failed (the token answer included).
  static constexpr std::int64_t REQUEST_TIMEOUT = 10000;
  // Requests in a row that could not reach the agent before the link gives up.
  static constexpr int MAX_UNSENT_REQUESTS = 3;

  QXHttpConnection(runtime::Loop& loop, std::shared_ptr<runtime::HttpClient> http);
  ~QXHttpConnection() override;

  void setServerURL(const std::string& url) { serverURL_ = url; }
  const std::string& getServerURL() const { return serverURL_; }
  const std::optional<std::string>& getClientToken() const { return clientToken_; }

  // Does nothing while a token is held; otherwise asks the agent for one.
  void connect(const std::string& host, std::int32_t port) override;
  // Without a token: queued. With one: framed and sent in its own command 11.
  void send(const QXBytes& payload) override;
  // Tells the agent to close and destroys the link at once; no callback runs.
  void disConnect() override;
  void destroy() override;
  bool isConnected() const override { return clientToken_.has_value(); }

  // Frames waiting for their command 11, the one in flight first.
  std::size_t pendingFrames() const { return outgoing_.size(); }
  bool requestInFlight() const { return busy_; }

  // Reads an answer to command 11 and delivers its frames; public so that
  // the fuzzer can drive it without an agent.
  void readAnswer(const std::vector<std::uint8_t>& answer);

 private:
  void onTokenAnswer(const runtime::HttpResult& result);
  // The collecting request of a tick: the next frame when one waits, else an empty one.
  void collect();
  void sendNext();
  void startPackageRequest(bool carryFrame);
  void onPackageAnswer(const runtime::HttpResult& result, bool carriedFrame);
  void fail(const std::string& why);
  std::string stamped(const runtime::HttpFields& query) const;

  runtime::Loop& loop_;
  std::shared_ptr<runtime::HttpClient> http_;
  std::string serverURL_;
  std::optional<std::string> clientToken_;
  std::unique_ptr<runtime::Timer> tickTimer_;
  runtime::Subscription tickSubscription_;
  runtime::HttpRequest tokenRequest_;
  runtime::HttpRequest packageRequest_;
  std::deque<QXBytes> outgoing_;
  bool busy_ = false;
  // A tick came while a request was in flight: collect once it is answered.
  bool collectDue_ = false;
  int unsentInARow_ = 0;
  bool destroyed_ = false;
};

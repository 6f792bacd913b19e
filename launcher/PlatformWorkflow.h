#pragma once
// The platform side of the start-up: the adapter's login check (with up to
// three retries), its friend list, a 200 ms poll of its load status, then the
// game connection. A status that stays "0" ends, after loadStatusTimeoutMs,
// in the same alert as a failed status instead of a bar that never moves.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/Loop.h"
#include "runtime/Subscription.h"

namespace runtime {
class Timer;
}  // namespace runtime
class IStartupHost;
class QXBasePlatform;

class PlatformWorkflow : public std::enable_shared_from_this<PlatformWorkflow> {
 public:
  static constexpr int MaxAuthCount = 3;
  static constexpr std::int64_t POLL_MS = 200;
  static constexpr std::int64_t LOAD_STATUS_TIMEOUT_MS = 30000;
  static constexpr std::int64_t CHECK_TIMEOUT_MS = 30000;

  PlatformWorkflow(runtime::Loop& loop, IStartupHost& host, std::shared_ptr<QXBasePlatform> platform);
  ~PlatformWorkflow();

  // Starts the workflow; it keeps itself alive through the adapter's callbacks and its timer.
  void initialize();

  int retryCount() const { return authCount_; }

  // Connects the game link; the session's non-fight connection unless replaced.
  std::function<void(const std::string& host, int port, const std::string& tunnel)> connectServer;

 private:
  void checkLogin();
  void checkFail();
  void checkSuccess();
  void onPoll();
  void stopPoll();
  void connect();

  runtime::Loop& loop_;
  IStartupHost& host_;
  std::shared_ptr<QXBasePlatform> platform_;
  int authCount_ = 0;
  // The check under way; -1 once the checks are over.
  int checkSerial_ = 0;
  runtime::Loop::TimerId checkTimer_{};
  std::int64_t pollStartMs_ = 0;
  std::shared_ptr<runtime::Timer> timer_;
  runtime::Subscription tick_;
  // Held while the poll runs; nothing else keeps the workflow.
  std::shared_ptr<PlatformWorkflow> self_;
};

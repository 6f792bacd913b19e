#pragma once
// The one event thread. Every callback the program receives (frame, timer,
// socket, HTTP, file completion, input) runs through Loop::dispatch, which
// catches an escaping exception, logs it and goes on with the next event.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/Clock.h"
#include "runtime/Subscription.h"

namespace asio {
class io_context;
}

namespace runtime {

class Loop {
 public:
  using Callback = std::function<void()>;
  using TimerId = std::uint64_t;

  // Real mode: system clock, blocks in run() until stop().
  Loop();
  // Test mode: time moves only through advance(); nothing sleeps.
  explicit Loop(ManualClock& clock);
  ~Loop();
  Loop(const Loop&) = delete;
  Loop& operator=(const Loop&) = delete;

  const Clock& clock() const;
  std::int64_t nowMs() const { return clock().monotonicMs(); }
  bool manual() const;
  asio::io_context& io();

  // Runs `fn` as one event: an exception is caught and logged (with `what`),
  // objects handed to deferRelease during it are released after it.
  void dispatch(std::string_view what, const Callback& fn);

  // Queues `fn` to run as its own later event.
  void post(Callback fn);

  // Keeps `object` alive until the current event ends (or the next one, when
  // called outside an event).
  void deferRelease(std::shared_ptr<void> object);

  // One-shot timer `delayMs` from now; timers due at the same time fire in the
  // order they were added. Cancelling an unknown or fired id does nothing.
  TimerId addTimer(std::int64_t delayMs, Callback fn);
  void cancelTimer(TimerId id);

  // The frame event, `frameRate()` times a second (25 by default).
  Subscription onFrame(Callback fn);
  void setFrameRate(int framesPerSecond);
  int frameRate() const;

  // Real mode: runs events until stop(). Test mode: runs what is ready now.
  void run();
  void stop();

  // Test mode: moves the clock forward by `ms`, running every due timer and
  // frame in due order, each at its own time, then what is ready.
  void advance(std::int64_t ms);
  // Runs posted callbacks and ready I/O handlers without moving the clock.
  // Returns the number of handlers run.
  std::size_t runPending();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Repeating timer with the behaviour of the original runtime's Timer: fires
// every `delayMs`, `repeatCount` times (0 repeats forever), then completes.
class Timer {
 public:
  Timer(Loop& loop, double delayMs, int repeatCount = 0);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  void start();
  void stop();
  // Stops and sets the count back to 0.
  void reset();

  bool running() const { return running_; }
  int currentCount() const { return currentCount_; }
  double delay() const { return delayMs_; }
  void setDelay(double delayMs);
  int repeatCount() const { return repeatCount_; }
  void setRepeatCount(int repeatCount) { repeatCount_ = repeatCount; }

  Subscription onTimer(Loop::Callback fn);
  Subscription onComplete(Loop::Callback fn);

 private:
  void schedule();
  void fire();

  Loop& loop_;
  double delayMs_;
  int repeatCount_;
  int currentCount_ = 0;
  bool running_ = false;
  Loop::TimerId pending_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::vector<std::pair<std::uint64_t, Loop::Callback>> timerFns_;
  std::vector<std::pair<std::uint64_t, Loop::Callback>> completeFns_;
  std::uint64_t nextFnId_ = 1;
};

}  // namespace runtime

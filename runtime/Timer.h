#pragma once
// Repeating timer with the behaviour of the original runtime's Timer: fires
// every `delayMs`, `repeatCount` times (0 repeats forever), then completes.
//
// currentCount() counts a period before its timer callbacks run; after the
// last period the timer stops and the complete callbacks run with running()
// false. Callbacks may stop, reset, restart or destroy the timer. A period
// under 1 ms runs as 1 ms, so that a zero delay cannot hold the loop at one
// instant.
#include <cstdint>
#include <memory>

#include "runtime/CallbackList.h"
#include "runtime/Loop.h"
#include "runtime/Subscription.h"

namespace runtime {

class Timer {
 public:
  // A negative or non-finite delay throws std::invalid_argument.
  Timer(Loop& loop, double delayMs, int repeatCount = 0);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // Starting a running timer does nothing. A timer that has completed and is
  // started again fires once more and completes again.
  void start();
  // Keeps the count.
  void stop();
  // Stops and sets the count back to 0.
  void reset();

  bool running() const { return running_; }
  int currentCount() const { return currentCount_; }
  double delay() const { return delayMs_; }
  // Restarts the period when running; a bad delay throws as in the constructor.
  void setDelay(double delayMs);
  int repeatCount() const { return repeatCount_; }
  // Stops a running timer whose count has already reached the new value.
  void setRepeatCount(int repeatCount);

  Subscription onTimer(Loop::Callback fn);
  Subscription onComplete(Loop::Callback fn);

 private:
  void schedule();
  void fire();
  bool lastPeriodDone() const;
  // Runs each callback as its own event; false when one destroyed the timer.
  bool notify(CallbackList& callbacks, const char* what);

  Loop& loop_;
  double delayMs_;
  int repeatCount_;
  int currentCount_ = 0;
  bool running_ = false;
  Loop::TimerId pending_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  CallbackList timerFns_;
  CallbackList completeFns_;
};

}  // namespace runtime

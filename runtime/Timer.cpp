/*
 * Drives a repeating timer by keeping at most one loop timer pending and arming the next from
 * within each firing. The count decides when to end: it goes up first, then the next period is
 * armed if any is left, then the callbacks run.
 */
#include "runtime/Timer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace runtime {
namespace {

double checkedDelay(double delayMs) {
  if (!std::isfinite(delayMs) || delayMs < 0)
    throw std::invalid_argument("Timer delay must be a finite number of milliseconds, 0 or more");
  return delayMs;
}

}  // namespace

Timer::Timer(Loop& loop, double delayMs, int repeatCount)
    : loop_(loop), delayMs_(checkedDelay(delayMs)), repeatCount_(repeatCount) {}

Timer::~Timer() {
  *alive_ = false;
  stop();
}

void Timer::start() {
  if (running_) return;
  running_ = true;
  schedule();
}

void Timer::stop() {
  running_ = false;
  // The id is zeroed as it is handed over, so a second stop cancels nothing.
  if (pending_ != 0) loop_.cancelTimer(std::exchange(pending_, 0));
}

void Timer::reset() {
  stop();
  currentCount_ = 0;
}

void Timer::setDelay(double delayMs) {
  delayMs_ = checkedDelay(delayMs);
  if (running_) {
    stop();
    start();
  }
}

void Timer::setRepeatCount(int repeatCount) {
  repeatCount_ = repeatCount;
  if (running_ && lastPeriodDone()) stop();
}

Subscription Timer::onTimer(Loop::Callback fn) { return timerFns_.add(std::move(fn)); }

Subscription Timer::onComplete(Loop::Callback fn) { return completeFns_.add(std::move(fn)); }

// At or above, not equal: the count can pass the limit, as when a timer done at 3 of 3 is started
// again and fires as 4.
bool Timer::lastPeriodDone() const { return repeatCount_ != 0 && currentCount_ >= repeatCount_; }

void Timer::schedule() {
  // A delay of 0.4 rounds to 0 and is raised to 1.
  const double periodMs = std::clamp(std::round(delayMs_), 1.0, static_cast<double>(Loop::kMaxDelayMs));
  pending_ = loop_.addTimer(static_cast<std::int64_t>(periodMs), [this] { fire(); });
}

void Timer::fire() {
  pending_ = 0;
  ++currentCount_;
  // The next period runs from this firing; callbacks that stop the timer cancel it.
  if (!lastPeriodDone()) schedule();
  if (!notify(timerFns_, "timer callback")) return;
  // Checked again: a callback may have reset the timer or changed its count.
  if (lastPeriodDone()) {
    stop();
    notify(completeFns_, "timer complete callback");
  }
}

bool Timer::notify(CallbackList& callbacks, const char* what) {
  // Local copies, since a callback may destroy this timer and its members with it.
  const std::shared_ptr<bool> alive = alive_;
  Loop& loop = loop_;
  callbacks.forEach([&loop, what](const Loop::Callback& fn) { loop.dispatch(what, fn); });
  return *alive;
}

}  // namespace runtime

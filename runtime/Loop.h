#pragma once
// The one event thread. Every callback the program receives (frame, timer,
// socket, HTTP, file completion, input) runs through Loop::dispatch, which
// catches an escaping exception, logs it and goes on with the next event.
//
// Timers and frames wait in one queue ordered by (due time, order queued).
// Real mode waits for the earliest with one Asio timer; test mode steps the
// ManualClock to each due item in turn. Frames are due at
// origin + floor(k * 1000 / frameRate()) ms for k = 1, 2, ... (40, 80, 120 ...
// at 25 a second); the origin is the loop's creation and moves to the moment
// of a rate change. The next frame is queued just before the listeners of the
// current one run; a frame that is late by whole periods skips them instead
// of running in a burst.
//
// Everything except post() belongs to the event thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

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

  // Longer delays are cut to this (about 31 700 years).
  static constexpr std::int64_t kMaxDelayMs = 1'000'000'000'000'000;

  // Real mode: system clock, blocks in run() until stop().
  Loop();
  // Test mode: time moves only through advance(); nothing sleeps. The loop
  // sets the clock; `clock` must outlive it.
  explicit Loop(ManualClock& clock);
  // Timers and subscriptions must not outlive the loop's use; pending
  // callbacks are dropped without running.
  ~Loop();
  Loop(const Loop&) = delete;
  Loop& operator=(const Loop&) = delete;

  const Clock& clock() const;
  std::int64_t nowMs() const { return clock().monotonicMs(); }
  bool manual() const;
  asio::io_context& io();

  // Runs `fn` as one event: an exception is caught and logged (with `what`) at
  // the error level, objects handed to deferRelease during it are released
  // after it. A dispatch inside another one belongs to the outer event.
  void dispatch(std::string_view what, const Callback& fn);

  // Queues `fn` to run as its own later event, after the current one. Safe
  // from any thread.
  void post(Callback fn);

  // Keeps `object` alive until the current event ends (or the next one, when
  // called outside an event).
  void deferRelease(std::shared_ptr<void> object);
  // Outside an event, releases at once what deferRelease keeps for the next
  // one: whoever runs work outside events in steps (a battle run unpaced by
  // its ticks) ends each step with it. Inside an event it does nothing.
  void releaseDeferredOutsideEvent();

  // One-shot timer `delayMs` from now (a negative delay counts as 0); timers
  // due at the same time fire in the order they were added, and one added
  // from a callback never runs inside it. Cancelling an unknown or fired id
  // does nothing.
  TimerId addTimer(std::int64_t delayMs, Callback fn);
  void cancelTimer(TimerId id);

  // The frame event, `frameRate()` times a second (25 by default). Each
  // listener is its own event. A listener removed during a frame is not
  // called any more; one added during a frame starts with the next.
  Subscription onFrame(Callback fn);
  // 1 to 1000; anything else throws std::invalid_argument. Setting the
  // current rate changes nothing.
  void setFrameRate(int framesPerSecond);
  int frameRate() const;

  // Real mode: runs events until stop() (a stop() before run() is forgotten).
  // Test mode: the same as runPending().
  void run();
  // Real mode: run() returns after the current event. Test mode: nothing.
  void stop();

  // Test mode: moves the clock forward by `ms`, stepping to each due timer and
  // frame in due order; the clock shows an item's due time while it runs, and
  // the callbacks it posts and ready I/O run before the next step. Returns
  // the number of handlers run. Real mode: throws std::logic_error.
  std::size_t advance(std::int64_t ms);
  // Runs posted callbacks, ready I/O handlers and timers already due, without
  // moving the clock (in test mode the same as advance(0)), and returns the
  // number of handlers run.
  std::size_t runPending();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace runtime

// Timer needs the complete Loop; including it here keeps Loop.h the one
// include for both.
#include "runtime/Timer.h"

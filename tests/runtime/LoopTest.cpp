/*
 * Pins down the event loop's contract: the order of timers, frames and posted callbacks, how
 * exceptions are contained, and when deferred objects are released. Most tests use a manual clock,
 * where advance steps through the due events one by one and sets the time to each, so exact times
 * can be compared. In that mode runPending handles what is ready without moving time. The last
 * tests run a loop on real time and therefore check ranges instead of exact values. Errors are
 * observed through the captured log, as callbacks cannot throw out of the loop.
 */
#include "runtime/Loop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <asio/local/connect_pair.hpp>
#include <asio/local/stream_protocol.hpp>
#include <asio/post.hpp>
#include <asio/write.hpp>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/Log.h"
#include "tests/runtime/LogCapture.h"

namespace {

using runtime::Loop;
using runtime::LogLevel;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

using runtimetest::LogCapture;

// The clock is declared before the loop built on it, so it is destroyed after it. Time stands at 0
// until a test moves it.
class ManualLoop : public ::testing::Test {
 protected:
  runtime::ManualClock clock;
  Loop loop{clock};
};

TEST_F(ManualLoop, ExceptionInOneTimerIsLoggedAndTheNextStillRuns) {
  LogCapture log;
  std::vector<std::string> ran;
  loop.addTimer(10, [&] {
    ran.push_back("first");
    throw std::runtime_error("boom");
  });
  loop.addTimer(10, [&] {
    ran.push_back("second");
    // Something that is not a std::exception has no message to log, so it needs a catch of its own
    // and is reported as unknown.
    throw 42;  // not a std::exception
  });
  loop.addTimer(20, [&] { ran.push_back("third"); });

  loop.advance(30);

  EXPECT_THAT(ran, ElementsAre("first", "second", "third"));
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0].first, LogLevel::Error);
  EXPECT_THAT(log.lines()[0].second, HasSubstr("timer"));
  EXPECT_THAT(log.lines()[0].second, HasSubstr("boom"));
  EXPECT_EQ(log.lines()[1].first, LogLevel::Error);
  EXPECT_THAT(log.lines()[1].second, HasSubstr("unknown"));
}

TEST_F(ManualLoop, DispatchNamesTheEventInTheLog) {
  LogCapture log;
  // The callback runs inside the call, so the log can be checked right after it. The name given
  // here is what identifies the event in the line.
  loop.dispatch("socket read", [] { throw std::runtime_error("reset by peer"); });
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_THAT(log.lines()[0].second, HasSubstr("socket read"));
  EXPECT_THAT(log.lines()[0].second, HasSubstr("reset by peer"));
}

TEST_F(ManualLoop, TimersFireInDueOrderEachAtItsOwnTime) {
  struct Case {
    std::int64_t delay;
    const char* name;
  };
  // Equal delays keep the order in which they were added.
  const Case cases[] = {{30, "a"}, {10, "b"}, {20, "c"}, {10, "d"}, {0, "e"}, {30, "f"}, {25, "g"}, {10, "h"}};
  std::vector<std::string> order;
  std::vector<std::int64_t> times;
  for (const auto& c : cases)
    loop.addTimer(c.delay, [&, name = c.name] {
      order.emplace_back(name);
      times.push_back(loop.nowMs());
    });

  // At 24 the timer due at 25 must still wait, although the clock itself ends on 24 and not on the
  // last event's time.
  loop.advance(24);
  EXPECT_THAT(order, ElementsAre("e", "b", "d", "h", "c"));
  EXPECT_EQ(loop.nowMs(), 24);
  loop.advance(100);

  EXPECT_THAT(order, ElementsAre("e", "b", "d", "h", "c", "g", "a", "f"));
  EXPECT_THAT(times, ElementsAre(0, 10, 10, 10, 20, 25, 30, 30));
  EXPECT_EQ(loop.nowMs(), 124);
}

// A timer that is due at once does not run inside addTimer, nor does it overtake the sibling
// already queued for the same instant. A negative delay counts as zero, so it fires at 10 and not
// at 5.
TEST_F(ManualLoop, TimerDueNowAddedFromACallbackRunsAfterIt) {
  std::vector<std::string> order;
  loop.addTimer(10, [&] {
    order.emplace_back("outer start");
    loop.addTimer(0, [&] { order.push_back("due now @" + std::to_string(loop.nowMs())); });
    loop.addTimer(-5, [&] { order.push_back("negative @" + std::to_string(loop.nowMs())); });
    order.emplace_back("outer end");
  });
  loop.addTimer(10, [&] { order.emplace_back("sibling"); });

  loop.advance(10);

  EXPECT_THAT(order, ElementsAre("outer start", "outer end", "sibling", "due now @10", "negative @10"));
}

TEST_F(ManualLoop, FramesEvery40MsFromCreationHoweverTheClockIsStepped) {
  std::vector<std::int64_t> frames;
  const auto sub = loop.onFrame([&] { frames.push_back(loop.nowMs()); });
  // The frames do not depend on the step size: the step of 100 goes from 45 to 145 and passes 80
  // and 120, the zero step adds none, and 239 stops just short of the last one.
  for (std::int64_t step : {15, 30, 100, 0, 55, 39, 1}) loop.advance(step);  // 240 ms in all
  EXPECT_THAT(frames, ElementsAre(40, 80, 120, 160, 200, 240));
  EXPECT_EQ(loop.frameRate(), 25);
}

TEST_F(ManualLoop, LateFrameSkipsTheMissedPeriodsInsteadOfBursting) {
  std::vector<std::int64_t> frames;
  const auto sub = loop.onFrame([&] { frames.push_back(loop.nowMs()); });
  // Setting the clock directly moves time without running anything, unlike advance.
  clock.setNow(510);  // the thread stalled past twelve frames
  loop.runPending();
  loop.advance(90);
  // One frame makes up for the twelve missed from 40 to 480, and the next ones return to the 40 ms
  // grid at 520 instead of counting from 510.
  EXPECT_THAT(frames, ElementsAre(510, 520, 560, 600));
}

TEST_F(ManualLoop, FrameRateChangeRestartsTheScheduleFromNow) {
  struct Case {
    int rate;
    std::vector<std::int64_t> frames;  // after the change at 50 ms, up to 150 ms
  };
  const Case cases[] = {
      {50, {70, 90, 110, 130, 150}},
      {30, {83, 116, 150}},  // floor(k * 1000 / 30)
      {25, {80, 120}},       // the current rate: the schedule stays
      {10, {150}},
  };
  for (const auto& c : cases) {
    runtime::ManualClock caseClock;
    Loop caseLoop(caseClock);
    std::vector<std::int64_t> frames;
    const auto sub = caseLoop.onFrame([&] { frames.push_back(caseLoop.nowMs()); });
    caseLoop.advance(50);
    // Drops the frame at 40, which came before the change.
    frames.clear();
    caseLoop.setFrameRate(c.rate);
    EXPECT_EQ(caseLoop.frameRate(), c.rate);
    caseLoop.advance(100);
    EXPECT_EQ(frames, c.frames) << "rate " << c.rate;
  }
  // Above 1000 frames a second the period would be shorter than the clock's millisecond. A refused
  // rate leaves the old one in force.
  EXPECT_THROW(loop.setFrameRate(0), std::invalid_argument);
  EXPECT_THROW(loop.setFrameRate(1001), std::invalid_argument);
  EXPECT_EQ(loop.frameRate(), 25);
}

TEST_F(ManualLoop, FrameAndTimerDueTogetherRunInTheOrderQueued) {
  std::vector<std::string> order;
  // Each frame is queued when the one before it runs: the frame at 40 at
  // creation, the frame at 80 when the frame at 40 runs.
  const auto sub = loop.onFrame([&] {
    order.push_back("frame@" + std::to_string(loop.nowMs()));
    // The next frame is queued before the listeners run, so a timer added here for the same
    // instant, 40 + 40, comes after it.
    if (loop.nowMs() == 40) loop.addTimer(40, [&] { order.emplace_back("timer@80 from frame"); });
  });
  loop.addTimer(40, [&] { order.emplace_back("timer@40"); });
  loop.advance(20);
  // 20 + 60 is also 80, but this is queued before the frame at 40 has run, and so ahead of the
  // frame at 80.
  loop.addTimer(60, [&] { order.emplace_back("timer@80 from 20"); });
  loop.advance(60);
  EXPECT_THAT(order, ElementsAre("frame@40", "timer@40", "timer@80 from 20", "frame@80", "timer@80 from frame"));
}

TEST_F(ManualLoop, FrameListenerRemovedDuringAFrameIsNotCalled) {
  std::vector<std::string> calls;
  runtime::Subscription second;
  runtime::Subscription self;
  runtime::Subscription late;
  const auto first = loop.onFrame([&] {
    calls.emplace_back("first");
    // The second listener was registered when the frame began, yet it must not be called any more:
    // removal counts at once, even in the middle of a round.
    second.reset();
    // A listener added during a frame joins from the next one. The guard keeps later frames from
    // adding it again.
    if (!late) late = loop.onFrame([&] { calls.emplace_back("late"); });
  });
  second = loop.onFrame([&] { calls.emplace_back("second"); });
  // The captured string shows whether the callback outlives its own removal: reading it after the
  // reset would touch freed memory if the loop destroyed the callback at once.
  self = loop.onFrame([&, tail = std::make_shared<std::string>("self after reset")] {
    calls.emplace_back("self");
    self.reset();  // the running callback goes; its captures must last until it returns
    calls.push_back(*tail);
  });

  loop.advance(40);
  EXPECT_THAT(calls, ElementsAre("first", "self", "self after reset"));
  calls.clear();
  loop.advance(40);
  EXPECT_THAT(calls, ElementsAre("first", "late"));
}

TEST_F(ManualLoop, ExceptionInAFrameListenerDoesNotStopTheOthers) {
  LogCapture log;
  int calls = 0;
  const auto bad = loop.onFrame([] { throw std::runtime_error("bad frame"); });
  const auto good = loop.onFrame([&] { ++calls; });
  loop.advance(80);
  EXPECT_EQ(calls, 2);
  // Two frames, at 40 and 80, give one line each: a listener that throws stays subscribed and is
  // called again.
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_THAT(log.lines()[0].second, HasSubstr("frame"));
  EXPECT_THAT(log.lines()[0].second, HasSubstr("bad frame"));
}

TEST_F(ManualLoop, DeferReleaseKeepsTheObjectUntilTheEventEnds) {
  std::weak_ptr<int> watched;
  bool aliveInsideEvent = false;
  loop.addTimer(10, [&] {
    auto object = std::make_shared<int>(7);
    watched = object;
    // The pointer is moved, so the loop becomes the only owner and the weak pointer shows exactly
    // when the loop lets go.
    loop.deferRelease(std::move(object));
    loop.dispatch("nested", [] {});  // a nested dispatch does not end the event
    aliveInsideEvent = !watched.expired();
  });
  bool releasedBeforeNext = false;
  // Due at the same instant but a separate event, so the object must already be gone when this one
  // starts.
  loop.addTimer(10, [&] { releasedBeforeNext = watched.expired(); });

  loop.advance(10);

  EXPECT_TRUE(aliveInsideEvent);
  EXPECT_TRUE(releasedBeforeNext);
}

TEST_F(ManualLoop, DeferReleaseOutsideAnEventWaitsForTheNextEvent) {
  auto object = std::make_shared<int>(1);
  std::weak_ptr<int> watched = object;
  loop.deferRelease(std::move(object));
  // Advancing by zero with nothing due runs no event, so the object is still held.
  loop.advance(0);
  EXPECT_FALSE(watched.expired());
  bool aliveDuringNext = false;
  // The object lasts through this event and is released when it ends.
  loop.post([&] { aliveDuringNext = !watched.expired(); });
  loop.runPending();
  EXPECT_TRUE(aliveDuringNext);
  EXPECT_TRUE(watched.expired());
}

TEST_F(ManualLoop, ReleaseOutsideAnEventLetsGoAtOnceButWaitsInsideOne) {
  std::weak_ptr<int> outside, inside;
  {
    auto object = std::make_shared<int>(1);
    outside = object;
    loop.deferRelease(std::move(object));
  }
  // With no event running, nobody further up the stack can still be using the object, so it may go
  // immediately.
  loop.releaseDeferredOutsideEvent();
  EXPECT_TRUE(outside.expired());

  bool aliveAfterTheCall = false;
  loop.post([&] {
    auto object = std::make_shared<int>(2);
    inside = object;
    loop.deferRelease(std::move(object));
    // The same call is harmless inside an event, which lets code use it without knowing whether an
    // event is running.
    loop.releaseDeferredOutsideEvent();  // inside the event: kept to its end
    aliveAfterTheCall = !inside.expired();
  });
  loop.runPending();
  EXPECT_TRUE(aliveAfterTheCall);
  EXPECT_TRUE(inside.expired());
}

TEST_F(ManualLoop, PostedCallbacksRunInOrderAfterTheCurrentEvent) {
  std::vector<std::string> order;
  loop.post([&] {
    order.emplace_back("a");
    loop.post([&] { order.emplace_back("a's post"); });
    order.emplace_back("a end");
  });
  loop.post([&] { order.emplace_back("b"); });
  EXPECT_TRUE(order.empty());  // nothing runs inside post

  // The count includes the callback posted while the others were running: runPending goes on until
  // nothing is ready.
  EXPECT_EQ(loop.runPending(), 3u);

  EXPECT_THAT(order, ElementsAre("a", "a end", "b", "a's post"));
  EXPECT_EQ(loop.nowMs(), 0);
}

TEST_F(ManualLoop, PostFromATimerRunsBeforeTheClockMovesOn) {
  std::vector<std::string> order;
  loop.addTimer(10, [&] {
    // Posted at 10 while advance is heading for 30, so it must run at 10, before time moves on to
    // the timer at 20.
    loop.post([&] { order.push_back("posted@" + std::to_string(loop.nowMs())); });
  });
  loop.addTimer(20, [&] { order.emplace_back("timer@20"); });
  loop.advance(30);
  EXPECT_THAT(order, ElementsAre("posted@10", "timer@20"));
}

TEST_F(ManualLoop, CancelTimer) {
  std::vector<std::string> fired;
  const auto keep = loop.addTimer(10, [&] { fired.emplace_back("keep"); });
  const auto drop = loop.addTimer(20, [&] { fired.emplace_back("drop"); });
  Loop::TimerId sameInstant = 0;
  loop.addTimer(30, [&] {
    // Both timers are due at 30, and the other is cancelled after its time has come but before its
    // turn. The id is captured by reference, as it is assigned only after this callback is
    // created.
    fired.emplace_back("canceller");
    loop.cancelTimer(sameInstant);
  });
  sameInstant = loop.addTimer(30, [&] { fired.emplace_back("same instant"); });
  auto captured = std::make_shared<int>(0);
  std::weak_ptr<int> watched = captured;
  // The pointer is moved into the callback, so the weak pointer expires as soon as the callback is
  // destroyed.
  const auto holder = loop.addTimer(50, [captured = std::move(captured)] {});

  loop.cancelTimer(drop);
  loop.cancelTimer(holder);
  EXPECT_TRUE(watched.expired()) << "a cancelled timer drops its callback at once";
  loop.advance(15);
  // Ids that are spent or unknown are ignored, so an owner may cancel without tracking whether its
  // timer has fired.
  loop.cancelTimer(keep);    // already fired
  loop.cancelTimer(drop);    // already cancelled
  loop.cancelTimer(999999);  // never issued
  loop.advance(100);

  EXPECT_THAT(fired, ElementsAre("keep", "canceller"));
}

TEST_F(ManualLoop, ReadyIoRunsWithoutMovingTheClock) {
  asio::local::stream_protocol::socket reader(loop.io());
  asio::local::stream_protocol::socket writer(loop.io());
  asio::local::connect_pair(reader, writer);
  char buffer[8] = {};
  std::size_t received = 0;
  reader.async_read_some(asio::buffer(buffer), [&](const std::error_code& error, std::size_t n) {
    // The raw completion handler hands over to dispatch, which gives the read a name in the log
    // and makes it an event of the loop. A failed read leaves the count at 0.
    loop.dispatch("socket read", [&] { received = error ? 0 : n; });
  });
  asio::write(writer, asio::buffer("ping", 4));

  // The read may need more than one round to complete. A round that handles nothing ends the wait,
  // so a lost read fails the checks below instead of hanging.
  while (received == 0 && loop.runPending() > 0) {
  }

  EXPECT_EQ(received, 4u);
  EXPECT_EQ(std::string(buffer, received), "ping");
  EXPECT_EQ(loop.nowMs(), 0);
}

TEST_F(ManualLoop, HandlerThrowingOutsideDispatchIsLoggedAndTheLoopGoesOn) {
  LogCapture log;
  bool laterRan = false;
  // Posted straight to asio, so the exception is not caught by dispatch and has to be caught where
  // the loop runs its handlers. The callback posted next proves that the loop survives it.
  asio::post(loop.io(), [] { throw std::runtime_error("raw handler"); });
  loop.post([&] { laterRan = true; });
  loop.runPending();
  EXPECT_TRUE(laterRan);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_THAT(log.lines()[0].second, HasSubstr("raw handler"));
}

TEST_F(ManualLoop, AdvanceIsRefusedInRealMode) {
  Loop real;
  // Real time cannot be moved by hand, so the call throws instead of quietly doing nothing.
  EXPECT_THROW(real.advance(10), std::logic_error);
}

TEST(RealLoop, RunsTimersAndFramesUntilStopped) {
  Loop loop;
  ASSERT_FALSE(loop.manual());
  int frames = 0;
  const auto sub = loop.onFrame([&] { ++frames; });
  std::vector<std::string> order;
  // Added first but due last; the expected order shows that the due time decides, not the order of
  // adding.
  loop.addTimer(130, [&] {
    order.emplace_back("stop");
    loop.stop();
  });
  loop.addTimer(20, [&] { order.emplace_back("20"); });
  loop.post([&] { order.emplace_back("posted"); });
  const auto start = std::chrono::steady_clock::now();

  loop.run();

  const auto elapsedMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  EXPECT_THAT(order, ElementsAre("posted", "20", "stop"));
  EXPECT_GE(loop.nowMs(), 130);
  // One millisecond less than the timer, because the start is read after the timer was added and
  // the difference is cut to whole milliseconds.
  EXPECT_GE(elapsedMs, 129);
  // Frames at 40, 80, 120 ms; a late loop skips frames rather than bursting.
  EXPECT_GE(frames, 1);
  // The bound grows with the measured time, so a slow machine does not break it: 130 ms allows 130
  // / 40 + 1 = 4 frames.
  EXPECT_LE(frames, elapsedMs / 40 + 1);
}

TEST(RealLoop, PostFromAnotherThreadWakesTheLoop) {
  Loop loop;
  std::thread::id ranOn;
  // The post may come before run starts or while it is waiting, and the callback must run in
  // either case. Without a wake-up the loop would sleep on and run would not return.
  std::thread worker([&] { loop.post([&] {
                             ranOn = std::this_thread::get_id();
                             loop.stop();
                           }); });
  loop.run();
  worker.join();
  // The callback ran on the thread that called run, not on the one that posted it, so callbacks
  // need no locks among themselves.
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

}  // namespace

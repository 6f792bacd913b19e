#include "runtime/Loop.h"

#include <algorithm>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <chrono>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "runtime/CallbackList.h"
#include "runtime/Log.h"

namespace runtime {
namespace {

// One item of the queue: a timer, or the next frame.
struct QueuedItem {
  std::int64_t dueMs;
  std::uint64_t seq;  // order queued; also the id of a timer
  Loop::Callback fn;  // empty for the frame
  bool frame;
};

// Heap order: the earliest (due, seq) comes first.
bool laterThan(const QueuedItem& a, const QueuedItem& b) {
  return a.dueMs != b.dueMs ? a.dueMs > b.dueMs : a.seq > b.seq;
}

// The real-mode wake timer never waits longer, so that the wait cannot overflow.
constexpr std::int64_t kMaxWaitMs = 3'600'000;

void reportUncaught(std::string_view what, std::string_view message) {
  std::string line = "uncaught exception in ";
  line.append(what).append(": ").append(message);
  trace(LogLevel::Error, line);
}

}  // namespace

struct Loop::Impl {
  static constexpr std::size_t kDeferredRoom = 64;

  explicit Impl(ManualClock* manual)
      : manualClock(manual), clock(manual ? static_cast<const Clock*>(manual) : &systemClock) {
    if (!manualClock) wake.emplace(io);
    // The releases of an event (a few objects a kill) fit from the start: the
    // two lists trade places, so each keeps its room.
    deferred.reserve(kDeferredRoom);
    releasingNow.reserve(kDeferredRoom);
    frameOriginMs = clock->monotonicMs();
    queueNextFrame();
  }

  void dispatch(std::string_view what, const Callback& fn);
  void releaseDeferred();

  void push(QueuedItem item);
  QueuedItem popFirst();
  void runItem(QueuedItem item);
  void queueNextFrame();
  void runFrame();

  void armWake();
  void runDueNow();
  std::size_t pollReady();
  std::size_t advanceTo(std::int64_t targetMs);

  SystemClock systemClock;
  ManualClock* manualClock;
  const Clock* clock;

  std::optional<std::int64_t> wakeForMs;  // due time the wake timer waits for
  std::uint64_t wakeGeneration = 0;

  std::vector<QueuedItem> queue;  // a heap by laterThan
  std::uint64_t nextSeq = 1;

  CallbackList frameListeners;
  int frameRate = 25;
  std::int64_t frameOriginMs = 0;
  std::int64_t frameIndex = 0;  // k of the queued frame

  int eventDepth = 0;
  bool releasing = false;
  std::vector<std::shared_ptr<void>> deferred;
  std::vector<std::shared_ptr<void>> releasingNow;

  // Last, so that handlers dropped with the context still find the rest whole.
  asio::io_context io{1};
  std::optional<asio::steady_timer> wake;  // real mode only
};

void Loop::Impl::dispatch(std::string_view what, const Callback& fn) {
  struct Depth {
    Impl& impl;
    explicit Depth(Impl& i) : impl(i) { ++impl.eventDepth; }
    ~Depth() {
      if (--impl.eventDepth == 0) impl.releaseDeferred();
    }
  } depth(*this);
  try {
    fn();
  } catch (const std::exception& e) {
    reportUncaught(what, e.what());
  } catch (...) {
    reportUncaught(what, "unknown exception");
  }
}

void Loop::Impl::releaseDeferred() {
  if (releasing) return;  // a destructor below dispatched: the outer call goes on releasing
  releasing = true;
  while (!deferred.empty()) {
    releasingNow.swap(deferred);
    releasingNow.clear();  // destructors may defer more: the loop takes them too
  }
  releasing = false;
}

void Loop::Impl::push(QueuedItem item) {
  queue.push_back(std::move(item));
  std::push_heap(queue.begin(), queue.end(), laterThan);
  armWake();
}

QueuedItem Loop::Impl::popFirst() {
  std::pop_heap(queue.begin(), queue.end(), laterThan);
  QueuedItem item = std::move(queue.back());
  queue.pop_back();
  return item;
}

void Loop::Impl::runItem(QueuedItem item) {
  if (manualClock && item.dueMs > manualClock->monotonicMs()) manualClock->setNow(item.dueMs);
  if (item.frame)
    runFrame();
  else
    dispatch("timer", item.fn);
}

void Loop::Impl::queueNextFrame() {
  const std::int64_t now = clock->monotonicMs();
  auto dueOf = [this](std::int64_t k) { return frameOriginMs + k * 1000 / frameRate; };
  // Start near now so that a long stall costs no loop over the missed frames.
  std::int64_t k = std::max(frameIndex + 1, (now - frameOriginMs) * frameRate / 1000);
  while (dueOf(k) <= now) ++k;
  frameIndex = k;
  push({dueOf(k), nextSeq++, nullptr, true});
}

void Loop::Impl::runFrame() {
  queueNextFrame();
  frameListeners.forEach([this](const Callback& fn) { dispatch("frame", fn); });
}

void Loop::Impl::armWake() {
  if (!wake || queue.empty()) return;
  const std::int64_t due = queue.front().dueMs;
  if (wakeForMs && *wakeForMs <= due) return;  // already waiting for this or earlier
  wakeForMs = due;
  // Waiting whole milliseconds from now never wakes before the clock shows `due`.
  const std::int64_t waitMs = std::clamp<std::int64_t>(due - clock->monotonicMs(), 0, kMaxWaitMs);
  wake->expires_after(std::chrono::milliseconds(waitMs));
  wake->async_wait([this, generation = ++wakeGeneration](const std::error_code& error) {
    if (error || generation != wakeGeneration) return;  // replaced by a nearer wait
    runDueNow();
  });
}

void Loop::Impl::runDueNow() {
  const std::int64_t now = clock->monotonicMs();
  // What is queued meanwhile waits for the next turn, after ready I/O.
  const std::uint64_t seqLimit = nextSeq;
  while (!queue.empty() && !io.stopped() && queue.front().dueMs <= now && queue.front().seq < seqLimit)
    runItem(popFirst());
  wakeForMs.reset();
  armWake();
}

std::size_t Loop::Impl::pollReady() {
  io.restart();
  for (;;) {
    try {
      return io.poll();
    } catch (const std::exception& e) {  // a handler that did not go through dispatch
      reportUncaught("I/O handler", e.what());
    } catch (...) {
      reportUncaught("I/O handler", "unknown exception");
    }
  }
}

std::size_t Loop::Impl::advanceTo(std::int64_t targetMs) {
  std::size_t count = pollReady();
  while (!queue.empty() && queue.front().dueMs <= targetMs) {
    runItem(popFirst());
    count += 1 + pollReady();
  }
  if (manualClock->monotonicMs() < targetMs) manualClock->setNow(targetMs);
  return count;
}

Loop::Loop() : impl_(std::make_unique<Impl>(nullptr)) {}

Loop::Loop(ManualClock& clock) : impl_(std::make_unique<Impl>(&clock)) {}

Loop::~Loop() {
  // Callbacks dropped here may still call cancelTimer or deferRelease.
  std::vector<QueuedItem> dropped = std::move(impl_->queue);
  impl_->queue.clear();
  dropped.clear();
  impl_->releaseDeferred();
}

const Clock& Loop::clock() const { return *impl_->clock; }

bool Loop::manual() const { return impl_->manualClock != nullptr; }

asio::io_context& Loop::io() { return impl_->io; }

void Loop::dispatch(std::string_view what, const Callback& fn) { impl_->dispatch(what, fn); }

void Loop::post(Callback fn) {
  asio::post(impl_->io, [impl = impl_.get(), fn = std::move(fn)] { impl->dispatch("posted callback", fn); });
}

void Loop::deferRelease(std::shared_ptr<void> object) {
  if (object) impl_->deferred.push_back(std::move(object));
}

void Loop::releaseDeferredOutsideEvent() {
  if (impl_->eventDepth == 0) impl_->releaseDeferred();
}

Loop::TimerId Loop::addTimer(std::int64_t delayMs, Callback fn) {
  const TimerId id = impl_->nextSeq++;
  impl_->push({nowMs() + std::clamp<std::int64_t>(delayMs, 0, kMaxDelayMs), id, std::move(fn), false});
  return id;
}

void Loop::cancelTimer(TimerId id) {
  auto& queue = impl_->queue;
  const auto it =
      std::find_if(queue.begin(), queue.end(), [id](const QueuedItem& item) { return !item.frame && item.seq == id; });
  if (it == queue.end()) return;
  const Callback dropped = std::move(it->fn);  // destroyed last: its captures may call back in
  if (it != queue.end() - 1) *it = std::move(queue.back());
  queue.pop_back();
  std::make_heap(queue.begin(), queue.end(), laterThan);
}

Subscription Loop::onFrame(Callback fn) { return impl_->frameListeners.add(std::move(fn)); }

void Loop::setFrameRate(int framesPerSecond) {
  if (framesPerSecond < 1 || framesPerSecond > 1000)
    throw std::invalid_argument("frame rate must be 1 to 1000 frames a second");
  Impl& impl = *impl_;
  if (framesPerSecond == impl.frameRate) return;
  auto& queue = impl.queue;
  const auto frame = std::find_if(queue.begin(), queue.end(), [](const QueuedItem& item) { return item.frame; });
  if (frame != queue.end()) queue.erase(frame);
  std::make_heap(queue.begin(), queue.end(), laterThan);
  impl.frameRate = framesPerSecond;
  impl.frameOriginMs = nowMs();
  impl.frameIndex = 0;
  impl.queueNextFrame();
}

int Loop::frameRate() const { return impl_->frameRate; }

void Loop::run() {
  if (manual()) {
    runPending();
    return;
  }
  Impl& impl = *impl_;
  impl.io.restart();
  const auto work = asio::make_work_guard(impl.io);
  impl.armWake();
  for (;;) {
    try {
      impl.io.run();
      return;
    } catch (const std::exception& e) {  // a handler that did not go through dispatch
      reportUncaught("I/O handler", e.what());
    } catch (...) {
      reportUncaught("I/O handler", "unknown exception");
    }
  }
}

void Loop::stop() {
  if (!manual()) impl_->io.stop();
}

std::size_t Loop::advance(std::int64_t ms) {
  if (!manual()) throw std::logic_error("Loop::advance needs a loop on a ManualClock");
  return impl_->advanceTo(nowMs() + std::clamp<std::int64_t>(ms, 0, kMaxDelayMs));
}

std::size_t Loop::runPending() {
  // In real mode due timers come through the wake timer, which is I/O too.
  return manual() ? impl_->advanceTo(nowMs()) : impl_->pollReady();
}

}  // namespace runtime

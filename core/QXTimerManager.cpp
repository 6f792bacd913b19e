#include "core/QXTimerManager.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>

#include "core/ITimerTick.h"
#include "core/LOGGER.h"
#include "core/QXContext.h"
#include "core/QXTickClocks.h"
#include "runtime/Loop.h"
#include "runtime/numbers.h"

std::vector<QXTimerManager*>& QXTimerManager::timerManagerInstanceList() {
  return QXContext::current().tickClocks().timerManagerInstanceList;
}

void QXTimerManager::init(runtime::Loop& stage) {
  QXTickClocks& clocks = QXContext::current().tickClocks();
  LOGGER_ASSERT(!clocks.frame, "[QXTimerManager.init]already subscribed");
  std::vector<QXTimerManager*>* list = &clocks.timerManagerInstanceList;
  clocks.frame = stage.onFrame([list, &stage] {
    // By position, read anew: a clock destroyed during the frame is skipped, never touched.
    for (std::size_t i = 0; i < list->size(); ++i) (*list)[i]->enterFrame(stage.nowMs());
  });
}

std::unique_ptr<QXTimerManager> QXTimerManager::create() {
  std::unique_ptr<QXTimerManager> clock(new QXTimerManager());
  clock->instanceList_ = &timerManagerInstanceList();
  clock->instanceList_->push_back(clock.get());
  return clock;
}

QXTimerManager::QXTimerManager() : timerList_(std::make_shared<Entries>()) {}

QXTimerManager::~QXTimerManager() { destroy(); }

void QXTimerManager::destroy() {
  if (instanceList_ == nullptr) return;
  std::erase(*instanceList_, this);
  instanceList_ = nullptr;
}

void QXTimerManager::clearTimer() {
  // A pass in progress ends on the old list, where the timers themselves
  // tell from now on: nothing there is skipped by its mark any longer.
  std::fill(timerList_->wake.begin(), timerList_->wake.end(), WAKE_ALWAYS);
  std::fill(timerList_->direct.begin(), timerList_->direct.end(), nullptr);
  refile(*timerList_);
  timerList_ = std::make_shared<Entries>();
  ++listGeneration_;
  tasks_.clear();
  freeHandles_.clear();
  resetTimer();
}

void QXTimerManager::resetTimer() {
  tickAddTimes_ = 1;
  delayCount_ = 0;
  currentTick_ = 0;
  lastGCTimerTick_ = 0;
  refile(*timerList_);
}

void QXTimerManager::setCurrentTick(int n) {
  currentTick_ = n;
  refile(*timerList_);
}

void QXTimerManager::Entries::link(std::size_t i, std::int64_t tick) {
  const auto ring = static_cast<std::uint32_t>(static_cast<std::uint64_t>(tick) % RING);
  const std::uint32_t head = ringHeads[ring];
  links[i] = Link{head, NONE, ring};
  if (head != NONE) links[head].prev = static_cast<std::uint32_t>(i);
  ringHeads[ring] = static_cast<std::uint32_t>(i);
}

void QXTimerManager::Entries::unlink(std::size_t i) {
  Link& entry = links[i];
  if (entry.ring == NONE) return;
  if (entry.prev != NONE)
    links[entry.prev].next = entry.next;
  else
    ringHeads[entry.ring] = entry.next;
  if (entry.next != NONE) links[entry.next].prev = entry.prev;
  entry = Link{};
}

void QXTimerManager::fileWake(Entries& list, std::size_t index, std::int64_t wake) {
  list.wake[index] = wake;
  list.unlink(index);
  const bool due = wake <= currentTick_;
  list.mark(index, due);
  if (!due && wake != WAKE_NEVER) list.link(index, wake);
}

void QXTimerManager::wakeDue(Entries& list) {
  // Only this tick's list: the tick moves by one step between two passes.
  const auto ring = static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::int64_t{currentTick_}) % Entries::RING);
  for (std::uint32_t i = list.ringHeads[ring]; i != Entries::NONE;) {
    const std::uint32_t next = list.links[i].next;
    if (list.wake[i] <= currentTick_) {
      list.unlink(i);
      list.mark(i, true);
    }
    i = next;
  }
}

void QXTimerManager::refile(Entries& list) {
  list.ringHeads.fill(Entries::NONE);
  std::fill(list.links.begin(), list.links.end(), Entries::Link{});
  std::fill(list.candidates.begin(), list.candidates.end(), 0);
  for (std::size_t i = 0; i < list.wake.size(); ++i) fileWake(list, i, list.wake[i]);
}

void QXTimerManager::setTickAddTimes(double factor) {
  LOGGER_ASSERT(factor > 0, "[QXTimerManager.setTickAddTimes]factor not above 0");
  tickAddTimes_ = factor;
}

void QXTimerManager::setCurrentFrame(int ticksPerSecond) {
  currentFrame_ = ticksPerSecond;
  currentDelayTime_ = runtime::cutInt32(1000.0 / ticksPerSecond);
}

int QXTimerManager::timeTransformTick(int ms) const {
  return runtime::cutInt32(std::ceil(static_cast<double>(ms) * currentFrame_ / 1000));
}

int QXTimerManager::tickTransformTime(int ticks) const {
  return runtime::cutInt32(std::ceil(static_cast<double>(ticks) * 1000 / currentFrame_));
}

std::size_t QXTimerManager::append(std::shared_ptr<QXTimer> timer, std::size_t handle, ITimerTick* direct) {
  Entries& list = *timerList_;
  const std::size_t index = list.timers.size();
  list.timers.push_back(std::move(timer));
  list.handles.push_back(handle);
  list.wake.push_back(WAKE_ALWAYS);
  list.direct.push_back(direct);
  list.links.emplace_back();
  list.mark(index, true);
  return index;
}

void QXTimerManager::addTimer(const std::shared_ptr<QXTimer>& timer) {
  if (timer->listGeneration_ != listGeneration_) {
    timer->listIndex_ = append(timer, NO_TASK, nullptr);
    timer->listGeneration_ = listGeneration_;
  } else {
    fileWake(*timerList_, timer->listIndex_, WAKE_ALWAYS);
  }
  timer->invalid_ = false;
}

void QXTimerManager::removeTimer(QXTimer& timer) {
  timer.invalid_ = true;
  if (timer.listGeneration_ != listGeneration_) return;
  fileWake(*timerList_, timer.listIndex_, WAKE_NEVER);
}

void QXTimerManager::setWake(const QXTimer& timer, std::int64_t tick) {
  if (timer.listGeneration_ != listGeneration_ || timer.invalid_) return;
  fileWake(*timerList_, timer.listIndex_, tick);
}

void QXTimerManager::reserve(std::size_t entries) {
  Entries& list = *timerList_;
  list.timers.reserve(entries);
  list.handles.reserve(entries);
  list.wake.reserve(entries);
  list.direct.reserve(entries);
  list.links.reserve(entries);
  list.candidates.reserve((entries + 63) / 64);
  tasks_.reserve(entries);
  freeHandles_.reserve(tasks_.capacity());
}

std::size_t QXTimerManager::addTask(ITimerTick& task) {
  std::size_t handle;
  if (freeHandles_.empty()) {
    handle = tasks_.size();
    tasks_.emplace_back();
    // Every handle can come free at once: the room for them grows with the
    // handles, so that a removal never allocates.
    if (freeHandles_.capacity() < tasks_.capacity()) freeHandles_.reserve(tasks_.capacity());
  } else {
    handle = freeHandles_.back();
    freeHandles_.pop_back();
  }
  tasks_[handle] = TaskPlace{&task, append(nullptr, handle, &task)};
  return handle;
}

void QXTimerManager::restartTask(std::size_t handle) {
  if (taskOf(handle) == nullptr) return;
  const std::size_t index = tasks_[handle].entry;
  fileWake(*timerList_, index, WAKE_ALWAYS);
}

void QXTimerManager::removeTask(std::size_t handle) {
  if (taskOf(handle) == nullptr) return;
  const std::size_t index = tasks_[handle].entry;
  timerList_->handles[index] = NO_TASK;
  timerList_->direct[index] = nullptr;
  fileWake(*timerList_, index, WAKE_NEVER);
  tasks_[handle] = TaskPlace{};
  freeHandles_.push_back(handle);
}

void QXTimerManager::setTaskWake(std::size_t handle, std::int64_t tick) {
  if (taskOf(handle) == nullptr) return;
  const std::size_t index = tasks_[handle].entry;
  fileWake(*timerList_, index, tick);
}

void QXTimerManager::enterFrame(std::int64_t nowMs) {
  if (lock_) return;
  if (lastTime_ == 0) lastTime_ = nowMs;
  const std::int64_t elapsed = runtime::cutInt32(static_cast<double>(nowMs - lastTime_) * tickAddTimes_);
  std::int64_t due = 0;
  if (elapsed >= currentDelayTime_) {
    due = elapsed / currentDelayTime_;
    lastTime_ = nowMs - elapsed % currentDelayTime_;
  }
  if (pause_) return;
  due += delayCount_;
  delayCount_ = 0;
  if (due > MAX_COUNT) {
    delayCount_ = static_cast<int>(due - MAX_COUNT);
    due = MAX_COUNT;
  }
  // A pause taken inside a tick stops the ticks after it in this frame.
  for (std::int64_t i = 0; i < due && !pause_; ++i) runTick();
  if (currentTick_ - lastGCTimerTick_ >= GC_TIMER_INTERVAL_TICK) {
    lastGCTimerTick_ = currentTick_;
    sweep();
  }
}

void QXTimerManager::setTickObserver(TickObserver observer) {
  if (observer.before || observer.after)
    observer_ = std::make_shared<const TickObserver>(std::move(observer));
  else
    observer_.reset();
}

void QXTimerManager::runTick() {
  if (const std::shared_ptr<const TickObserver> observer = observer_; observer && observer->before)
    observer->before(currentTick_);
  const int tick = ++currentTick_;
  {
    // Held by a guard: a task that throws still leaves the pass.
    struct Depth {
      int& n;
      explicit Depth(int& d) : n(d) { ++n; }
      ~Depth() { --n; }
    } depth(ticking_);
    // A clear during the pass replaces the list; the pass ends on the old one.
    // A task is handed the clock's tick as it is now, so its wake is held against that.
    const std::shared_ptr<Entries> list = timerList_;
    wakeDue(*list);
    // Word by word over the entries that are due, each word read again
    // after every visit: a visit may start, stop or add entries further on.
    // Every entry in the set is due (see fileWake), so only a visit reads its entry.
    for (std::size_t word = 0; word < list->candidates.size(); ++word) {
      for (std::uint64_t bits = list->candidates[word]; bits != 0;) {
        const auto bit = static_cast<unsigned>(std::countr_zero(bits));
        const std::size_t i = word * 64 + bit;
        // The task two entries on, when it is due too (a crowd's tasks lie side
        // by side in the list, and their objects outgrow the cache): fetched
        // while this one and the next run, so that it has come by its turn.
        if ((bits >> bit) & 4) __builtin_prefetch(list->direct[i + 2]);
        // Most entries are tasks: their firing is the task's update at the
        // clock's tick. A removed task's entry has no direct task and is never
        // in the set; only a timer's entry has its timer read.
        if (ITimerTick* task = list->direct[i]) {
          task->update(currentTick_);
        } else if (QXTimer* timer = list->timers[i].get(); timer != nullptr && !timer->invalid_) {
          timer->fire(tick);
        }
        bits = bit == 63 ? 0 : list->candidates[word] & (~std::uint64_t{0} << (bit + 1));
      }
    }
  }
  if (const std::shared_ptr<const TickObserver> observer = observer_; observer && observer->after)
    observer->after(tick);
}

void QXTimerManager::sweep() {
  Entries& list = *timerList_;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < list.timers.size(); ++i) {
    // A task's entry is read from the list alone; only a timer's is read from the timer.
    QXTimer* timer = list.timers[i].get();
    const std::size_t handle = list.handles[i];
    if (timer != nullptr ? timer->invalid_ : handle == NO_TASK) {
      if (timer != nullptr) timer->listGeneration_ = 0;
      continue;
    }
    if (timer != nullptr)
      timer->listIndex_ = kept;
    else
      tasks_[handle].entry = kept;
    if (kept != i) {
      list.timers[kept] = std::move(list.timers[i]);
      list.handles[kept] = handle;
      list.wake[kept] = list.wake[i];
      list.direct[kept] = list.direct[i];
    }
    ++kept;
  }
  list.timers.resize(kept);
  list.handles.resize(kept);
  list.wake.resize(kept);
  list.direct.resize(kept);
  list.links.resize(kept);
  refile(list);
}

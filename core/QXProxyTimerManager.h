#pragma once
// The face of a tick clock that the game uses: it runs ITimerTick tasks, one
// entry per task, and holds the two program-wide clocks. The entries of
// removed tasks are kept and used again once the clock's sweep has let go of
// them, so a battle that keeps adding and removing tasks stops allocating.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/ITimerTick.h"
#include "core/QXTimer.h"
#include "core/QXTimerManager.h"

namespace runtime {
class Loop;
}

class QXProxyTimerManager {
 public:
  static constexpr int FIGHT_FRAME_RATE = 25;
  static constexpr int BASE_FRAME_RATE = 25;

  // Once per run: subscribes the clocks to the frame event, makes the default
  // clock and then the tool clock, and sets the loop's frame rate to the
  // default clock's. A second call fails a LOGGER assertion.
  static void init(runtime::Loop& stage);
  // Battle time, and display and interface time. Before init they fail a LOGGER assertion.
  static QXProxyTimerManager& defaultInstance();
  static QXProxyTimerManager& toolInstance();

  QXProxyTimerManager();
  QXProxyTimerManager(const QXProxyTimerManager&) = delete;
  QXProxyTimerManager& operator=(const QXProxyTimerManager&) = delete;

  // From the next visit of its entry on, task.update runs once per tick.
  // Adding a registered task changes nothing; it keeps its place.
  void addTask(ITimerTick& task);
  // The task is no longer called; nothing happens when it is not registered.
  void removeTask(ITimerTick& task);
  // The first tick at which the task's update can do anything (see
  // QXTimerManager::setWake); nothing for a task that is not registered.
  void setTaskWake(ITimerTick& task, std::int64_t tick);
  bool hasTask(const ITimerTick& task) const { return const_cast<QXProxyTimerManager*>(this)->findEntry(task) != nullptr; }
  // Removes every task and clears the clock.
  void clearTimer();

  void resetTimer() { timerMamager_->resetTimer(); }
  void setSupplementTick(int n) { timerMamager_->setSupplementTick(n); }
  void setDelayCount(int n) { timerMamager_->setDelayCount(n); }
  void setCurrentTick(int n) { timerMamager_->setCurrentTick(n); }
  void lock() { timerMamager_->lock(); }
  void unlock() { timerMamager_->unlock(); }
  void setPause(bool paused) { timerMamager_->pause(paused); }
  int getCurrentTick() const { return timerMamager_->getCurrentTick(); }
  void setTickAddTimes(double factor) { timerMamager_->setTickAddTimes(factor); }
  int currentFrame() const { return timerMamager_->currentFrame(); }
  void setCurrentFrame(int ticksPerSecond) { timerMamager_->setCurrentFrame(ticksPerSecond); }
  int currentDelayTime() const { return timerMamager_->currentDelayTime(); }
  int timeTransformTick(int ms) const { return timerMamager_->timeTransformTick(ms); }
  int tickTransformTime(int ticks) const { return timerMamager_->tickTransformTime(ticks); }
  QXTimerManager& getTimerMamager() { return *timerMamager_; }

 private:
  using TimerMap = std::unordered_map<ITimerTick*, std::shared_ptr<QXTimer>>;
  // The entry of a registered task, or null.
  std::shared_ptr<QXTimer>* findEntry(const ITimerTick& task);
  std::shared_ptr<QXTimer>& insertEntry(ITimerTick& task);
  // A removed task's entry that no list holds any longer, or none.
  std::shared_ptr<QXTimer> takeSpareEntry();

  std::unique_ptr<QXTimerManager> timerMamager_;
  // This clock as the tasks know it (never the serial of another clock).
  std::uint64_t serial_;
  // Entries of the tasks registered here while no other clock held them, at
  // the place each task remembers (a freed place is used again); a place
  // counts only while its entry's task is that task. Entries of tasks that
  // another clock placed are found by the task in `otherTasks_`.
  std::vector<std::shared_ptr<QXTimer>> placedEntries_;
  std::vector<std::size_t> freePlaces_;
  TimerMap otherTasks_;
  // Entries of removed tasks in the order of removal (the clock lets go of
  // the oldest first) from spareHead_ on, and the map nodes that held them.
  std::vector<std::shared_ptr<QXTimer>> spareEntries_;
  std::size_t spareHead_ = 0;
  std::vector<TimerMap::node_type> spareNodes_;
};

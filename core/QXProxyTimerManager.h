#pragma once
// The face of a tick clock that the game uses: it runs ITimerTick tasks, each
// entered straight in the clock's list, and holds the two program-wide clocks.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/ITimerTick.h"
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
  bool hasTask(const ITimerTick& task) const { return findEntry(task) != QXTimerManager::NO_TASK; }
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
  using TaskMap = std::unordered_map<const ITimerTick*, std::size_t>;
  // The clock's handle of a registered task, or QXTimerManager::NO_TASK.
  std::size_t findEntry(const ITimerTick& task) const;

  std::unique_ptr<QXTimerManager> timerMamager_;
  // This clock as the tasks know it (never the serial of another clock).
  std::uint64_t serial_;
  // A task registered here while no other clock held it keeps its handle
  // itself; the handles of tasks that another clock placed are found by the
  // task in `otherTasks_`, whose nodes are kept for use again.
  TaskMap otherTasks_;
  std::vector<TaskMap::node_type> spareNodes_;
};

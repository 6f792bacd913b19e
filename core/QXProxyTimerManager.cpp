#include "core/QXProxyTimerManager.h"

#include "core/LOGGER.h"
#include "core/QXContext.h"
#include "core/QXTickClocks.h"
#include "runtime/Loop.h"

void QXProxyTimerManager::init(runtime::Loop& stage) {
  QXTickClocks& clocks = QXContext::current().tickClocks();
  LOGGER_ASSERT(clocks.defaultInstance == nullptr, "[QXProxyTimerManager.init]clocks already made");
  QXTimerManager::init(stage);
  clocks.defaultInstance = std::make_unique<QXProxyTimerManager>();
  clocks.toolInstance = std::make_unique<QXProxyTimerManager>();
  stage.setFrameRate(clocks.defaultInstance->currentFrame());
}

QXProxyTimerManager& QXProxyTimerManager::defaultInstance() {
  QXTickClocks& clocks = QXContext::current().tickClocks();
  LOGGER_ASSERT(clocks.defaultInstance != nullptr, "[QXProxyTimerManager.defaultInstance]not initialised");
  return *clocks.defaultInstance;
}

QXProxyTimerManager& QXProxyTimerManager::toolInstance() {
  QXTickClocks& clocks = QXContext::current().tickClocks();
  LOGGER_ASSERT(clocks.toolInstance != nullptr, "[QXProxyTimerManager.toolInstance]not initialised");
  return *clocks.toolInstance;
}

namespace {
// Serials of clocks are never used twice, so a task never mistakes a clock
// made later at a gone one's address for the one that placed it.
std::uint64_t nextClockSerial() {
  static std::uint64_t last = 0;
  return ++last;
}
}  // namespace

QXProxyTimerManager::QXProxyTimerManager() : timerMamager_(QXTimerManager::create()), serial_(nextClockSerial()) {}

std::size_t QXProxyTimerManager::findEntry(const ITimerTick& task) const {
  if (task.clockSerial_ == serial_) {
    // The handle counts while it still names the task (a clear drops them all).
    return timerMamager_->taskOf(task.clockPlace_) == &task ? task.clockPlace_ : QXTimerManager::NO_TASK;
  }
  if (otherTasks_.empty()) return QXTimerManager::NO_TASK;
  const auto found = otherTasks_.find(&task);
  return found == otherTasks_.end() ? QXTimerManager::NO_TASK : found->second;
}

void QXProxyTimerManager::addTask(ITimerTick& task) {
  if (const std::size_t handle = findEntry(task); handle != QXTimerManager::NO_TASK) {
    timerMamager_->restartTask(handle);
    return;
  }
  const std::size_t handle = timerMamager_->addTask(task);
  // A task placed by another clock keeps that place: this one files it by the task.
  if (task.clockSerial_ == 0 || task.clockSerial_ == serial_) {
    task.clockSerial_ = serial_;
    task.clockPlace_ = handle;
    return;
  }
  if (spareNodes_.empty()) {
    otherTasks_.emplace(&task, handle);
    return;
  }
  TaskMap::node_type node = std::move(spareNodes_.back());
  spareNodes_.pop_back();
  node.key() = &task;
  node.mapped() = handle;
  otherTasks_.insert(std::move(node));
}

void QXProxyTimerManager::setTaskWake(ITimerTick& task, std::int64_t tick) {
  if (const std::size_t handle = findEntry(task); handle != QXTimerManager::NO_TASK)
    timerMamager_->setTaskWake(handle, tick);
}

void QXProxyTimerManager::removeTask(ITimerTick& task) {
  if (task.clockSerial_ == serial_) {
    const std::size_t handle = findEntry(task);
    if (handle == QXTimerManager::NO_TASK) return;
    timerMamager_->removeTask(handle);
    task.clockSerial_ = 0;
    return;
  }
  if (otherTasks_.empty()) return;
  const auto found = otherTasks_.find(&task);
  if (found == otherTasks_.end()) return;
  TaskMap::node_type node = otherTasks_.extract(found);
  timerMamager_->removeTask(node.mapped());
  spareNodes_.push_back(std::move(node));
}

void QXProxyTimerManager::clearTimer() {
  // The tasks still remember their handles: the clear drops them, so they no longer answer for them.
  otherTasks_.clear();
  timerMamager_->clearTimer();
}

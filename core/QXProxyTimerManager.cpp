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

std::shared_ptr<QXTimer>* QXProxyTimerManager::findEntry(const ITimerTick& task) {
  if (task.clockSerial_ == serial_) {
    // The place counts while its entry is still the task's (a clear empties them all).
    if (task.clockPlace_ < placedEntries_.size()) {
      std::shared_ptr<QXTimer>& entry = placedEntries_[task.clockPlace_];
      if (entry && entry->task() == &task) return &entry;
    }
    return nullptr;
  }
  if (otherTasks_.empty()) return nullptr;
  const auto found = otherTasks_.find(const_cast<ITimerTick*>(&task));
  return found == otherTasks_.end() ? nullptr : &found->second;
}

void QXProxyTimerManager::addTask(ITimerTick& task) {
  std::shared_ptr<QXTimer>* found = findEntry(task);
  if (found == nullptr) found = &insertEntry(task);
  (*found)->start();
}

std::shared_ptr<QXTimer>& QXProxyTimerManager::insertEntry(ITimerTick& task) {
  std::shared_ptr<QXTimer> entry = takeSpareEntry();
  if (entry)
    entry->renew(*timerMamager_, 0);
  else
    entry = QXTimer::create(*timerMamager_, 0);
  entry->setParam(&task);
  entry->setTask(task);
  // A task placed by another clock keeps that place: this one files it by the task.
  if (task.clockSerial_ == 0 || task.clockSerial_ == serial_) {
    std::size_t place;
    if (freePlaces_.empty()) {
      place = placedEntries_.size();
      placedEntries_.push_back(std::move(entry));
    } else {
      place = freePlaces_.back();
      freePlaces_.pop_back();
      placedEntries_[place] = std::move(entry);
    }
    task.clockSerial_ = serial_;
    task.clockPlace_ = place;
    return placedEntries_[place];
  }
  if (spareNodes_.empty()) return otherTasks_.emplace(&task, std::move(entry)).first->second;
  TimerMap::node_type node = std::move(spareNodes_.back());
  spareNodes_.pop_back();
  node.key() = &task;
  node.mapped() = std::move(entry);
  return otherTasks_.insert(std::move(node)).position->second;
}

std::shared_ptr<QXTimer> QXProxyTimerManager::takeSpareEntry() {
  if (spareHead_ == spareEntries_.size() || spareEntries_[spareHead_].use_count() > 1) return nullptr;
  std::shared_ptr<QXTimer> entry = std::move(spareEntries_[spareHead_++]);
  if (spareHead_ == spareEntries_.size()) {
    spareEntries_.clear();
    spareHead_ = 0;
  } else if (spareHead_ >= 64 && spareHead_ * 2 >= spareEntries_.size()) {
    spareEntries_.erase(spareEntries_.begin(), spareEntries_.begin() + static_cast<std::ptrdiff_t>(spareHead_));
    spareHead_ = 0;
  }
  return entry;
}

void QXProxyTimerManager::setTaskWake(ITimerTick& task, std::int64_t tick) {
  if (std::shared_ptr<QXTimer>* found = findEntry(task)) timerMamager_->setWake(**found, tick);
}

void QXProxyTimerManager::removeTask(ITimerTick& task) {
  std::shared_ptr<QXTimer> entry;
  if (task.clockSerial_ == serial_) {
    std::shared_ptr<QXTimer>* placed = findEntry(task);
    if (placed == nullptr) return;
    entry = std::move(*placed);
    freePlaces_.push_back(task.clockPlace_);
    task.clockSerial_ = 0;
  } else {
    if (otherTasks_.empty()) return;
    const auto found = otherTasks_.find(&task);
    if (found == otherTasks_.end()) return;
    TimerMap::node_type node = otherTasks_.extract(found);
    entry = std::move(node.mapped());
    spareNodes_.push_back(std::move(node));
  }
  entry->destroy();
  spareEntries_.push_back(std::move(entry));
}

void QXProxyTimerManager::clearTimer() {
  for (auto& entry : placedEntries_)
    if (entry) entry->destroy();
  // The tasks still remember their places: emptied, the places no longer answer for them.
  placedEntries_.clear();
  freePlaces_.clear();
  for (auto& [task, entry] : otherTasks_) entry->destroy();
  otherTasks_.clear();
  timerMamager_->clearTimer();
}

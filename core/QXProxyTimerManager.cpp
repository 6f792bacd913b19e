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

QXProxyTimerManager::QXProxyTimerManager() : timerMamager_(QXTimerManager::create()) {}

void QXProxyTimerManager::addTask(ITimerTick& task) {
  auto found = timerMap_.find(&task);
  if (found == timerMap_.end()) found = insertEntry(task);
  found->second->start();
}

QXProxyTimerManager::TimerMap::iterator QXProxyTimerManager::insertEntry(ITimerTick& task) {
  std::shared_ptr<QXTimer> entry = takeSpareEntry();
  if (entry)
    entry->renew(*timerMamager_, 0);
  else
    entry = QXTimer::create(*timerMamager_, 0);
  entry->setParam(&task);
  entry->setTask(task);
  if (spareNodes_.empty()) return timerMap_.emplace(&task, std::move(entry)).first;
  TimerMap::node_type node = std::move(spareNodes_.back());
  spareNodes_.pop_back();
  node.key() = &task;
  node.mapped() = std::move(entry);
  return timerMap_.insert(std::move(node)).position;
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
  const auto found = timerMap_.find(&task);
  if (found != timerMap_.end()) timerMamager_->setWake(*found->second, tick);
}

void QXProxyTimerManager::removeTask(ITimerTick& task) {
  const auto found = timerMap_.find(&task);
  if (found == timerMap_.end()) return;
  TimerMap::node_type node = timerMap_.extract(found);
  std::shared_ptr<QXTimer> entry = std::move(node.mapped());
  entry->destroy();
  spareEntries_.push_back(std::move(entry));
  spareNodes_.push_back(std::move(node));
}

void QXProxyTimerManager::clearTimer() {
  for (auto& [task, entry] : timerMap_) entry->destroy();
  timerMap_.clear();
  timerMamager_->clearTimer();
}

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
  std::shared_ptr<QXTimer>& entry = timerMap_[&task];
  if (entry == nullptr) {
    entry = QXTimer::create(*timerMamager_, 0);
    ITimerTick* target = &task;
    entry->setParam(target);
    entry->setTask(task);
  }
  entry->start();
}

void QXProxyTimerManager::removeTask(ITimerTick& task) {
  const auto found = timerMap_.find(&task);
  if (found == timerMap_.end()) return;
  const std::shared_ptr<QXTimer> entry = std::move(found->second);
  timerMap_.erase(found);
  entry->destroy();
}

void QXProxyTimerManager::clearTimer() {
  for (auto& [task, entry] : timerMap_) entry->destroy();
  timerMap_.clear();
  timerMamager_->clearTimer();
}

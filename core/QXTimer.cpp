#include "core/QXTimer.h"

#include "core/ITimerTick.h"
#include "core/LOGGER.h"
#include "core/QXTimerManager.h"

QXTimer::QXTimer(Key, QXTimerManager& timerManager, int delayTick, int repeatCount)
    : timerManager_(&timerManager), delayTick_(delayTick), repeatCount_(repeatCount) {}

std::shared_ptr<QXTimer> QXTimer::create(QXTimerManager& timerManager, int delayTick, int repeatCount) {
  LOGGER_ASSERT(delayTick >= 0, "[QXTimer]delay below 0");
  return std::make_shared<QXTimer>(Key(), timerManager, delayTick, repeatCount);
}

void QXTimer::start() {
  if (timerManager_ != nullptr) timerManager_->addTimer(shared_from_this());
}

void QXTimer::stop() {
  if (timerManager_ != nullptr) timerManager_->removeTimer(*this);
}

void QXTimer::destroy() {
  stop();
  onTimer_.reset();
  onTimerComplete_.reset();
  task_ = nullptr;
  timerManager_ = nullptr;
  param_.reset();
}

void QXTimer::renew(QXTimerManager& timerManager, int delayTick, int repeatCount) {
  LOGGER_ASSERT(delayTick >= 0, "[QXTimer]delay below 0");
  LOGGER_ASSERT(timerManager_ == nullptr, "[QXTimer.renew]not destroyed");
  timerManager_ = &timerManager;
  listGeneration_ = 0;
  delayTick_ = delayTick;
  repeatCount_ = repeatCount;
  currentRepeat_ = 0;
  lastTick_ = 0;
  invalid_ = false;
}

int QXTimer::getCurrentTick() const { return timerManager_ != nullptr ? timerManager_->getCurrentTick() : 0; }

void QXTimer::callOnTimer() {
  // A task's entry is destroyed (task and clock dropped together) before its clock goes.
  if (task_ != nullptr)
    task_->update(timerManager_->getCurrentTick());
  else
    onTimer_(*this);
}

void QXTimer::fire(int tick) {
  if (delayTick_ > 1) {
    if (tick - lastTick_ < delayTick_) return;
    lastTick_ = tick;
  }
  if (repeatCount_ == 0) {
    callOnTimer();
    return;
  }
  ++currentRepeat_;
  callOnTimer();
  if (currentRepeat_ >= repeatCount_) {
    onTimerComplete_(*this);
    stop();
  }
}

/*
 * Counts ticks for one timer. start and stop only file it with its clock, whose pass then calls
 * fire; after destroy it has no clock, so both do nothing.
 */
#include "core/QXTimer.h"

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
  // Must come first, as it needs the clock pointer cleared below.
  stop();
  onTimer_.reset();
  onTimerComplete_.reset();
  timerManager_ = nullptr;
  param_.reset();
}

int QXTimer::getCurrentTick() const { return timerManager_ != nullptr ? timerManager_->getCurrentTick() : 0; }

void QXTimer::fire(int tick) {
  // With delay 3, ticks 1 and 2 return and 3 fires, then 6; delays 0 and 1 fire on every visit.
  if (delayTick_ > 1) {
    if (tick - lastTick_ < delayTick_) return;
    lastTick_ = tick;
  }
  if (repeatCount_ == 0) {
    onTimer_(*this);
    return;
  }
  ++currentRepeat_;
  onTimer_(*this);
  if (currentRepeat_ >= repeatCount_) {
    onTimerComplete_(*this);
    // Runs after the completion callback, so a start made in there is undone.
    stop();
  }
}

#include "core/QXProxyTimer.h"

#include "core/LOGGER.h"
#include "core/QXProxyTimerManager.h"

QXProxyTimer::QXProxyTimer(QXProxyTimerManager& timer, int delayTick, int repeatCount)
    : timer_(&timer), delayTick_(delayTick), repeatCount_(repeatCount) {
  LOGGER_ASSERT(delayTick >= 0, "[QXProxyTimer]delay below 0");
}

QXProxyTimer::~QXProxyTimer() { timer_->removeTask(*this); }

void QXProxyTimer::start() {
  lastTick_ = timer_->getCurrentTick();
  timer_->addTask(*this);
  isStop_ = false;
  tellWake();
}

void QXProxyTimer::tellWake() { timer_->setTaskWake(*this, std::int64_t{lastTick_} + delayTick_); }

void QXProxyTimer::stop() {
  timer_->removeTask(*this);
  isStop_ = true;
}

void QXProxyTimer::destroy() {
  stop();
  onTimer_.reset();
  timerComplete_.reset();
}

void QXProxyTimer::setDelayTick(int delayTick) {
  LOGGER_ASSERT(delayTick >= 0, "[QXProxyTimer.setDelayTick]delay below 0");
  delayTick_ = delayTick;
  tellWake();
}

void QXProxyTimer::update(int tick) {
  if (isStop_) return;
  if (tick - lastTick_ < delayTick_) return;
  if (repeatCount_ == 0) {
    onTimer_(*this);
  } else {
    ++currentRepeat_;
    onTimer_(*this);
    if (currentRepeat_ >= repeatCount_) {
      timerComplete_(*this);
      stop();
    }
  }
  lastTick_ = tick;
  // Told only when the clock can skip ticks: a timer of every tick (most of
  // them) costs no lookup. Until a later telling, lastTick_ only grows, so a
  // wake told earlier never holds back a firing.
  if (delayTick_ > 1 && !isStop_) tellWake();
}

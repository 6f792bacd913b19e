#pragma once
// A timer counted in ticks, run as a task of a clock: fires every delayTick
// ticks after its start, repeatCount times (0: without end), then completes.
// It tells its clock the tick of its next firing, so that the clock passes
// over it until then (a crowd of buffs waiting out their lives costs no
// visit per tick).
#include <any>

#include "core/ITimerTick.h"
#include "core/QXCallbackSlot.h"

class QXProxyTimerManager;

class QXProxyTimer final : public ITimerTick {
 public:
  using Callback = QXCallbackSlot<QXProxyTimer>::Fn;

  // A negative delay fails a LOGGER assertion. Not running until start.
  QXProxyTimer(QXProxyTimerManager& timer, int delayTick, int repeatCount = 0);
  // Leaves its clock, so a clock never calls a timer that is gone.
  ~QXProxyTimer() override;
  QXProxyTimer(const QXProxyTimer&) = delete;
  QXProxyTimer& operator=(const QXProxyTimer&) = delete;

  // Counts the delay from the clock's current tick and registers the task.
  void start();
  void stop();
  // stop, then drops both callbacks; the value stays.
  void destroy();

  void setOnTimer(Callback fn) { onTimer_.set(std::move(fn)); }
  void setTimerComplete(Callback fn) { timerComplete_.set(std::move(fn)); }
  const std::any& getParam() const { return param_; }
  void setParam(std::any param) { param_ = std::move(param); }
  int getDelayTick() const { return delayTick_; }
  void setDelayTick(int delayTick);

  bool isStop() const { return isStop_; }
  int currentRepeat() const { return currentRepeat_; }
  int repeatCount() const { return repeatCount_; }

  void update(int tick) override;

 private:
  void tellWake();

  QXProxyTimerManager* timer_;
  int delayTick_;
  int repeatCount_;
  int currentRepeat_ = 0;
  int lastTick_ = 0;
  bool isStop_ = false;
  std::any param_;
  QXCallbackSlot<QXProxyTimer> onTimer_;
  QXCallbackSlot<QXProxyTimer> timerComplete_;
};

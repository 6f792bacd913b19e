#pragma once
// One entry of a tick clock's timer list. Stopping only marks it; the clock's
// sweep takes marked entries out later, so a pass never shifts the list.
#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/QXCallbackSlot.h"

class QXTimerManager;

class QXTimer : public std::enable_shared_from_this<QXTimer> {
 public:
  using Callback = QXCallbackSlot<QXTimer>::Fn;

  // A negative delay fails a LOGGER assertion.
  static std::shared_ptr<QXTimer> create(QXTimerManager& timerManager, int delayTick, int repeatCount = 0);

  // Enters it in its clock (appended when absent) and clears the removed mark.
  void start();
  // Marks it removed from its clock.
  void stop();
  // stop, then drops both callbacks, the clock and the value.
  void destroy();

  bool invalid() const { return invalid_; }

  const std::any& getParam() const { return param_; }
  void setParam(std::any param) { param_ = std::move(param); }
  void setOnTimer(Callback fn) { onTimer_.set(std::move(fn)); }
  void setTimerComplete(Callback fn) { onTimerComplete_.set(std::move(fn)); }
  int getCurrentTick() const;

  int delayTick() const { return delayTick_; }
  int repeatCount() const { return repeatCount_; }
  int currentRepeat() const { return currentRepeat_; }

  // One visit of the clock's pass at tick `tick`.
  void fire(int tick);

  // Only create() can make one: a timer always lives in a shared_ptr.
  class Key {
    friend class QXTimer;
    Key() = default;
  };
  QXTimer(Key, QXTimerManager& timerManager, int delayTick, int repeatCount);

 private:
  friend class QXTimerManager;

  QXTimerManager* timerManager_;
  int delayTick_;
  int repeatCount_;
  int currentRepeat_ = 0;
  int lastTick_ = 0;
  bool invalid_ = false;
  std::any param_;
  QXCallbackSlot<QXTimer> onTimer_;
  QXCallbackSlot<QXTimer> onTimerComplete_;
  // The clock's list generation this entry stands in (0 when in none), and its place there.
  std::uint64_t listGeneration_ = 0;
  std::size_t listIndex_ = 0;
};

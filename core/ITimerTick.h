#pragma once

// A tick task: update is called once on every tick while it is registered.
class ITimerTick {
 public:
  virtual ~ITimerTick() = default;
  virtual void update(int tick) = 0;
};

#pragma once
#include <cstddef>
#include <cstdint>

class QXProxyTimerManager;

// A tick task: update is called once on every tick while it is registered.
class ITimerTick {
 public:
  ITimerTick() = default;
  // A copy is a task of its own: it is registered nowhere.
  ITimerTick(const ITimerTick&) noexcept {}
  ITimerTick& operator=(const ITimerTick&) noexcept { return *this; }
  virtual ~ITimerTick() = default;
  virtual void update(int tick) = 0;

 private:
  friend class QXProxyTimerManager;
  // Where the first clock that registered it keeps its entry, so that clock
  // finds the entry without a lookup: that clock's serial (0: none) and the
  // handle of the entry there.
  std::uint64_t clockSerial_ = 0;
  std::size_t clockPlace_ = 0;
};

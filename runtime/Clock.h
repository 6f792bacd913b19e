#pragma once
#include <cstdint>

namespace runtime {

// Calendar fields of a moment in the device's local time zone.
struct CalendarTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  int weekday = 4;  // 0 = Sunday
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since the clock started; never goes back.
  virtual std::int64_t monotonicMs() const = 0;
  // Milliseconds since 1970-01-01 UTC.
  virtual std::int64_t wallMs() const = 0;

  // Local calendar fields of a wall time (the process's TZ).
  static CalendarTime localTime(std::int64_t wallMs);
  CalendarTime localNow() const { return localTime(wallMs()); }
};

class SystemClock final : public Clock {
 public:
  SystemClock();
  std::int64_t monotonicMs() const override;
  std::int64_t wallMs() const override;

 private:
  std::int64_t startNs_;
};

// A clock that moves only when told to; the Loop advances it in test mode.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(std::int64_t wallStartMs = 1'700'000'000'000) : wallStartMs_(wallStartMs) {}
  std::int64_t monotonicMs() const override { return nowMs_; }
  std::int64_t wallMs() const override { return wallStartMs_ + nowMs_; }
  void setNow(std::int64_t monotonicMs) { nowMs_ = monotonicMs; }
  void setWallStart(std::int64_t wallStartMs) { wallStartMs_ = wallStartMs; }

 private:
  std::int64_t wallStartMs_;
  std::int64_t nowMs_ = 0;
};

}  // namespace runtime

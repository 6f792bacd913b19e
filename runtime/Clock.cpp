/*
 * Reads the system's clocks and splits wall time into local calendar fields. Elapsed time comes
 * from the steady clock, counted from construction, so setting the device's wall clock does not
 * move it.
 */
#include "runtime/Clock.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

namespace runtime {
namespace {

std::int64_t steadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

CalendarTime Clock::localTime(std::int64_t wallMs) {
  // Floor division: the millisecond field stays 0..999 before 1970 too.
  std::int64_t seconds = wallMs / 1000;
  std::int64_t millis = wallMs % 1000;
  // C++ division rounds toward zero: -1 ms gives second 0 and remainder -1, corrected here to
  // second -1 and millisecond 999.
  if (millis < 0) {
    millis += 1000;
    seconds -= 1;
  }
  const auto time = static_cast<std::time_t>(seconds);
  std::tm fields{};
  if (localtime_r(&time, &fields) == nullptr) throw std::out_of_range("wall time outside the calendar");
  CalendarTime result;
  // std::tm counts years from 1900 and months from 0, while its weekday already has Sunday as 0.
  result.year = fields.tm_year + 1900;
  result.month = fields.tm_mon + 1;
  result.day = fields.tm_mday;
  result.hour = fields.tm_hour;
  result.minute = fields.tm_min;
  result.second = fields.tm_sec;
  result.millisecond = static_cast<int>(millis);
  result.weekday = fields.tm_wday;
  return result;
}

SystemClock::SystemClock() : startNs_(steadyNs()) {}

// Part milliseconds are cut off: 1,999,999 ns reads as 1.
std::int64_t SystemClock::monotonicMs() const { return (steadyNs() - startNs_) / 1'000'000; }

std::int64_t SystemClock::wallMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace runtime

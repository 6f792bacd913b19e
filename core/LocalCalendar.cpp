#include "core/LocalCalendar.h"

#include <cmath>

#include "runtime/Clock.h"

namespace calendar {
namespace {

constexpr double kMsPerDay = 86'400'000.0;
constexpr double kLimitMs = 8.64e15;
// Beyond this a field cannot name a moment within the limit (and int64 day counts stay exact).
constexpr double kFieldLimit = 1e12;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// The local fields of a UTC moment, as if they were a UTC time.
double localFieldsAsUtc(double utcMs) {
  const runtime::CalendarTime t = runtime::Clock::localTime(static_cast<std::int64_t>(std::floor(utcMs)));
  return static_cast<double>(daysFromCivil(t.year, t.month, t.day)) * kMsPerDay + t.hour * 3'600'000.0 +
         t.minute * 60'000.0 + t.second * 1000.0 + t.millisecond;
}

double zoneOffset(double utcMs) { return localFieldsAsUtc(utcMs) - std::floor(utcMs); }

}  // namespace

// Howard Hinnant's days_from_civil.
std::int64_t daysFromCivil(std::int64_t year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = floorDiv(year, 400);
  const std::int64_t yoe = year - era * 400;
  const std::int64_t mp = (month + 9) % 12;
  const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146'097 + doe - 719'468;
}

bool validMoment(double ms) { return std::isfinite(ms) && std::fabs(ms) <= kLimitMs; }

double localMs(double year, double month, double day, double hour, double minute, double second,
               double millisecond) {
  const double fields[] = {year, month, day, hour, minute, second, millisecond};
  for (double f : fields)
    if (!std::isfinite(f) || std::fabs(f) > kFieldLimit) return NAN;
  // Months carry into years first, then the rest is a count of days and milliseconds.
  const auto monthIndex = static_cast<std::int64_t>(std::trunc(month)) - 1;
  const std::int64_t wholeYear = static_cast<std::int64_t>(std::trunc(year)) + floorDiv(monthIndex, 12);
  const int monthOfYear = static_cast<int>(monthIndex - floorDiv(monthIndex, 12) * 12) + 1;
  const double days =
      static_cast<double>(daysFromCivil(wholeYear, monthOfYear, 1)) + std::trunc(day) - 1;
  const double local = days * kMsPerDay + std::trunc(hour) * 3'600'000.0 + std::trunc(minute) * 60'000.0 +
                       std::trunc(second) * 1000.0 + std::trunc(millisecond);
  if (!validMoment(local) || std::fabs(local) > kLimitMs - 2 * kMsPerDay) return NAN;
  // The zone's offset at the local time, taken twice so that a change of
  // offset (summer time) between the guess and the answer is followed.
  const double guess = local - zoneOffset(local);
  const double utc = local - zoneOffset(guess);
  return validMoment(utc) ? utc : NAN;
}

}  // namespace calendar

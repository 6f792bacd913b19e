#pragma once
// Calendar arithmetic of the game's dates: fields that lie outside their
// usual range carry over (hour 24 is 0:00 of the next day, day 0 the last day
// of the month before), done on the proleptic Gregorian calendar, then placed
// in the device's local time zone.
#include <cstdint>

namespace calendar {

// Days from 1970-01-01 to year-month-day (month 1 to 12, day 1 to 31).
std::int64_t daysFromCivil(std::int64_t year, int month, int day);

// Milliseconds since 1970 UTC of the local time with these fields (month 1
// to 12), any of which may lie outside its range and carries over. NaN when
// a field is not finite or the moment lies beyond +-8.64e15 ms.
double localMs(double year, double month, double day, double hour, double minute, double second = 0,
               double millisecond = 0);

// True for a moment the calendar can show: finite and within +-8.64e15 ms.
bool validMoment(double ms);

}  // namespace calendar

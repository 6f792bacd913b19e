#pragma once
// Dates written in the tables, read in the device's local time zone.
#include <cstdint>
#include <optional>
#include <string_view>

namespace tables {

// "year-month-day-hour-minute" (month 1 to 12) as local milliseconds since
// 1970, seconds 0. Fewer than five parts, or a part that is not a number,
// gives no valid time ("0" is the tables' "no window").
std::optional<double> parseTableDate(std::string_view text);

// Local milliseconds of hour:minute:00 on the local date of `wallMs`.
double localTimeOfDay(std::int64_t wallMs, int hour, int minute);

}  // namespace tables

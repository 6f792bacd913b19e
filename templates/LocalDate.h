#pragma once
// Times of day that the tables write ("11:30"), on the device's local date.
#include <cstdint>

namespace tables {

// Local milliseconds of hour:minute:00 on the local date of `wallMs`.
double localTimeOfDay(std::int64_t wallMs, int hour, int minute);

}  // namespace tables

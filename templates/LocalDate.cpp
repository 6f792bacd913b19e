#include "templates/LocalDate.h"

#include <ctime>

namespace tables {

double localTimeOfDay(std::int64_t wallMs, int hour, int minute) {
  const std::time_t seconds = static_cast<std::time_t>(wallMs / 1000);
  std::tm fields{};
  localtime_r(&seconds, &fields);
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = 0;
  fields.tm_isdst = -1;
  // mktime normalises out-of-range fields the way the runtime's date setters do.
  const std::time_t at = std::mktime(&fields);
  return at == static_cast<std::time_t>(-1) ? 0.0 : static_cast<double>(at) * 1000.0;
}

}  // namespace tables

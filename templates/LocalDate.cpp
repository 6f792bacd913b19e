#include "templates/LocalDate.h"

#include <cmath>
#include <ctime>

#include "data/CellValue.h"
#include "runtime/numbers.h"
#include "templates/RegistryLookup.h"
#include "templates/TextParts.h"

namespace tables {
namespace {

// mktime normalises out-of-range fields the way the runtime's date setters do.
std::optional<double> localMs(std::tm fields) {
  fields.tm_isdst = -1;
  const std::time_t seconds = std::mktime(&fields);
  if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
  return static_cast<double>(seconds) * 1000.0;
}

}  // namespace

std::optional<double> parseTableDate(std::string_view text) {
  const auto parts = splitText(text, '-');
  if (parts.size() < 5) return std::nullopt;
  double values[5];
  for (int i = 0; i < 5; ++i) {
    values[i] = cellToNumber(parts[static_cast<std::size_t>(i)]);
    if (!std::isfinite(values[i])) return std::nullopt;
  }
  std::tm fields{};
  fields.tm_year = runtime::cutInt32(values[0]) - 1900;
  fields.tm_mon = runtime::cutInt32(values[1]) - 1;
  fields.tm_mday = runtime::cutInt32(values[2]);
  fields.tm_hour = runtime::cutInt32(values[3]);
  fields.tm_min = runtime::cutInt32(values[4]);
  return localMs(fields);
}

double localTimeOfDay(std::int64_t wallMs, int hour, int minute) {
  const std::time_t seconds = static_cast<std::time_t>(wallMs / 1000);
  std::tm fields{};
  localtime_r(&seconds, &fields);
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = 0;
  return localMs(fields).value_or(0.0);
}

}  // namespace tables

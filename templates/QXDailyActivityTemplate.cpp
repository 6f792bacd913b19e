#include "templates/QXDailyActivityTemplate.h"

#include "core/QXSession.h"
#include "data/CellValue.h"
#include "runtime/Clock.h"
#include "runtime/numbers.h"
#include "templates/LocalDate.h"
#include "templates/TextParts.h"

namespace {

constexpr std::int32_t kDaySeconds = 86400;

// "hh:mm" on the device's local date, in whole seconds.
std::int32_t secondsOfToday(const std::optional<std::string>& text, std::int64_t deviceWallMs) {
  const auto parts = tables::splitInts(text.value_or(""), ':');
  const std::int32_t hour = parts[0];
  const std::int32_t minute = parts.size() > 1 ? parts[1] : 0;
  return runtime::cutInt32(tables::localTimeOfDay(deviceWallMs, hour, minute) / 1000);
}

}  // namespace

std::int32_t QXDailyActivityTemplate::getActStartTime() const {
  const runtime::SystemClock device;
  const std::int64_t now = device.wallMs();
  return getActStartTime(static_cast<double>(now) + QXSession::deltaServerTime(), now);
}

std::int32_t QXDailyActivityTemplate::getActStartTime(double serverTimeMs, std::int64_t deviceWallMs) const {
  const std::int32_t start = secondsOfToday(everyday_start, deviceWallMs);
  const std::int32_t end = secondsOfToday(everyday_end, deviceWallMs);
  const std::int32_t now = runtime::cutInt32(serverTimeMs / 1000);
  if (start <= now && now <= end) return end - now;
  if (now < start) return now - start;
  return -(kDaySeconds - (now - start));
}

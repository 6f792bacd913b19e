#include "templates/QXDailyActivityTemplate.h"

#include <cmath>

#include "core/QXGlobalFunction.h"
#include "core/LocalCalendar.h"
#include "core/QXSession.h"
#include "data/CellValue.h"
#include "runtime/Clock.h"
#include "runtime/numbers.h"
#include "templates/TextParts.h"

namespace {

constexpr std::int32_t kDaySeconds = 86400;

// "hh:mm" on the server time's date in the game's zone, in whole seconds.
std::int32_t secondsOfToday(const std::optional<std::string>& text, double serverTimeMs) {
  const auto parts = tables::splitInts(text.value_or(""), ':');
  const std::int32_t hour = parts[0];
  const std::int32_t minute = parts.size() > 1 ? parts[1] : 0;
  if (!calendar::validMoment(serverTimeMs)) return 0;
  const runtime::CalendarTime today = runtime::Clock::localTime(static_cast<std::int64_t>(std::floor(serverTimeMs)));
  // NaN (a moment no calendar shows) cuts to 0.
  return runtime::cutInt32(calendar::localMs(today.year, today.month, today.day, hour, minute) / 1000);
}

}  // namespace

std::int32_t QXDailyActivityTemplate::getActStartTime() const {
  return getActStartTime(QXGlobalFunction::getCurrentServerTime());
}

std::int32_t QXDailyActivityTemplate::getActStartTime(double serverTimeMs) const {
  const std::int32_t start = secondsOfToday(everyday_start, serverTimeMs);
  const std::int32_t end = secondsOfToday(everyday_end, serverTimeMs);
  const std::int32_t now = runtime::cutInt32(serverTimeMs / 1000);
  // Whole-second arithmetic wraps to 32 bits as the game's int fields do; an
  // hour cell far out of range must not overflow.
  const auto wrap = [](double value) { return runtime::cutInt32(value); };
  if (start <= now && now <= end) return wrap(double(end) - now);
  if (now < start) return wrap(double(now) - start);
  return wrap(-(double(kDaySeconds) - (double(now) - start)));
}

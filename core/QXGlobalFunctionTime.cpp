/*
 * Works out "now" on the server as the device's wall clock plus the session's offset, in
 * milliseconds held in a double, and measures event dates, daily deadlines and countdowns against
 * it. Date texts are split, turned into numbers and then into the same milliseconds, so plain
 * comparisons decide. Text with too few parts becomes NaN, which makes comparisons false instead
 * of raising an error. One function stands apart: it uses the local cache to notice a new game
 * load.
 */
#include <cmath>

#include "core/IUserInfoSource.h"
#include "core/LocalCalendar.h"
#include "core/QXDeviceClock.h"
#include "core/QXGlobalFunction.h"
#include "core/QXLocalCacheUtil.h"
#include "core/QXSession.h"
#include "runtime/numbers.h"

namespace QXGlobalFunction {
namespace {

runtime::CalendarTime localFields(double ms) {
  // Rounds down rather than toward zero, so -0.5 becomes -1 and a moment just before the epoch
  // stays before it.
  return runtime::Clock::localTime(static_cast<std::int64_t>(std::floor(ms)));
}

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // Text without the separator yields one part, and a trailing separator yields an empty last
  // part, so the result has at least one entry.
  for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

std::string twoDigits(double value) {
  std::string text = runtime::numberToText(value);
  return value >= 0 && value < 10 ? "0" + text : text;
}

}  // namespace

double getCurrentServerTime() {
  return static_cast<double>(QXDeviceClock::get().wallMs()) + QXSession::deltaServerTime();
}

double parseDate(std::string_view text) {
  const auto parts = split(text, '-');
  // Parts beyond the fifth are ignored; "2024-5-1-12-30" supplies exactly year, month, day, hour
  // and minute.
  if (parts.size() < 5) return NAN;
  double fields[5];
  for (std::size_t i = 0; i < 5; ++i) fields[i] = runtime::textToNumber(parts[i]);
  return calendar::localMs(fields[0], fields[1], fields[2], fields[3], fields[4]);
}

double getTimeByString(std::string_view hourMinute) {
  const auto parts = split(hourMinute, ':');
  if (parts.size() < 2) return NAN;
  const runtime::CalendarTime today = localFields(getCurrentServerTime());
  return calendar::localMs(today.year, today.month, today.day, runtime::textToNumber(parts[0]),
                           runtime::textToNumber(parts[1]));
}

double getMaxTime(std::span<const std::string> dates) {
  double result = 0;
  // std::fmax passes over a NaN operand, so an unreadable date is skipped; an empty list leaves 0.
  for (const std::string& date : dates) result = std::fmax(result, parseDate(date));
  return result;
}

double getMinTime(std::span<const std::string> dates) {
  if (dates.empty()) return 0;
  // Starts from a real date because a start of 0 would beat any date after 1970. NaN survives only
  // if no date can be read.
  double result = parseDate(dates.front());
  for (const std::string& date : dates.subspan(1)) result = std::fmin(result, parseDate(date));
  return result;
}

bool compareDateString(std::optional<std::string_view> registeredBefore, std::string_view start, std::string_view end) {
  const double now = getCurrentServerTime();
  // The negated form matters: with a NaN bound the inner test is false, so the period counts as
  // closed. Both ends are inclusive.
  if (!(parseDate(start) <= now && now <= parseDate(end))) return false;
  if (!registeredBefore || registeredBefore->empty() || *registeredBefore == "0") return true;
  // Without a logged-in player no registration can be shown to be early enough.
  const IUserInfoSource* user = IUserInfoSource::current();
  return user != nullptr && user->userGameRegTime() * 1000 <= parseDate(*registeredBefore);
}

bool isInTime(std::int32_t startHour, std::int32_t endHour) {
  const runtime::CalendarTime t = localFields(getCurrentServerTime());
  const auto at = [&t](std::int32_t hour) {
    return calendar::localMs(t.year, t.month, t.day, hour, t.minute, t.second, t.millisecond);
  };
  const double now = getCurrentServerTime();
  return at(startHour) < now && now < at(endHour);
}

std::int32_t residueSecondsToHour(std::int32_t hour) {
  // The target's date is the server time's own local date, so a device clock
  // set to another day does not move the count by whole days.
  const double now = getCurrentServerTime();
  const runtime::CalendarTime t = localFields(now);
  // Relies on localMs carrying overflow: day 31 + 1 and hour 24 must both roll over. With hour 20
  // at exactly 20:00 the target is already tomorrow, normally 86400 seconds away.
  const double target = calendar::localMs(t.year, t.month, t.day + (t.hour >= hour ? 1 : 0), hour, 0);
  return runtime::cutInt32((target - now) / 1000);
}

std::int32_t getRankRewardResidueTime() { return residueSecondsToHour(20); }

std::int32_t getSummonWarriorResidueTime() { return residueSecondsToHour(24); }

bool showSwanPrincessSpecialStatus() { return localFields(getCurrentServerTime()).hour < 18; }

std::string toFormatTime(double seconds) {
  // Hours do not wrap into days: 3725 gives "01:02:05" and 90000 gives "25:00:00".
  const double hours = std::trunc(seconds / 3600);
  const double minutes = std::trunc(std::fmod(seconds, 3600) / 60);
  const double rest = runtime::cutInt32(std::fmod(seconds, 60));
  return twoDigits(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(rest);
}

QXLocalDateInfo getLocalDateInfo(double ms) {
  if (!calendar::validMoment(ms)) return {};
  const runtime::CalendarTime t = localFields(ms);
  return QXLocalDateInfo{t.year, t.month, t.day, t.hour, t.minute};
}

std::string getLocalDateBySec(double ms) {
  if (!calendar::validMoment(ms)) return "NaN-NaN-NaN NaN:NaN";
  const QXLocalDateInfo d = getLocalDateInfo(ms);
  return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day) + " " +
         std::to_string(d.hour) + ":" + std::to_string(d.min);
}

std::string getFormatTime(double seconds) {
  const double ms = seconds * 1000;
  if (!calendar::validMoment(ms)) return "NaN月NaN日 NaN:NaN";
  const QXLocalDateInfo d = getLocalDateInfo(ms);
  return std::to_string(d.month) + "月" + std::to_string(d.day) + "日 " + std::to_string(d.hour) + ":" +
         std::to_string(d.min);
}

// Asking changes the answer: the first call for a load time stores it and returns true, later
// calls return false. Without a cache nothing is remembered and each call returns true.
bool isRefresh() {
  static constexpr std::string_view kKey = "lastGameLoadTime";
  const auto& cache = QXSession::localCache();
  const std::int32_t loadTime = QXSession::gameLoadTime();
  if (!cache) return true;
  const double last = cache->getData(kKey, -1).toNumber();
  if (last != -1 && last == loadTime) return false;
  cache->setData(kKey, loadTime);
  return true;
}

}  // namespace QXGlobalFunction

#pragma once
// QXGlobalFunction: the game's shared helper functions, called from every
// subsystem. They keep no state, so they form a namespace, and each layer
// adds the helpers that need it: this header holds those that need only the
// core (byte blobs, clock and calendar, random draws outside battles, texts);
// templates/QXGlobalFunction.h adds the static-data lookups and the local
// messages, enum/ and launcher/ the few that need those layers.
//
//   auto flags = QXGlobalFunction::parseByteArray(&blob);
//   double now = QXGlobalFunction::getCurrentServerTime();
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/QXByteBlob.h"
#include "core/QXRuntimeRandom.h"
#include "runtime/amf/Value.h"

struct QXLocalDateInfo {
  std::int32_t year = 0;
  std::int32_t month = 0;  // 1..12
  std::int32_t day = 0;
  std::int32_t hour = 0;
  std::int32_t min = 0;
};

// One record of a wish-pool blob.
struct QXPoolDropRecord {
  std::int32_t dropType = 0;
  std::int32_t dropId = 0;
};

// The prompt of a gold-spending action, as the confirmation shows it and the
// gold-spend settings keep it per kind in the per-user cache.
struct QXGoldConsumTip {
  std::string name;  // the kind's text (GoldConsumptionType)
  bool isNotPrompt = false;
  std::string labelField;

  runtime::amf::Value toValue() const;
};

namespace QXGlobalFunction {

// Byte blobs. A null blob stands for a reply field that is missing. A blob
// that ends inside a record throws QXBlobError before anything is read.

// Eight flags per byte from the position to the end, most significant bit
// first; none for a null blob. The position goes back to 0.
std::optional<std::vector<bool>> parseByteArray(QXByteBlob* blob);
// The same flags as 1 and 0; the position stays at the end.
std::vector<std::int32_t> parseBit(QXByteBlob* blob);
// Signed bytes from the position to the end; the position goes back to 0.
std::vector<std::int32_t> parseBytes(QXByteBlob* blob);
// Signed 16-bit values from the position to the end; the position goes back to 0.
std::vector<std::int32_t> readShortOnBytes(QXByteBlob* blob);
// Records of 5 bytes (type, then id) from the position to the end; the position stays at the end.
std::vector<QXPoolDropRecord> readPoolRecords(QXByteBlob* blob);
// The MAX_WARRIOR_EQUIP_SOUL_NUM soul ids, read from position 0; the position stays after them.
std::vector<std::int32_t> readSoulIds(QXByteBlob& blob);

// Clock and calendar. Server time is the device clock plus deltaServerTime;
// its hours and dates are those of the device's local time zone.

double getCurrentServerTime();
// "year-month-day-hour-minute" (month 1 to 12) as local milliseconds, fields
// carrying over; NaN for a text that does not hold five numbers.
double parseDate(std::string_view text);
// Today at "hour:minute"; today is the server time's date in the game's time
// zone (runtime::GameTimeZone), as for every clock time below.
double getTimeByString(std::string_view hourMinute);
// Greatest parseDate of the list starting from 0 (so never below 0).
double getMaxTime(std::span<const std::string> dates);
// Smallest parseDate of the list; 0 for an empty list.
double getMinTime(std::span<const std::string> dates);
// Server time within start and end, both included. A registeredBefore other
// than "0" or empty also needs the player registered at or before it.
bool compareDateString(std::optional<std::string_view> registeredBefore, std::string_view start, std::string_view end);
// Server time strictly between the server's clock time with its hour set to
// startHour and the same with endHour.
bool isInTime(std::int32_t startHour = 0, std::int32_t endHour = 0);
// Whole seconds from the server time to `hour`:00:00 of its local date, or of
// the next day once that hour is reached.
std::int32_t residueSecondsToHour(std::int32_t hour);
std::int32_t getRankRewardResidueTime();
std::int32_t getSummonWarriorResidueTime();
bool showSwanPrincessSpecialStatus();
// "hh:mm:ss", each at least two digits.
std::string toFormatTime(double seconds);
// "2014-3-5 9:7": local time, no leading zeros.
std::string getLocalDateBySec(double ms);
QXLocalDateInfo getLocalDateInfo(double ms);
// "3月5日 9:7" of a time in seconds.
std::string getFormatTime(double seconds);
// True on the first call after a new game load (per-user cache "lastGameLoadTime").
bool isRefresh();

// Random values outside battles, from the runtime's own generator.

// Reorders the list in place (Fisher-Yates) and returns it.
template <class T>
std::vector<T>& getRandomArray(std::vector<T>& list) {
  for (std::size_t i = list.size(); i > 1; --i) {
    const auto j = static_cast<std::size_t>(QXRuntimeRandom::random() * static_cast<double>(i));
    std::swap(list[i - 1], list[j < i ? j : i - 1]);
  }
  return list;
}
double betweenNumber(double a, double b);
double betweenInt(std::int32_t a, std::int32_t b);
// The seed of the random monster batches, the same on every client.
double getUserRandowSeed();

// Texts and progress.

// The first "{i}" of the text replaced by values[i], for each i in turn.
std::string replaceParameters(std::string text, std::span<const std::string> values = {});
// The text with &, <, >, " and ' written as entities, for a text of another
// player or the server that goes into an HTML text field as plain text.
std::string escapeHtml(std::string_view text);
// The text split at every `token` into the segments of a path, each
// percent-encoded, joined by "/"; empty (and a log line) when a segment is
// "." or "..".
std::string analysisBattleReplayUrlDataString(std::string_view text, std::string_view token);
// Medal 0 to 3 of a chapter's tollgate from the count passed and "low,high".
std::int32_t getTollgateMedal(std::int32_t count, std::string_view limits);
// i + 1 for the first tollgate flag that is false; 0 when all are set.
std::int32_t getUserCurrentTollgate();
// A map (object) from each name to the first record of that name, whose
// "count" is set to the number of records of that name (in the list too).
runtime::amf::Value filterSomeType(std::vector<runtime::amf::Value>& records);
// The first item of the list whose templateID is the id; null for none.
template <class Item>
std::shared_ptr<Item> getItemInfoByTemplateID(std::int32_t templateId, const std::vector<std::shared_ptr<Item>>& items) {
  for (const auto& item : items)
    if (item && item->templateID == templateId) return item;
  return nullptr;
}
// The colour text of a gain's or sundry's quality 1 to 5; none (and a log line) for any other.
std::optional<std::string> gainTextFormatColor(std::int32_t quality);
// True when the per-user cache holds a record under the prompt's name whose
// isNotPrompt is true; the prompt's own flag is not read.
bool getIsGoldCostTip(const QXGoldConsumTip& tip);

}  // namespace QXGlobalFunction

#include "core/QXGlobalFunctionDisplay.h"

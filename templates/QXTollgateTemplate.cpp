#include "templates/QXTollgateTemplate.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "core/QXSession.h"
#include "runtime/numbers.h"
#include "templates/RegistryLookup.h"

std::optional<QXTollgateTemplate::Point> QXTollgateTemplate::getCenterPoint() const {
  if (!centre_point || centre_point->empty()) return std::nullopt;
  const auto parts = tables::splitText(*centre_point, ',');
  if (parts.size() != 2) return std::nullopt;
  return Point{tables::cellToInt(parts[0]), tables::cellToInt(parts[1])};
}

std::optional<QXTollgateTemplate::DialogList> QXTollgateTemplate::getStartDialogTemplateList() const {
  return dialogList(start_dialog);
}

std::optional<QXTollgateTemplate::DialogList> QXTollgateTemplate::getEndDialogTemplateList() const {
  return dialogList(end_dialog);
}

std::optional<QXTollgateTemplate::DialogList> QXTollgateTemplate::dialogList(const std::optional<std::string>& ids) {
  if (!ids || ids->empty()) return std::nullopt;
  DialogList dialogs;
  for (const std::string_view part : tables::splitText(*ids, ',')) {
    const std::int32_t id = tables::cellToInt(part);
    if (id <= 0) continue;
    if (auto dialog = tables::lookup(&QXTemplateDataManager::taskDialogLoader, id))
      dialogs.push_back(std::move(dialog));
  }
  return dialogs;
}

double QXTollgateTemplate::parseDate(const std::optional<std::string>& text) {
  constexpr double kInvalid = tables::kNoNumber;
  if (!text) return kInvalid;
  const auto parts = tables::splitText(*text, '-');
  if (parts.size() < 5) return kInvalid;
  int fields[5];
  for (std::size_t i = 0; i < 5; ++i) {
    const double value = tables::cellToNumber(parts[i]);
    // Far outside any calendar the runtime's date is invalid as well.
    if (!std::isfinite(value) || std::fabs(value) > 1e6) return kInvalid;
    fields[i] = runtime::cutInt32(value);
  }
  std::tm local{};
  local.tm_year = fields[0] - 1900;
  local.tm_mon = fields[1] - 1;
  local.tm_mday = fields[2];
  local.tm_hour = fields[3];
  local.tm_min = fields[4];
  local.tm_sec = 0;
  local.tm_isdst = -1;
  const std::time_t seconds = std::mktime(&local);
  if (seconds == static_cast<std::time_t>(-1)) return kInvalid;
  return static_cast<double>(seconds) * 1000.0;
}

bool QXTollgateTemplate::isActive(double nowMs) const {
  if (is_open != 1) return false;
  if (begin_time == "0" && end_time == "0") return true;
  return beginTime() <= nowMs && nowMs <= endTime();
}

bool QXTollgateTemplate::isActive() const {
  // Server time: the device clock plus the offset the login set.
  const auto wall =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
  return isActive(static_cast<double>(wall.count()) + QXSession::deltaServerTime());
}

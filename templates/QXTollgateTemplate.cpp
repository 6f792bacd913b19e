/*
 * Interprets a tollgate row's text cells: centre point, dialog ids and opening times. Nothing is
 * cached, so each call parses the cells anew and list lookups use the registry as it then is. The
 * opening check takes the time as an argument, and the overload without one passes the current
 * server time.
 */
#include "templates/QXTollgateTemplate.h"


#include "core/QXGlobalFunction.h"
#include "core/QXSession.h"
#include "runtime/Clock.h"
#include "runtime/numbers.h"
#include "templates/RegistryLookup.h"

std::optional<QXTollgateTemplate::Point> QXTollgateTemplate::getCenterPoint() const {
  if (!centre_point || centre_point->empty()) return std::nullopt;
  const auto parts = tables::splitText(*centre_point, ',');
  // "4,7" gives row 4 and column 7; "4" and "4,7,1" give none.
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
    // A cell of "0" thus gives an empty list, not none.
    if (id <= 0) continue;
    if (auto dialog = tables::lookup(&QXTemplateDataManager::taskDialogLoader, id))
      dialogs.push_back(std::move(dialog));
  }
  return dialogs;
}

double QXTollgateTemplate::parseDate(const std::optional<std::string>& text) {
  return text ? QXGlobalFunction::parseDate(*text) : tables::kNoNumber;
}

bool QXTollgateTemplate::isActive(double nowMs) const {
  if (is_open != 1) return false;
  // Both cells must be exactly "0" to lift the time limit; an absent cell does not equal "0".
  if (begin_time == "0" && end_time == "0") return true;
  // Both ends are inclusive. A bound that is not a date is NaN, which fails the comparison and
  // keeps the tollgate closed.
  return beginTime() <= nowMs && nowMs <= endTime();
}

bool QXTollgateTemplate::isActive() const { return isActive(QXGlobalFunction::getCurrentServerTime()); }

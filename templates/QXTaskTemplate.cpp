/*
 * Fills in a task's objective text and finds its gift and dialog ids. getObjective() edits the
 * stored objective in place, so type, complete_a and complete_b must be set before its first call.
 * Gift and tollgate rows come from the template registry at the time of the call.
 */
#include "templates/QXTaskTemplate.h"

#include "core/LOGGER.h"
#include "runtime/numbers.h"
#include "templates/QXGiftTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/RegistryLookup.h"
#include "templates/TextParts.h"

namespace {

constexpr std::int32_t kTollgateTask = 4;

void replaceFirst(std::string& text, std::string_view placeholder, std::string_view by) {
  const auto at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, placeholder.size(), by);
}

// The name of a tollgate row, whether its table is typed yet or still plain.
template <class Row>
std::optional<std::string> tollgateName(const Row& row) {
  // Chosen at compile time: a row type with cell() is read by column name, any other through its
  // name field.
  if constexpr (requires { row.cell(std::string()); }) {
    const std::string* name = row.cell("name");
    return name ? std::optional<std::string>(*name) : std::nullopt;
  } else {
    return row.name;
  }
}

std::optional<std::string> tollgateName(std::int32_t tollgateId) {
  const auto row = tables::lookup(&QXTemplateDataManager::tollgateLoader, tollgateId);
  return row ? tollgateName(*row) : std::nullopt;
}

}  // namespace

std::optional<std::string> QXTaskTemplate::getObjective() {
  // An absent objective returns before the flag is set, so a text assigned later is still filled.
  if (!objective || objectiveFilled_) return objective;
  // A second pass would replace the next occurrence: with complete_a 3, "complete_a/complete_a"
  // becomes "3/complete_a" and must stay so.
  objectiveFilled_ = true;
  if (type == kTollgateTask) {
    if (const auto tollgate = tollgateName(complete_a)) replaceFirst(*objective, "complete_a", *tollgate);
  } else {
    replaceFirst(*objective, "complete_a", runtime::numberToText(complete_a));
    replaceFirst(*objective, "complete_b", runtime::numberToText(complete_b));
  }
  return objective;
}

std::shared_ptr<QXGiftTemplate> QXTaskTemplate::giftTemplate() const {
  auto gift = tables::lookup(&QXTemplateDataManager::giftLoader, gift_id);
  // A missing row is logged but still returned as null, so callers must test the result.
  if (!gift) LOGGER_ERROR("[QXTaskTemplate.giftTemplate] gift template not found...");
  return gift;
}

std::vector<std::int32_t> QXTaskTemplate::startDialogs() const {
  return tables::splitInts(start_dialog.value_or(""), ',');
}

std::vector<std::int32_t> QXTaskTemplate::endDialogs() const { return tables::splitInts(end_dialog.value_or(""), ','); }

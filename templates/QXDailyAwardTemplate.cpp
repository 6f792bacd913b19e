/*
 * Asks a formula which gift a daily box yields and then looks that gift up, so the result follows
 * the player's state instead of a fixed column.
 */
#include "templates/QXDailyAwardTemplate.h"

#include "core/LOGGER.h"
#include "runtime/numbers.h"
#include "templates/QXGiftTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/RegistryLookup.h"

std::shared_ptr<QXGiftTemplate> QXDailyAwardTemplate::giftTemplate(std::int32_t manorLvl, std::int32_t today,
                                                                   const FormulaCall& runFormula) const {
  // The row's own id goes in as prize_num, which lets one formula tell the boxes apart.
  const double giftId =
      runFormula("princess_task_prize", FormulaArgs{{"manor_lv", manorLvl}, {"prize_num", id}, {"to_now_date", today}});
  // The formula gives a real, so a result of 1203.7 is cut to gift id 1203 before the lookup.
  auto gift = tables::lookup(&QXTemplateDataManager::giftLoader, runtime::cutInt32(giftId));
  if (!gift) LOGGER_ERROR("[QXDailyAwardTemplate.giftTemplate] gift template not found...");
  return gift;
}

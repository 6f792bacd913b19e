#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"
#include "templates/FormulaCall.h"

class QXGiftTemplate;

// A row of "daily_award_info.txt", keyed by id: one activity box of the daily
// tasks.
class QXDailyAwardTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  std::optional<std::string> name;
  std::optional<std::string> description;
  std::int32_t assets_id = 0;
  std::int32_t need_activity = 0;
  std::int32_t impression = 0;

  // The gift row the formula "princess_task_prize" names for this box, the
  // player's manor level and day count; null when there is none.
  std::shared_ptr<QXGiftTemplate> giftTemplate(std::int32_t manorLvl, std::int32_t today,
                                               const FormulaCall& runFormula = moduleFormulas()) const;

  QX_COLUMNS(QXDailyAwardTemplate, QXBaseTemplate, id, name, description, assets_id, need_activity, impression)
};

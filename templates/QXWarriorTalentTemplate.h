#pragma once
// One warrior talent at one level.
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

class QXWarriorTalentTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  std::optional<std::string> name;
  std::optional<std::string> description;
  std::int32_t level = 0;
  std::int32_t odds = 0;
  std::int32_t assets_id = 0;
  std::int32_t type = 0;
  std::int32_t trigger = 0;
  std::int32_t value_a = 0;
  std::int32_t value_b = 0;
  std::int32_t value_c = 0;
  std::int32_t value_d = 0;
  QX_COLUMNS(QXWarriorTalentTemplate, QXBaseTemplate, id, name, description, level, odds, assets_id, type, trigger,
             value_a, value_b, value_c, value_d)

  // The talent's chance as a fraction (trigger is in percent).
  double getTrigger() const { return trigger / 100.0; }
};

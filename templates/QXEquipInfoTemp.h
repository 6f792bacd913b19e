#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

// A row of "equipment_info.txt", keyed by equipment_id: one equipment piece at
// one tier (id mod 1000 is the slot, id / 1000 the tier).
class QXEquipInfoTemp : public QXBaseTemplate {
 public:
  std::int32_t equipment_id = 0;
  std::optional<std::string> name;
  std::int32_t assets_id = 0;
  std::int32_t sell_price = 0;
  std::int32_t Max_star = 0;
  std::int32_t Max_level = 0;
  std::int32_t need_level = 0;
  std::int32_t type = 0;
  std::int32_t quality = 0;
  std::optional<std::string> growth_value;
  std::int32_t attack_value = 0;
  std::int32_t skill_value = 0;
  std::int32_t defense_value = 0;
  std::int32_t hp_value = 0;
  std::int32_t attack_speed = 0;
  std::int32_t attack_range = 0;
  std::int32_t crit = 0;
  std::int32_t crit_resistance = 0;
  std::int32_t hit_rate = 0;
  std::int32_t miss = 0;

  // The slot's name from the local messages; none for an unknown slot.
  std::optional<std::string> typeString() const;

  QX_COLUMNS(QXEquipInfoTemp, QXBaseTemplate, equipment_id, name, assets_id, sell_price, Max_star, Max_level,
             need_level, type, quality, growth_value, attack_value, skill_value, defense_value, hp_value, attack_speed,
             attack_range, crit, crit_resistance, hit_rate, miss)
};

/*
 * Holds one princess skill with its values, cool-down and probability. Several columns are wrapped
 * in HundredthsColumn, with whole or fractional numbers as the type argument, while ids and flags
 * are plain integers.
 */
#pragma once
// One princess skill (active, passive, halo or arena).
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"
#include "templates/HundredthsColumn.h"

class QXPrincessSkillTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  std::int32_t is_active = 0;
  HundredthsColumn<std::int32_t> type;
  std::optional<std::string> skill_name;
  std::optional<std::string> skill_description;
  HundredthsColumn<double> value_a;
  HundredthsColumn<double> value_b;
  HundredthsColumn<double> value_c;
  HundredthsColumn<double> value_d;
  std::int32_t assets_id = 0;
  HundredthsColumn<std::int32_t> cool_down;
  HundredthsColumn<std::int32_t> skill_probability;
  // Kept as text, unlike the value columns around it, and none when unset.
  std::optional<std::string> effect_value;
  HundredthsColumn<double> fix_value;
  QX_COLUMNS(QXPrincessSkillTemplate, QXBaseTemplate, id, is_active, type, skill_name, skill_description, value_a,
             value_b, value_c, value_d, assets_id, cool_down, skill_probability, effect_value, fix_value)

  bool isActiveSkill() const { return is_active == 1; }
};

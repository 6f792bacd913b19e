#pragma once
// One warrior skill (fired by towers).
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"
#include "templates/HundredthsColumn.h"

class QXWarriorSkillTemplate : public QXBaseTemplate {
 public:
  std::int32_t warrior_skill_id = 0;
  std::optional<std::string> name;
  std::optional<std::string> description;
  HundredthsColumn<std::int32_t> type;
  HundredthsColumn<double> value_a;
  HundredthsColumn<double> value_b;
  HundredthsColumn<double> value_c;
  HundredthsColumn<double> value_d;
  HundredthsColumn<double> value_e;
  HundredthsColumn<double> quality;
  HundredthsColumn<double> add_field;
  std::optional<std::string> effect_value;
  HundredthsColumn<double> fix_value;
  QX_COLUMNS(QXWarriorSkillTemplate, QXBaseTemplate, warrior_skill_id, name, description, type, value_a, value_b,
             value_c, value_d, value_e, quality, add_field, effect_value, fix_value)

  // Writes the values into the description: each of value_a to value_e (in
  // any letter case) gives way to that column's value when written in lower
  // case, and to "v" otherwise.
  void endFill() override;
};

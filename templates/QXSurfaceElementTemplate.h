#pragma once
// One kind of bonus cell of a battle map.
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"
#include "templates/HundredthsColumn.h"

class QXSurfaceElementTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  std::int32_t type = 0;
  std::optional<std::string> description;
  double value_1 = tables::kNoNumber;
  double value_2 = tables::kNoNumber;
  double value_3 = tables::kNoNumber;
  double value_4 = tables::kNoNumber;
  QX_COLUMNS(QXSurfaceElementTemplate, QXBaseTemplate, id, type, description, value_1, value_2, value_3, value_4)

  // The bonus this element gives to `effect` (an effect constant of
  // QXGlobaldef); 0 when its kind does not answer that effect.
  double getValue(std::int32_t effect) const;

 private:
  static constexpr std::int32_t TYPE_ADD_WARRIOR_ATTACK = 1;
  static constexpr std::int32_t TYPE_ADD_WARRIOR_SPEED = 2;
  static constexpr std::int32_t TYPE_ADD_WARRIOR_CRIT_PROBABILITY_EFFECT = 3;
  static constexpr std::int32_t TYPE_ADD_WARRIOR_RANGE = 4;
  static constexpr std::int32_t TYPE_ADD_WARRIOR_ATTACK_ADN_SPEED = 5;
};

#pragma once
// The award preview of a tollgate.
#include <cstdint>

#include "data/QXBaseTemplate.h"
#include "templates/HundredthsColumn.h"

class BattleAwardTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  std::int32_t first_add_exp = 0;
  std::int32_t equipment_fragment = 0;
  std::int32_t silver = 0;
  std::int32_t gold = 0;
  std::int32_t sundry_1 = 0;
  double sundry_probability_1 = tables::kNoNumber;
  std::int32_t sundry_count_1 = 0;
  std::int32_t sundry_2 = 0;
  double sundry_probability_2 = tables::kNoNumber;
  std::int32_t sundry_count_2 = 0;
  std::int32_t sundry_3 = 0;
  double sundry_probability_3 = tables::kNoNumber;
  std::int32_t sundry_count_3 = 0;
  std::int32_t full_star_silver = 0;
  QX_COLUMNS(BattleAwardTemplate, QXBaseTemplate, id, first_add_exp, equipment_fragment, silver, gold, sundry_1,
             sundry_probability_1, sundry_count_1, sundry_2, sundry_probability_2, sundry_count_2, sundry_3,
             sundry_probability_3, sundry_count_3, full_star_silver)
};

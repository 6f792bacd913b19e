/*
 * Describes one buff entirely in integers; the overlap and settlement rules are only stored here
 * as codes, and the code that reads the row has to apply them.
 */
#pragma once
// One buff or debuff kind with its stacking rules.
#include <cstdint>

#include "data/QXBaseTemplate.h"

class QXBuffInfoTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  std::int32_t type = 0;
  std::int32_t last_time = 0;
  std::int32_t effect_value = 0;
  std::int32_t overlap_type = 0;
  std::int32_t overlap_mode = 0;
  std::int32_t settlement_type = 0;
  std::int32_t weight = 0;
  QX_COLUMNS(QXBuffInfoTemplate, QXBaseTemplate, id, type, last_time, effect_value, overlap_type, overlap_mode,
             settlement_type, weight)
};

/*
 * Holds one row of enhancement costs as plain integers, with a separate column for each type
 * number from 0 to 4.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

// A row of "loot_enhance_price.txt", keyed by lvl.
class LootEnhanceCostTemplate : public QXBaseTemplate {
 public:
  std::int32_t lvl = 0;
  std::int32_t type_0 = 0;
  std::int32_t type_1 = 0;
  std::int32_t type_2 = 0;
  std::int32_t type_3 = 0;
  std::int32_t type_4 = 0;
  QX_COLUMNS(LootEnhanceCostTemplate, QXBaseTemplate, lvl, type_0, type_1, type_2, type_3, type_4)
};

#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

// A row of "warrior_lv_exp.txt", keyed by lv.
class WarriorLvlExpTemplate : public QXBaseTemplate {
 public:
  std::int32_t lv = 0;
  std::int32_t exp = 0;
  QX_COLUMNS(WarriorLvlExpTemplate, QXBaseTemplate, lv, exp)
};

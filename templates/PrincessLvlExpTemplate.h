#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

// A row of "princess_lv_exp.txt", keyed by princess_lvl.
class PrincessLvlExpTemplate : public QXBaseTemplate {
 public:
  std::int32_t princess_lvl = 0;
  std::int32_t exp = 0;
  QX_COLUMNS(PrincessLvlExpTemplate, QXBaseTemplate, princess_lvl, exp)
};

#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

// A row of "user_lv_exp.txt", keyed by lv.
class QXUserLvlExpTemplate : public QXBaseTemplate {
 public:
  std::int32_t lv = 0;
  std::int32_t exp = 0;
  std::int32_t total_exp = 0;
  QX_COLUMNS(QXUserLvlExpTemplate, QXBaseTemplate, lv, exp, total_exp)
};

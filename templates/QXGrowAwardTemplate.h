#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

// A row of "grow_award_info.txt", keyed by id.
class QXGrowAwardTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  std::int32_t need_lvl = 0;
  std::int32_t gift_id = 0;
  QX_COLUMNS(QXGrowAwardTemplate, QXBaseTemplate, id, need_lvl, gift_id)
};

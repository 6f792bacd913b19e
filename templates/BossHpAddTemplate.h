#pragma once
// HP addition of the world boss at one world level.
#include <cstdint>

#include "data/QXBaseTemplate.h"
#include "templates/HundredthsColumn.h"

class BossHpAddTemplate : public QXBaseTemplate {
 public:
  std::int32_t world_lv = 0;
  double boss_hp_add = tables::kNoNumber;
  QX_COLUMNS(BossHpAddTemplate, QXBaseTemplate, world_lv, boss_hp_add)
};

#pragma once
// HP and armour additions of one wave of the endless trials.
#include <cstdint>

#include "data/QXBaseTemplate.h"
#include "templates/HundredthsColumn.h"

class QXMonsterTrialsWaveAddTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  double wave_hp_add = tables::kNoNumber;
  std::int32_t wave_armor_add = 0;
  QX_COLUMNS(QXMonsterTrialsWaveAddTemplate, QXBaseTemplate, id, wave_hp_add, wave_armor_add)
};

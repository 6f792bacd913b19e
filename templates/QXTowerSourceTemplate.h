#pragma once
// The asset movie and sound set of one warrior kind's tower.
#include <cstdint>

#include "templates/QXVersionTemplate.h"

class QXTowerSourceTemplate : public QXVersionTemplate {
 public:
  std::int32_t sound = 0;
  QX_COLUMNS(QXTowerSourceTemplate, QXVersionTemplate, sound)
};

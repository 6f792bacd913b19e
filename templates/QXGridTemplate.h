#pragma once
// One cell of a battle map's grid file (read by the battle, not kept in the registry).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

class QXSurfaceElementTemplate;
class QXWarriorTemplate;

class QXGridTemplate : public QXBaseTemplate {
 public:
  std::optional<std::string> row_col;
  std::int32_t baseType = 0;
  std::int32_t funType = 0;
  std::int32_t npcType = 0;
  std::int32_t npcValue = 0;
  QX_COLUMNS(QXGridTemplate, QXBaseTemplate, row_col, baseType, funType, npcType, npcValue)

  // The parts of row_col "row_col", each cut to an integer.
  std::int32_t row() const;
  std::int32_t col() const;

  // The bonus element standing on the cell; null unless npcType names one.
  std::shared_ptr<QXSurfaceElementTemplate> getSurfaceElementTemplate() const;
  // The NPC tower's warrior; null unless npcType names one and the battle's
  // tollgate `currentTollgate` (BattleSession) shows NPC towers.
  std::shared_ptr<QXWarriorTemplate> getWarriorTemplate(std::int32_t currentTollgate) const;
};

/*
 * Reads a grid cell's position and finds what stands on it. npcType decides which table npcValue
 * refers to, so each getter first checks the type and returns null without a log line when it is
 * another.
 */
#include "templates/QXGridTemplate.h"

#include "core/LOGGER.h"
#include "core/QXGlobaldef.h"
#include "templates/RegistryLookup.h"

namespace {

std::int32_t rowColPart(const std::optional<std::string>& rowCol, std::size_t index) {
  if (!rowCol) return 0;
  const auto parts = tables::splitText(*rowCol, '_');
  // "3_7" gives row 3 and column 7; "3" alone gives column 0.
  return index < parts.size() ? tables::cellToInt(parts[index]) : 0;
}

}  // namespace

std::int32_t QXGridTemplate::row() const { return rowColPart(row_col, 0); }
std::int32_t QXGridTemplate::col() const { return rowColPart(row_col, 1); }

std::shared_ptr<QXSurfaceElementTemplate> QXGridTemplate::getSurfaceElementTemplate() const {
  if (npcType != QXGlobaldef::GRID_NPC_TYPE_SURFACE_ELEMENT) return nullptr;
  if (npcValue == 0) {
    LOGGER_WARN("[QXGridTemplate.getSurfaceElementTemplate]npcValue = 0");
    return nullptr;
  }
  return tables::lookup(&QXTemplateDataManager::surfaceElementTemplateLoader, npcValue);
}

std::shared_ptr<QXWarriorTemplate> QXGridTemplate::getWarriorTemplate(std::int32_t currentTollgate) const {
  if (npcType != QXGlobaldef::GRID_NPC_TYPE_TOWER) return nullptr;
  if (npcValue == 0) {
    LOGGER_WARN("[QXGridTemplate.getWarriorTemplate]npcValue = 0");
    return nullptr;
  }
  const auto tollgate = tables::lookup(&QXTemplateDataManager::tollgateLoader, currentTollgate);
  // Only a tollgate row that exists and has is_show 0 hides the warrior; an unknown tollgate still
  // shows it.
  if (tollgate && tollgate->is_show == 0) return nullptr;
  return tables::lookup(&QXTemplateDataManager::warriorLoader, npcValue);
}

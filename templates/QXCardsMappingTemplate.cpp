/*
 * Picks a card chest row by star and battle kind, scanning in table order.
 */
#include "templates/QXCardsMappingTemplate.h"

#include "templates/QXTemplateDataManager.h"
#include "templates/RegistryLookup.h"

std::shared_ptr<QXCardsMappingTemplate> QXCardsMappingTemplate::getValue(std::int32_t star, bool random) {
  for (const auto& row : tables::allRows(&QXTemplateDataManager::cardsMappingLoader)) {
    if (row->star != star) continue;
    // A battle_type of 2 answers only random true; any other value, such as 0 or 1, answers random
    // false.
    if (row->isRandom() == random || (!random && row->isSingle())) return row;
  }
  return nullptr;
}

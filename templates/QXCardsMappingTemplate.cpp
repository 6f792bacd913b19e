#include "templates/QXCardsMappingTemplate.h"

#include "templates/QXTemplateDataManager.h"
#include "templates/TemplateLookup.h"

std::shared_ptr<QXCardsMappingTemplate> QXCardsMappingTemplate::getValue(std::int32_t star, bool random) {
  QXTemplateDataManager* registry = tables::registry();
  if (!registry || !registry->cardsMappingLoader) return nullptr;
  for (const auto& row : registry->cardsMappingLoader->getValues()) {
    if (row->star != star) continue;
    if (row->isRandom() == random || (!random && row->isSingle())) return row;
  }
  return nullptr;
}

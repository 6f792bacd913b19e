#include "templates/QXPoolVowAwardTemplate.h"

#include "templates/QXItemSundryInfoTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/TemplateLookup.h"

std::shared_ptr<QXItemSundryInfoTemplate> QXPoolVowAwardTemplate::getItemSundry() const {
  QXTemplateDataManager* registry = tables::registry();
  if (!registry || !registry->itemSundryInfoTemplateLoader) return nullptr;
  std::shared_ptr<QXItemSundryInfoTemplate> found;
  for (const auto& row : registry->itemSundryInfoTemplateLoader->getValues()) {
    if (row->id == drop_id) found = row;
  }
  return found;
}

std::int32_t QXPoolVowAwardTemplate::itemQuality() const {
  const auto sundry = getItemSundry();
  return sundry ? sundry->quality : 0;
}

std::int32_t QXPoolVowAwardTemplate::itemSortId() const {
  const auto sundry = getItemSundry();
  return sundry ? sundry->sort_id : 0;
}

/*
 * Finds the sundry item behind a wish pool award and reads its quality and sort key. Nothing is
 * kept, so each call scans the sundry table again.
 */
#include "templates/QXPoolVowAwardTemplate.h"

#include "templates/QXItemSundryInfoTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/RegistryLookup.h"

std::shared_ptr<QXItemSundryInfoTemplate> QXPoolVowAwardTemplate::getItemSundry() const {
  std::shared_ptr<QXItemSundryInfoTemplate> found;
  // There is no early exit, as a later row with the same id must replace an earlier one.
  for (const auto& row : tables::allRows(&QXTemplateDataManager::itemSundryInfoTemplateLoader)) {
    if (row->id == drop_id) found = row;
  }
  return found;
}

std::int32_t QXPoolVowAwardTemplate::itemQuality() const {
  const auto sundry = getItemSundry();
  // This is the item's quality, not the award row's own quality field.
  return sundry ? sundry->quality : 0;
}

std::int32_t QXPoolVowAwardTemplate::itemSortId() const {
  const auto sundry = getItemSundry();
  return sundry ? sundry->sort_id : 0;
}

/*
 * Selects a chapter's tollgates by scanning the whole tollgate table on each call, then narrows
 * that list for the map buttons.
 */
#include "templates/QXChapterTemplate.h"

#include "templates/RegistryLookup.h"

QXChapterTemplate::TollgateList QXChapterTemplate::getTollgates() const {
  TollgateList tollgates;
  for (auto& tollgate : tables::allRows(&QXTemplateDataManager::tollgateLoader)) {
    if (tollgate->chapter_id == chapter_id) tollgates.push_back(std::move(tollgate));
  }
  return tollgates;
}

QXChapterTemplate::TollgateList QXChapterTemplate::getCustomsIdList() const {
  TollgateList tollgates;
  // getTollgates returns a fresh vector, so moving pointers out of it here leaves the table's own
  // rows in place.
  for (auto& tollgate : getTollgates()) {
    if (tollgate->schedule_id == 1) tollgates.push_back(std::move(tollgate));
  }
  return tollgates;
}

/*
 * Filters the activity table on each call, giving an empty list while the registry or its loader
 * is absent.
 */
#include "features/rewards/QXActivityInfoManager.h"

#include "core/QXGlobalFunction.h"
#include "templates/QXActivityInfoTemplate.h"
#include "templates/QXTemplateDataManager.h"

std::vector<std::shared_ptr<QXActivityInfoTemplate>> QXActivityInfoManager::getActiviyList() const {
  std::vector<std::shared_ptr<QXActivityInfoTemplate>> out;
  QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  if (registry == nullptr || !registry->activityInfoLoader) return out;
  for (const auto& row : registry->activityInfoLoader->getValues()) {
    // Both dates are optional and dereferenced on the next line, so a row lacking either must be
    // dropped here.
    if (!row || row->is_show != 1 || !row->start_begin_time || !row->end_time) continue;
    if (QXGlobalFunction::compareDateString(std::nullopt, *row->start_begin_time, *row->end_time)) out.push_back(row);
  }
  return out;
}

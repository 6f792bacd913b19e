#include "features/rewards/QXLineTasksInfo.h"

#include "templates/QXTaskTemplate.h"
#include "templates/QXTemplateDataManager.h"

std::string QXSingleTaskLineInfo::traceTitle() const {
  return taskTemplate && taskTemplate->trace_title ? *taskTemplate->trace_title : std::string();
}

std::shared_ptr<QXSingleTaskLineInfo> QXSingleTaskLineInfo::fromWire(const runtime::amf::Value& line) {
  auto info = std::make_shared<QXSingleTaskLineInfo>();
  info->lineId = line["lineId"].toInt();
  info->taskId = line["taskId"].toInt();
  info->nowStep = line["nowStep"].toInt();
  info->state = line["state"].isNullish() ? std::string() : line["state"].toText();
  const QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  if (registry != nullptr && registry->taskLoader) info->taskTemplate = registry->taskLoader->getValue(info->taskId);
  return info;
}

bool QXLineTasksInfo::hasCompleteTask(std::int32_t lineId, std::int32_t step) const {
  if (taskLines.empty()) return false;
  const QXSingleTaskLineInfo& first = *taskLines.front();
  return first.lineId > lineId || (first.lineId == lineId && first.nowStep + 1 >= step);
}

std::shared_ptr<QXSingleTaskLineInfo> QXLineTasksInfo::line(std::int32_t lineId) const {
  for (const auto& entry : taskLines)
    if (entry->lineId == lineId) return entry;
  return nullptr;
}

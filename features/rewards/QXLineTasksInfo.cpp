/*
 * Holds one task push as a list of line records and compares two such lists. A record is read from
 * the wire with its template looked up at once. A line's identity is its lineId, nowStep and
 * taskId together, and the list differences rest on that.
 */
#include "features/rewards/QXLineTasksInfo.h"

#include <algorithm>

#include "templates/QXTaskLineTemplate.h"
#include "templates/QXTaskTemplate.h"
#include "templates/QXTemplateDataManager.h"

std::string QXSingleTaskLineInfo::traceTitle() const {
  return taskTemplate && taskTemplate->trace_title ? *taskTemplate->trace_title : std::string();
}

std::shared_ptr<QXTaskLineTemplate> QXSingleTaskLineInfo::lineTemplate() const {
  const QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  return registry && registry->taskLineLoader ? registry->taskLineLoader->getValue(lineId) : nullptr;
}

std::shared_ptr<QXSingleTaskLineInfo> QXSingleTaskLineInfo::fromWire(const runtime::amf::Value& line) {
  auto info = std::make_shared<QXSingleTaskLineInfo>();
  info->lineId = line["lineId"].toInt();
  info->nowStep = line["nowStep"].toInt();
  info->taskComplete = line["taskComplete"].toInt();
  info->taskId = line["taskId"].toInt();
  info->value = line["value"].toInt();
  const QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  // Without a registry or task table the template stays null, which traceTitle turns into an empty
  // title.
  if (registry != nullptr && registry->taskLoader) info->taskTemplate = registry->taskLoader->getValue(info->taskId);
  return info;
}

void QXLineTasksInfo::addTaskLine(const Line& line) {
  // Compares pointers, not fields, so two separate records with equal values are both kept.
  if (std::find(taskLines.begin(), taskLines.end(), line) == taskLines.end()) taskLines.push_back(line);
}

void QXLineTasksInfo::removeTaskLine(const Line& line) {
  std::erase(taskLines, line);
}

bool QXLineTasksInfo::compare(const QXSingleTaskLineInfo& line) const {
  return std::any_of(taskLines.begin(), taskLines.end(), [&](const Line& own) {
    // taskComplete and value are left out, so mere progress within a step does not make a line
    // count as new or removed.
    return own->lineId == line.lineId && own->nowStep == line.nowStep && own->taskId == line.taskId;
  });
}

std::vector<QXLineTasksInfo::Line> QXLineTasksInfo::getRemovedTasks(QXLineTasksInfo& older) const {
  // This shrinks the caller's list, so pass a copy if the old one is still needed. A line that
  // moved from step 3 to 4 no longer matches and is returned as removed.
  std::erase_if(older.taskLines, [this](const Line& old) { return compare(*old); });
  return older.taskLines;
}

bool QXLineTasksInfo::hasCompleteTask(std::int32_t lineId, std::int32_t step) const {
  if (taskLines.empty()) return false;
  const QXSingleTaskLineInfo& first = *taskLines.front();
  return first.lineId > lineId || (first.lineId == lineId && first.nowStep + 1 >= step);
}

QXLineTasksInfo::Line QXLineTasksInfo::line(std::int32_t lineId) const {
  for (const auto& entry : taskLines)
    if (entry->lineId == lineId) return entry;
  return nullptr;
}

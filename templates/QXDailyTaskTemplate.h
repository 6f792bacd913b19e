/*
 * Ties a task, through task_id, to its activity value and sort number; plain data with no logic.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

// A row of "daily_task_info.txt", keyed by id.
class QXDailyTaskTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  std::int32_t task_id = 0;
  std::int32_t activity_value = 0;
  std::int32_t sort = 0;
  QX_COLUMNS(QXDailyTaskTemplate, QXBaseTemplate, id, task_id, activity_value, sort)
};

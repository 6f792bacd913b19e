#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/QXBaseTemplate.h"

// A row of "task_line_info.txt", keyed by task_line_id: one task line.
class QXTaskLineTemplate : public QXBaseTemplate {
 public:
  std::int32_t task_line_id = 0;
  std::optional<std::string> name;
  std::optional<std::string> context;
  std::int32_t open_task_id = 0;
  std::int32_t open_task_in_line_id = 0;

  // The line's task ids (a trailing "," gives a last 0).
  std::vector<std::int32_t> contextArray() const;

  QX_COLUMNS(QXTaskLineTemplate, QXBaseTemplate, task_line_id, name, context, open_task_id, open_task_in_line_id)
};

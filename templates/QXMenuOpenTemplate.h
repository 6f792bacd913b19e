/*
 * Holds one menu entry's opening conditions and placing as plain data. Only the name can be none;
 * the numbers start at 0, so 0 also stands for unset.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

// A row of "menu_open_info.txt", keyed by id.
class QXMenuOpenTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  std::optional<std::string> name;
  std::int32_t open_step = 0;
  std::int32_t task_line_id = 0;
  std::int32_t position = 0;
  std::int32_t show_index = 0;
  QX_COLUMNS(QXMenuOpenTemplate, QXBaseTemplate, id, name, open_step, task_line_id, position, show_index)
};

/*
 * Holds one update row as plain data, with its fields listed for QX_COLUMNS in declaration order.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

// A row of "update_info.txt", keyed by id.
class QXUpdateActionTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  std::int32_t type = 0;
  // Starts as empty text, whereas both times start as none.
  std::optional<std::string> name = std::string();
  std::optional<std::string> start_time;
  std::optional<std::string> end_time;
  std::int32_t leave_for = 0;
  QX_COLUMNS(QXUpdateActionTemplate, QXBaseTemplate, id, type, name, start_time, end_time, leave_for)
};

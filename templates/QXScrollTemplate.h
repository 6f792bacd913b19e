/*
 * Holds one scroll row as plain data. The data and condition texts start as none, so test them
 * before use; the numbers start at 0.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

// A row of "scroll.txt", keyed by id.
class QXScrollTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  std::int32_t type = 0;
  std::optional<std::string> data;
  std::int32_t record = 0;
  std::int32_t que = 0;
  std::optional<std::string> condition;
  std::int32_t time = 0;
  QX_COLUMNS(QXScrollTemplate, QXBaseTemplate, id, type, data, record, que, condition, time)
};

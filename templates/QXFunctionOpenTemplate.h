/*
 * Declares a data-only row holding two start and end dates as raw text;
 * QXGlobalFunction::teamIsStart splits them at '-' and compares just the hour, the fourth field,
 * so a null date counts as hour 0.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

// A row of "function_open.txt", keyed by id.
class QXFunctionOpenTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  std::int32_t type = 0;
  std::optional<std::string> name;
  std::optional<std::string> summary;
  std::int32_t open_lvl = 0;
  std::int32_t taskid = 0;
  std::optional<std::string> start_time0;
  std::optional<std::string> end_time0;
  std::optional<std::string> start_time1;
  std::optional<std::string> end_time1;
  QX_COLUMNS(QXFunctionOpenTemplate, QXBaseTemplate, id, type, name, summary, open_lvl, taskid, start_time0, end_time0,
             start_time1, end_time1)
};

#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

// A row of "guide_info.txt", keyed by id.
class QXGuideTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  std::optional<std::string> step_info = std::string();
  QX_COLUMNS(QXGuideTemplate, QXBaseTemplate, id, step_info)
};

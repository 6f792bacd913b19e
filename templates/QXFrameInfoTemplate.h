#pragma once
// The frame count of one pre-drawn animation strip (a strip without a row has 8).
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

class QXFrameInfoTemplate : public QXBaseTemplate {
 public:
  std::optional<std::string> id;
  std::int32_t frame = 0;
  QX_COLUMNS(QXFrameInfoTemplate, QXBaseTemplate, id, frame)
};

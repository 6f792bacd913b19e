#pragma once
// The frame count of one pre-drawn animation strip.
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

class QXFrameInfoTemplate : public QXBaseTemplate {
 public:
  // Frames of a strip that has no row.
  static constexpr std::int32_t DEFAULT_FRAME = 8;

  std::optional<std::string> id;
  std::int32_t frame = 0;
  QX_COLUMNS(QXFrameInfoTemplate, QXBaseTemplate, id, frame)
};

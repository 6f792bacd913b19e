/*
 * Holds one tip's text and category as plain data; the text may be absent.
 */
#pragma once
// One tip of a loading screen.
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

class QXDynamicLoadingTipsTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  std::optional<std::string> content;
  std::int32_t category = 0;
  QX_COLUMNS(QXDynamicLoadingTipsTemplate, QXBaseTemplate, id, content, category)
};

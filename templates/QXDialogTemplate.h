/*
 * Holds one dialog line as plain data; name and context are optional, so a reader must handle
 * their absence.
 */
#pragma once
// One line of a story dialog.
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

class QXDialogTemplate : public QXBaseTemplate {
 public:
  std::int32_t dialog_id = 0;
  std::int32_t assets_id = 0;
  std::optional<std::string> name;
  std::optional<std::string> context;
  std::int32_t position = 0;
  QX_COLUMNS(QXDialogTemplate, QXBaseTemplate, dialog_id, assets_id, name, context, position)
};

/*
 * Declares a data-only row whose seven fields are all named again in QX_COLUMNS; numbers start at
 * 0 and both texts start as nullopt, which differs from an empty string.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

// A row of "first_warrior.txt", keyed by id.
class QXFirstWarriorTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  std::int32_t warrior_id = 0;
  std::optional<std::string> name;
  std::int32_t assets_id = 0;
  std::optional<std::string> description;
  std::int32_t head_assets = 0;
  std::int32_t dialog_assets = 0;
  QX_COLUMNS(QXFirstWarriorTemplate, QXBaseTemplate, id, warrior_id, name, assets_id, description, head_assets,
             dialog_assets)
};

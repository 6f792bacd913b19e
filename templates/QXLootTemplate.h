/*
 * Holds one loot row, whose key field is loot_id and not id as in most sibling tables. It has
 * three separate picture ids, of which the second and third stand apart from the first in the
 * column list.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

// A row of "loot_info.txt", keyed by loot_id.
class QXLootTemplate : public QXBaseTemplate {
 public:
  std::int32_t loot_id = 0;
  std::optional<std::string> name;
  std::optional<std::string> description;
  std::int32_t open_lvl = 0;
  std::int32_t assets_id = 0;
  std::int32_t sell_price = 0;
  std::int32_t type = 0;
  std::int32_t package_id = 0;
  std::int32_t assets_id2 = 0;
  std::int32_t assets_id3 = 0;
  std::int32_t quality = 0;
  std::int32_t max_star = 0;
  QX_COLUMNS(QXLootTemplate, QXBaseTemplate, loot_id, name, description, open_lvl, assets_id, sell_price, type,
             package_id, assets_id2, assets_id3, quality, max_star)
};

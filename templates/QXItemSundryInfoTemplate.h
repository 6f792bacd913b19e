/*
 * Holds one sundry item row; the wish pool awards find it by id and read its quality and sort_id.
 * Texts start as none and numbers as 0, which is also what those awards report when no row
 * matches.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

// A row of "item_sundry_info.txt", keyed by id.
class QXItemSundryInfoTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  std::optional<std::string> name;
  std::optional<std::string> description;
  std::int32_t assets_id = 0;
  std::int32_t type = 0;
  std::int32_t effect_value = 0;
  std::int32_t buy_price = 0;
  std::int32_t sell_price = 0;
  std::int32_t quality = 0;
  std::int32_t sort_id = 0;
  QX_COLUMNS(QXItemSundryInfoTemplate, QXBaseTemplate, id, name, description, assets_id, type, effect_value, buy_price,
             sell_price, quality, sort_id)
};

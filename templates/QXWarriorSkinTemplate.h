/*
 * Holds one warrior skin as plain columns. StaticDataIndexes finds the rows by warrior_id with
 * type_size, and by warrior_id alone.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

// A row of "warrior_skin_info.txt", keyed by id.
class QXWarriorSkinTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  std::int32_t assets_id = 0;
  std::int32_t statue_id = 0;
  std::int32_t big_picture_id = 0;
  std::int32_t skin_icon_id = 0;
  std::int32_t need_item_id = 0;
  std::int32_t need_item_count = 0;
  std::int32_t need_gold = 0;
  std::int32_t type_size = 0;
  // Need not be unique: several skins of one warrior share it, and only a repeated (warrior_id,
  // type_size) pair hides the later row in bySkin.
  std::int32_t warrior_id = 0;
  QX_COLUMNS(QXWarriorSkinTemplate, QXBaseTemplate, id, assets_id, statue_id, big_picture_id, skin_icon_id,
             need_item_id, need_item_count, need_gold, type_size, warrior_id)
};

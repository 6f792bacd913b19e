#pragma once
// The picture a player drags out of an altar slot: 48 x 48 of 0xFFF000 at
// half opacity with the loot's icon, taking no pointer input; it carries the
// loot and the slot it came from.
#include <cstdint>
#include <memory>

#include "features/items/QXLootInfo.h"
#include "runtime/display/Group.h"

class DragItem : public runtime::display::Group {
 public:
  static constexpr double SIZE = 48;
  static constexpr double HALF = SIZE / 2;

  DragItem(const QXLootInfo& loot, std::int32_t slot);
  static std::shared_ptr<DragItem> create(const QXLootInfo& loot, std::int32_t slot);

  QXLootInfo data;
  std::int32_t pos = -1;
};

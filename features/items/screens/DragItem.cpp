/*
 * Builds the square that stands for a loot while it is dragged, drawing its background first and
 * then laying a named icon holder over it.
 */
#include "features/items/screens/DragItem.h"

#include "features/items/screens/EnhanceSkin.h"

DragItem::DragItem(const QXLootInfo& loot, std::int32_t slot) : data(loot), pos(slot) {
  graphics().beginFill(0xFFF000, 0.5);
  graphics().drawRect(0, 0, SIZE, SIZE);
  graphics().endFill();
  setMouseEnabled(false);
  setMouseChildren(false);
}

std::shared_ptr<DragItem> DragItem::create(const QXLootInfo& loot, std::int32_t slot) {
  auto item = std::make_shared<DragItem>(loot, slot);
  auto icon = std::make_shared<runtime::display::Group>();
  icon->setName("mc_loader");
  // The holder's footprint is the picture's box: the whole square.
  icon->graphics().beginFill(0x000000, 0);
  icon->graphics().drawRect(0, 0, SIZE, SIZE);
  icon->graphics().endFill();
  item->addChild(icon);
  // The picture is looked up by name among the item's children, so the holder must be named and
  // added before this.
  EnhanceSkin::lootPicture(*item, "mc_loader", &item->data);
  return item;
}

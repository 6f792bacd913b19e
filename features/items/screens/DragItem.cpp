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
  // An empty holder centres its picture on its own origin: put that in the middle.
  icon->setPosition(HALF, HALF);
  item->addChild(icon);
  EnhanceSkin::lootPicture(*item, "mc_loader", &item->data);
  return item;
}

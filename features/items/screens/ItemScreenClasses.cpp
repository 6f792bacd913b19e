/*
 * Installs the stores the item screens read, then enters nine screen types in the shared class
 * registry. The stores go in first, so a screen made by name right after this call already finds
 * them. Each name is spelled exactly like its type and is the key by which the screen is later
 * asked for.
 */
#include "features/items/screens/ItemScreenClasses.h"

#include "features/items/screens/GiftCardMergeComponent.h"
#include "features/items/screens/ItemScreenServices.h"
#include "features/items/screens/LootDecorateComponent.h"
#include "features/items/screens/QXLootCleanupComponent.h"
#include "features/items/screens/QXLootTabPanel.h"
#include "features/items/screens/QXMagicFactoryTabPanel.h"
#include "features/items/screens/QXResolveWarriorCardComponent.h"
#include "features/items/screens/QXSellItemComponent.h"
#include "features/items/screens/QXUseItemComponent.h"
#include "features/items/screens/QXWarehouseTabPanel.h"
#include "ui/QXComponentClasses.h"

void ItemScreenClasses::registerAll(const ItemScreenServices& services) {
  // Copies four store pointers, not the stores: their owner must keep them alive for as long as
  // the screens use them.
  ItemScreenServices::current() = services;
  QXComponentClasses& classes = QXComponentClasses::instance();
  classes.registerClass<QXWarehouseTabPanel>("QXWarehouseTabPanel");
  classes.registerClass<QXMagicFactoryTabPanel>("QXMagicFactoryTabPanel");
  classes.registerClass<QXLootTabPanel>("QXLootTabPanel");
  classes.registerClass<QXLootCleanupComponent>("QXLootCleanupComponent");
  classes.registerClass<LootDecorateComponent>("LootDecorateComponent");
  classes.registerClass<QXUseItemComponent>("QXUseItemComponent");
  classes.registerClass<QXSellItemComponent>("QXSellItemComponent");
  classes.registerClass<GiftCardMergeComponent>("GiftCardMergeComponent");
  classes.registerClass<QXResolveWarriorCardComponent>("QXResolveWarriorCardComponent");
}

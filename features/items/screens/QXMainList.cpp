/*
 * Draws each row by resolving its entry to a loot through the stores, passing a null loot to the
 * picture when the entry resolves to none.
 */
#include "features/items/screens/QXMainList.h"

#include "features/items/screens/EnhanceSkin.h"
#include "features/items/screens/WarehouseEntries.h"

// The stores are kept by reference, so they must outlive the list.
QXMainList::QXMainList(std::shared_ptr<runtime::display::Group> listClip, const ItemScreenServices& stores,
                       ClickFn clickCallBack, PageFn pageCallBack)
    : QXTileList(std::move(listClip), std::move(clickCallBack), std::move(pageCallBack)), stores_(stores) {}

void QXMainList::createItemContent(const runtime::amf::Value& entry, runtime::display::Clip& item) {
  item.setProperty("enabled", true);
  item.gotoAndStop(std::string_view("frame_up"));
  const auto loot = WarehouseEntries::lootOf(entry, stores_);
  EnhanceSkin::lootPicture(item, "loader_asset", loot ? &*loot : nullptr);
}

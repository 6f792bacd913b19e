/*
 * Shows the player's loots as rows of a tile list and reports the chosen one to the page that owns
 * it. onPage builds the list, loads it with entries made from the loot store and sets which fields
 * the rows show. An entry serves as a key: when a row is drawn, createItemContent looks the loot
 * up in the store again, so redraw shows its present values.
 */
#include "features/items/screens/QXLootDataList.h"

#include <string>

#include "features/items/QXLootInfoManager.h"
#include "features/items/screens/EnhanceSkin.h"
#include "features/items/screens/ItemScreenServices.h"
#include "features/items/screens/WarehouseEntries.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;


QXLootDataList::QXLootDataList(std::shared_ptr<Group> listClip, const ItemScreenServices& stores, ClickFn clickCallBack,
                               PageFn pageCallBack)
    : QXTileList(std::move(listClip), std::move(clickCallBack), std::move(pageCallBack)), stores_(stores) {}

std::unique_ptr<QXLootDataList> QXLootDataList::onPage(const Group& page, const ItemScreenServices& stores, int state,
                                                      ClickFn choose) {
  Group* listClip = SkinParts::group(page, "mc_loot_list");
  if (listClip == nullptr) return nullptr;
  // The page callback needs the list it is given to.
  auto self = std::make_shared<QXLootDataList*>(nullptr);
  // The list shares ownership of its clip through shared_from_this. The page callback holds a
  // shared cell rather than the list itself, because the list does not exist yet while its
  // callbacks are being made.
  auto list = std::make_unique<QXLootDataList>(std::static_pointer_cast<Group>(listClip->shared_from_this()), stores, choose,
                                               [self, choose] {
                                                 const Value first = (*self)->getItemData(0);
                                                 // A page without a first entry highlights nothing
                                                 // and leaves the caller's choice as it was.
                                                 if (first.isNullish()) return;
                                                 (*self)->downItem(first);
                                                 choose(first);
                                               });
  *self = list.get();
  // Data is loaded after the cell has been given the list's address, so a page callback from here
  // on finds a valid pointer.
  list->setData(ownLoots(stores));
  list->setListState(state);
  return list;
}

// Searches the whole data and not just the page shown; the caller must check for null, as redraw
// does.
Value QXLootDataList::entryOf(std::int32_t lootId) const {
  if (data())
    for (const Value& entry : *data())
      if (entry["lootId"].toInt() == lootId) return entry;
  return Value::null();
}

void QXLootDataList::redraw(std::int32_t lootId) {
  const Value held = entryOf(lootId);
  if (!held.isNullish()) updateItem(held);
}

// Makes new entries on each call. After setData, an entry kept from earlier is no longer the
// list's own and has to be found again with entryOf. Without a loot store the result is an empty
// list, not null.
std::shared_ptr<QXTileList::Entries> QXLootDataList::ownLoots(const ItemScreenServices& stores) {
  auto entries = std::make_shared<Entries>();
  if (stores.loots)
    for (const QXLootInfo& loot : stores.loots->userLoots()) entries->push_back(WarehouseEntries::lootEntry(loot));
  return entries;
}

// Changes the row clips and not the entries, so one call covers whatever entries the rows later
// hold. STATE_UPGRADE shows the level alone; another state shows the stars and the spare count
// instead.
void QXLootDataList::setListState(int state) {
  const auto& clip = listClip();
  Group* rows = clip ? SkinParts::group(*clip, "mc_list") : nullptr;
  if (rows == nullptr) return;
  const bool upgrade = state == STATE_UPGRADE;
  for (std::size_t i = 0; i < rows->numChildren(); ++i) {
    auto* row = dynamic_cast<Group*>(rows->childAt(i));
    if (row == nullptr) continue;
    EnhanceSkin::show(*row, "txt_lvlField", upgrade);
    EnhanceSkin::show(*row, "txt_starField", !upgrade);
    EnhanceSkin::show(*row, "txt_leftField", !upgrade);
    EnhanceSkin::show(*row, "mc_star", !upgrade);
  }
}

void QXLootDataList::createItemContent(const Value& entry, Clip& item) {
  const auto loot = WarehouseEntries::lootOf(entry, stores_);
  // A loot that cannot be resolved leaves the row's fields untouched.
  if (!loot) return;
  EnhanceSkin::text(item, "txt_starField", std::to_string(loot->star));
  EnhanceSkin::text(item, "txt_lvlField", "+" + std::to_string(loot->lvl));
  EnhanceSkin::text(item, "txt_leftField", "×" + std::to_string(loot->countToMerge));
  // A pos of -1 means the loot is not enshrined, so any other value shows the watermark.
  EnhanceSkin::show(item, "mc_watermark", loot->pos != -1);
  EnhanceSkin::lootPicture(item, "loader_asset", &*loot);
}

#include "features/items/screens/QXLootDataList.h"

#include <string>

#include "features/items/QXLootInfoManager.h"
#include "features/items/screens/EnhanceSkin.h"
#include "features/items/screens/ItemScreenServices.h"
#include "features/items/screens/WarehouseEntries.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;


QXLootDataList::QXLootDataList(std::shared_ptr<Group> listClip, const ItemScreenServices& stores, ClickFn clickCallBack,
                               PageFn pageCallBack)
    : QXTileList(std::move(listClip), std::move(clickCallBack), std::move(pageCallBack)), stores_(stores) {}

std::shared_ptr<QXTileList::Entries> QXLootDataList::ownLoots(const ItemScreenServices& stores) {
  auto entries = std::make_shared<Entries>();
  if (stores.loots)
    for (const QXLootInfo& loot : stores.loots->userLoots()) entries->push_back(WarehouseEntries::lootEntry(loot));
  return entries;
}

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
  if (!loot) return;
  EnhanceSkin::text(item, "txt_starField", std::to_string(loot->star));
  EnhanceSkin::text(item, "txt_lvlField", "+" + std::to_string(loot->lvl));
  EnhanceSkin::text(item, "txt_leftField", "×" + std::to_string(loot->countToMerge));
  EnhanceSkin::show(item, "mc_watermark", loot->pos != -1);
  EnhanceSkin::lootPicture(item, "loader_asset", &*loot);
}

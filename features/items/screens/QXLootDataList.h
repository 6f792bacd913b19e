#pragma once
// The loot rows of the upgrade and refine pages (a QXTileList of loot
// entries, WarehouseEntries::lootEntry): stars, "+" and level, "×" and the
// spare count, the picture, and the altar watermark of an enshrined loot,
// read from the loot store when drawn. The state picks the fields a row shows
// and holds for the row clips across pages and redraws.
#include <memory>

#include "ui/QXTileList.h"

struct ItemScreenServices;

class QXLootDataList : public QXTileList {
 public:
  static constexpr int STATE_UPGRADE = 1;
  static constexpr int STATE_MERGE = 2;

  QXLootDataList(std::shared_ptr<runtime::display::Group> listClip, const ItemScreenServices& stores,
                 ClickFn clickCallBack = {}, PageFn pageCallBack = {});

  void setListState(int state = STATE_UPGRADE);
  // The list of a page over its skin's mc_loot_list in STATE, holding the
  // own loots: a row's click hands its entry to CHOOSE; after a page change
  // the new page's first row is highlighted and handed to CHOOSE. Null
  // without the list clip.
  static std::unique_ptr<QXLootDataList> onPage(const runtime::display::Group& page, const ItemScreenServices& stores,
                                                int state, ClickFn choose);
  // The list's own entry of that loot (the tile list knows entries by
  // identity), null when it holds none.
  runtime::amf::Value entryOf(std::int32_t lootId) const;
  // The loot's row drawn again from the store.
  void redraw(std::int32_t lootId);
  // The entries of the loot store's own loots, in its order.
  static std::shared_ptr<Entries> ownLoots(const ItemScreenServices& stores);

 protected:
  void createItemContent(const runtime::amf::Value& entry, runtime::display::Clip& item) override;

 private:
  const ItemScreenServices& stores_;
};

#pragma once
// The goods tiles of the shop page: a paged list over "mc_shop"; each entry
// is {"id": goods id}, drawn from its shop_info row and the player's
// purchase state at the moment it is drawn.
#include "ui/QXTileList.h"

class QXOlympicShopInfoTemplate;

class ShopItemList : public QXTileList {
 public:
  using QXTileList::QXTileList;

  // The limit text of a tile: pieces, unlimited, sold out or the day's limit.
  static std::string limitText(const QXOlympicShopInfoTemplate& goods, bool buyable);
  // The shown tile of the goods turns sold out: its buy clip at
  // "frame_disable", its limit text "noBuy". False when none shows it.
  bool markSoldOut(std::int32_t goodsId);

 protected:
  void createItemContent(const runtime::amf::Value& entry, runtime::display::Clip& tile) override;
};

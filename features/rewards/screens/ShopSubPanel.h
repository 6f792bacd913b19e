#pragma once
// The event shop's page, one for all tabs: the tab's goods on sale as tiles.
// A tile's buy or change button buys (type 4 at once, others through the
// count popup), its picture opens the package view. Once a purchase leaves
// its goods unbuyable ("updateBuyBtnStatus") the tile of that goods turns
// sold out, found by the goods bought rather than the last tile touched.
#include <memory>

#include "core/QXFunctionScope.h"
#include "ui/QXSubPanel.h"

class ShopItemList;

class ShopSubPanel : public QXSubPanel {
 public:
  static constexpr std::string_view SKIN = "ShopSubPanel";
  static constexpr std::int32_t ACTIVITY_TYPE = 1;
  static constexpr std::int32_t ITEM_TYPE = 2;
  static constexpr std::int32_t SOUT_TYPE = 3;
  static constexpr std::int32_t ZERO_GOLD_SHOP = 4;
  static constexpr std::int32_t WARRIOR_CARD = 5;

  ShopSubPanel();
  ~ShopSubPanel() override;

  void update(int index = 0) override;
  void closeComponent() override;

 protected:
  void registerCallBacks() override;
  void removeCallBacks() override;
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  void markBought();

  std::unique_ptr<ShopItemList> list_;
  QXFunctionScope bus_;
};

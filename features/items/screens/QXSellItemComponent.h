#pragma once
// The sell popup ("componentSellItem", skin "SellItemPanel" of
// "WarehousePanel", data [stack or equipment piece entry]): the name, the
// count and the silver it brings. A stack is always sold whole (its count
// times the row's sell_price); a piece sells as one for its totalCost, sent
// with its userEquipmentId and type 105. One SELL_ITEMS per opening unless
// refused; btn_close and btn_cancelSell close it.
#include <cstdint>
#include <optional>
#include <string_view>

#include "features/items/screens/ItemSendOncePopup.h"

class QXSellItemComponent : public ItemSendOncePopup {
 public:
  static constexpr std::string_view SKIN_FILE = "WarehousePanel";
  static constexpr std::string_view SKIN = "SellItemPanel";

  QXSellItemComponent();
  static void close();

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  std::optional<runtime::amf::Value> request_;
};

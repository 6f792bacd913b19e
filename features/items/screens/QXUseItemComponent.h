#pragma once
// The use popup ("componentUseItem", skin "UseItemPanel" of "WarehousePanel",
// data [card stack entry]): the card's name, a count field (1, all selected;
// above the stack's count it falls back to that count; btn_maxNum fills it)
// and the stack's count. btn_useItem refuses an empty count or 0 ("useCount");
// an experience card refuses at the crystal experience's ceiling
// ("notCanUseExpCard") and asks first ("enoughExp") when the cards would pass
// it; any other card is used at once. One USE_ITEMS per opening unless refused.
#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/Subscription.h"
#include "features/items/screens/ItemSendOncePopup.h"

class QXItemInfo;

class QXUseItemComponent : public ItemSendOncePopup {
 public:
  static constexpr std::string_view SKIN_FILE = "WarehousePanel";
  static constexpr std::string_view SKIN = "UseItemPanel";

  QXUseItemComponent();
  static void close();

  // What the crystal experience decides for an experience card adding ADDED.
  enum class ExpCheck { Send, Refuse, Ask };
  static ExpCheck checkExp(std::int32_t crystalExp, std::int32_t expLimit, std::int64_t added);
  // The experience one card of EFFECT_VALUE adds at MANOR_LV ("magic_card_exp").
  static std::int32_t cardExp(std::int32_t manorLv, std::int32_t effectValue);

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  void use();
  void send(std::int32_t count);

  std::shared_ptr<QXItemInfo> stack_;
  runtime::Subscription typed_;
};

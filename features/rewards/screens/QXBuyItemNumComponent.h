#pragma once
// The buy-count popup of the event shop ("componentBuyItemNum", skin
// "BuyItemNum"), data [goods id]: the count starts at 1; each step button
// moves it, never below 1 and, unless the goods is unlimited, never above
// the purchases left (with "surplusBuyTimes" when cut). With nothing left
// the count shows 0 and the buy button is disabled. "btn_buy" buys the
// count through the shop manager and closes the popup.
#include <cstdint>
#include <memory>

#include "ui/QXBaseComponent.h"

class QXOlympicShopInfoTemplate;

class QXBuyItemNumComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "BuyItemNum";

  QXBuyItemNumComponent();
  std::int32_t count() const { return count_; }
  // The count after a step from COUNT with LEFT purchases left (-1: no
  // limit); `cut` tells whether the limit cut it.
  struct Step {
    std::int32_t count;
    bool cut;
  };
  static Step step(std::int32_t count, std::int32_t by, std::int32_t left);

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  void draw();

  std::shared_ptr<QXOlympicShopInfoTemplate> goods_;
  std::int32_t count_ = 1;
};

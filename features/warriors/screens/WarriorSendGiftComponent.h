#pragma once
// The send-gift popup ("compnentSendGift", skin file "WarriorSubPanel", class
// "SendWarriorGiftPanel"): the warrior's gift card and the number held, and a
// digits-only count from 1 (0 without cards) up to the cards held and what is
// left to the impression threshold. Data: [user warrior id, false]. A count
// out of range warns and stays open; otherwise the silver gift goes out and
// the popup closes.
#include <cstdint>
#include <memory>
#include <string_view>

#include "ui/QXBaseComponent.h"

class QXWarriorInfo;

class WarriorSendGiftComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view ID = "compnentSendGift";
  static constexpr std::string_view SKIN_FILE = "WarriorSubPanel";
  static constexpr std::string_view SKIN = "SendWarriorGiftPanel";

  WarriorSendGiftComponent();

  std::int32_t maximum() const { return maximum_; }
  // btn_send: false (warned, nothing sent) for a count out of range.
  bool send();

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  std::shared_ptr<QXWarriorInfo> warrior_;
  std::int32_t maximum_ = 0;
};

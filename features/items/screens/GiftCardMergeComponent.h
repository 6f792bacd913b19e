#pragma once
// The gift-card merge popup ("compnentMergeGiftCard", skin
// "MergeGiftCardPanel" of "WarehouseSubPanel", data [gift card stack
// entry]): four cards of a kind make one of the next kind (the sundry row of
// id + 1). The count field (digits only, 1 at first) shows its silver cost
// ("present_compost_silver"); btn_max fills in the most merges (count / 4).
// btn_merge refuses a count of 0 or above the most ("数量不足或超过最大值!"),
// otherwise sends WARRIOR_GIFT_CARD_INTEGRATION and closes at once. A card
// without a next row shows no target and cannot merge.
#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/Subscription.h"
#include "ui/QXBaseComponent.h"

class QXItemInfo;

class GiftCardMergeComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN_FILE = "WarehouseSubPanel";
  static constexpr std::string_view SKIN = "MergeGiftCardPanel";
  static constexpr std::int32_t CARDS_PER_MERGE = 4;
  static constexpr std::string_view OUT_OF_RANGE = "数量不足或超过最大值!";

  GiftCardMergeComponent();

  // The silver COUNT merges of cards of QUALITY cost.
  static std::int32_t cost(std::int32_t quality, std::int32_t count);

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  void showCost();
  void merge();

  std::shared_ptr<QXItemInfo> stack_;
  std::int32_t quality_ = 0;
  std::int32_t most_ = 0;
  bool hasTarget_ = false;
  runtime::Subscription typed_;
};

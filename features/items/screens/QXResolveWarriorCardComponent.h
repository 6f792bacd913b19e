#pragma once
// The resolve popup ("componentResolveWarriorCard", skin "resolvePanel" of
// "WarehousePanel", data [warrior card stack entry]): warrior cards turn into
// warrior pieces, "warrior_split" of the card's quality each. The count
// field (1, all selected; above the stack's count it falls back to that
// count; btn_maxNum fills it) drives the pieces shown. btn_resolve hands the
// count (an empty field 0) to the store's sendResolveItemInfo and closes.
#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/Subscription.h"
#include "ui/QXBaseComponent.h"

class QXItemInfo;

class QXResolveWarriorCardComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN_FILE = "WarehousePanel";
  static constexpr std::string_view SKIN = "resolvePanel";

  QXResolveWarriorCardComponent();

  // The pieces one card of QUALITY gives.
  static std::int32_t piecesPerCard(std::int32_t quality);

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  void showPieces();

  std::shared_ptr<QXItemInfo> stack_;
  std::int32_t perCard_ = 0;
  runtime::Subscription typed_;
};

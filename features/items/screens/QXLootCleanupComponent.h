#pragma once
// The level clean-up popup ("componentLootCleanup", skin
// "LootCleanupConfirmPanel", data [loot entry]): the loot goes back to level
// 1 and refunds 60 % of the silver its upgrades cost (btn_cleanup), or all of
// it for the gold price "loot_level_clean_cost" (btn_ad_cleanup, after the
// gold confirmation). The popup closes once it has sent; the upgrade page
// learns the outcome from the proxy's key.
#include <optional>
#include <string_view>

#include "features/items/QXLootInfo.h"
#include "ui/QXBaseComponent.h"

class QXLootCleanupComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "LootCleanupConfirmPanel";

  QXLootCleanupComponent();

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  void send(bool isGold);
  std::optional<QXLootInfo> loot_;
};

#pragma once
// Tab 1 of the enhancement screen (skin "LootUpgradeSubPanel"): the player's
// loots in a list, the chosen loot's level step and strength lines one level
// higher, the silver cost, and the upgrade (20022) and clean-up controls. A
// level at "max_loot_lv" or not below the manor level disables the upgrade
// with its tip; short silver shows the cost in red and leaves the button on,
// whose click then calls for the silver levy instead of sending. The page
// redraws on the proxy's upgrade and clean-up keys; a refused request leaves
// it as it was.
#include <memory>
#include <optional>
#include <string_view>

#include "battle/module/ClipLastFrameAction.h"
#include "core/QXFunctionScope.h"
#include "features/items/QXLootInfo.h"
#include "ui/QXSubPanel.h"

class QXLootDataList;

class QXLootUpgradeSubPanel : public QXSubPanel {
 public:
  static constexpr std::string_view SKIN = "LootUpgradeSubPanel";

  QXLootUpgradeSubPanel();
  ~QXLootUpgradeSubPanel() override;
  void closeComponent() override;

  const std::optional<QXLootInfo>& currentLoot() const { return currentLoot_; }

 protected:
  void initializeView() override;
  void registerCallBacks() override;
  void removeCallBacks() override;
  void onMouseClick(Event& event) override;
  void onMouseOver(Event& event) override;
  void onMouseOut(Event& event) override;

 private:
  void showLoot(const QXLootInfo& loot);
  void clearView();
  void chooseEntry(const runtime::amf::Value& entry);
  void onUpgraded(const QXLootInfo& loot, const std::string& levelText, const std::string& change);
  void onDegraded(const QXLootInfo& loot);

  std::unique_ptr<QXLootDataList> list_;
  std::optional<QXLootInfo> currentLoot_;
  ClipLastFrameAction upgradeAnim_;
  QXFunctionScope bus_;
};

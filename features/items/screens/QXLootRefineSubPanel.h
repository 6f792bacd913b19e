#pragma once
// Tab 2 of the enhancement screen (skin "LootRefineSubPanel"): the chosen
// loot's stars on a bar of five places (those it can reach marked), the
// strengths one star higher, its spare copies, the success rate of
// "merge_loot_success_rate" and the gold price of "merge_loot_gold". The
// normal refine sends 20026 at once, the advanced one after the gold
// confirmation of the price cut to an integer (the price shown is that
// integer, the one charged); without a spare copy both warn and send nothing.
// Opened with [2, loot entry] it starts on that loot. The proxy's key
// redraws after a refine that succeeded or failed alike.
#include <memory>
#include <optional>
#include <string_view>

#include "core/QXFunctionScope.h"
#include "features/items/QXLootInfo.h"
#include "ui/QXSubPanel.h"

class QXLootDataList;

class QXLootRefineSubPanel : public QXSubPanel {
 public:
  static constexpr std::string_view SKIN = "LootRefineSubPanel";
  static constexpr std::int32_t MAX_STAR = 5;
  static constexpr std::string_view NO_SPARE = "精炼所需的神器数量不足！";

  QXLootRefineSubPanel();
  ~QXLootRefineSubPanel() override;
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
  void onMerged(const QXLootInfo& loot);
  void refine(bool isGold);

  std::unique_ptr<QXLootDataList> list_;
  std::optional<QXLootInfo> currentLoot_;
  QXFunctionScope bus_;
};

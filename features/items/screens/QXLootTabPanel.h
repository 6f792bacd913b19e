#pragma once
// The enhancement screen ("componentLoot", skin "LootTabPanel"), data [tab
// shown first, page data]: equipment strengthening, loot upgrade, loot
// refine (the one page that reads the page data, a loot to start on) and soul
// merge. After the first tab is shown, each tab whose type-4 opening row (by
// ascending id) names a task above the main task is hidden: a caller that
// names a locked tab still sees its page, but cannot come back to it.
#include <cstdint>
#include <string_view>
#include <vector>

#include "ui/QXTabPanel.h"

class QXLootTabPanel : public QXTabPanel {
 public:
  static constexpr std::string_view SKIN = "LootTabPanel";
  static constexpr int TAB_COUNT = 4;
  static constexpr std::int32_t OPEN_ROW_TYPE = 4;

  QXLootTabPanel();

  // For each tab (0 to 3): open when its row's taskid is not above the main task's id.
  static std::vector<bool> openTabs(const std::vector<std::int32_t>& rowTaskIds, std::int32_t mainTaskId);

 protected:
  void initializeView() override;
};

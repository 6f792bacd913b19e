#pragma once
// The warrior screen ("componentWarrior", skin "WarriorTabPanel"): a tab
// panel whose data array [tab] names the page shown first, and whose tabs
// hide when the player's main task has not opened their page yet: the k-th
// function_open row of type 3 (ascending id) gates tab k, hidden while its
// taskid is above the main task id (taskid 0 never hides). The rule runs
// once, when the panel opens. btn_handbook opens the handbooks.
#include <cstdint>
#include <vector>

#include "ui/QXTabPanel.h"

class QXFunctionOpenTemplate;

class QXWarriorTabPanel : public QXTabPanel {
 public:
  static constexpr int MENU_ITEM_COUNT = 7;
  static constexpr std::int32_t TAB_FUNCTION_TYPE = 3;
  static constexpr std::string_view SKIN = "WarriorTabPanel";

  QXWarriorTabPanel();

  // Which of the seven tabs the task rule leaves visible for the rows (in
  // any order) and the main task id.
  static std::vector<bool> tabsOpenByTask(const std::vector<std::shared_ptr<QXFunctionOpenTemplate>>& rows,
                                          std::int32_t mainTaskId);

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;
};

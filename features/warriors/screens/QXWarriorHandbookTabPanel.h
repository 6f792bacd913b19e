#pragma once
// The handbooks ("componentWarriorHandbook", skin "WarriorHandbookTabPanel"),
// opened by btn_handbook of the warrior screen with data [tab]: tab 0 the
// warrior sets, tab 1 the monsters. Each page's btn_close closes the screen.
#include <string_view>

#include "ui/QXTabPanel.h"

class QXWarriorHandbookTabPanel : public QXTabPanel {
 public:
  static constexpr std::string_view SKIN = "WarriorHandbookTabPanel";
  static constexpr int TAB_COUNT = 2;

  QXWarriorHandbookTabPanel();

 protected:
  void initializeView() override;
};

#pragma once
// The talent list popup ("componentTalentList", skin "TalentSkillListPanel"),
// opened from the talent page with [user warrior id]: the 24 cells
// "mc_item_0".."mc_item_23" take the talent index rows in table order, each
// with its icon, and mark ("mc_tip") the talents that suit the warrior's
// profession. Hovering a cell shows the talent's name and description;
// btn_close closes. Cells beyond the table's rows stay empty, and rows beyond
// 24 are not shown.
#include <string_view>

#include "ui/QXBaseComponent.h"

class QXTalentSkillListComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "TalentSkillListPanel";
  static constexpr int CELL_COUNT = 24;

  QXTalentSkillListComponent();

 protected:
  void initializeView() override;
  void onMouseOver(Event& event) override;
  void onMouseOut(Event& event) override;
};

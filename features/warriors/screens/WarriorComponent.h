#pragma once
// The meeting screen ("componentWarriorNew", skin "WarriorPanel"): three tabs
// of warriors by quality over one page (WarriorSubPanel). Data, when given:
// [first tab, warrior id to show]. The gold and red tab is offered only once
// such a warrior has been met.
#include <string_view>

#include "ui/QXTabPanel.h"

class WarriorComponent : public QXTabPanel {
 public:
  static constexpr std::string_view ID = "componentWarriorNew";
  static constexpr std::string_view SKIN = "WarriorPanel";

  WarriorComponent();

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;
};

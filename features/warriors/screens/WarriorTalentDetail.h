#pragma once
// The talent detail popup ("talentDetail", skin "WarriorTalentDetail"),
// opened from a rack of the talent page with [talent id]: the talent's name
// and description as the table's HTML; btn_close closes.
#include <string_view>

#include "ui/QXBaseComponent.h"

class WarriorTalentDetail : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "WarriorTalentDetail";

  WarriorTalentDetail();

 protected:
  void initializeView() override;
};

#pragma once
// The wait popup of team battles ("componentWaitBattleOver", no data, not
// modal, top pop-up layer): covers the time between the local player's win
// in a team battle and the server's treasure information. The treasure logic
// opens and closes it; any click on it closes it, and a later close of the
// same id by the treasure logic then does nothing.
#include <string_view>

#include "ui/QXBaseComponent.h"

class QXWaitBattleOverComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "WaitBattleOverPanel";

  QXWaitBattleOverComponent();

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;
};

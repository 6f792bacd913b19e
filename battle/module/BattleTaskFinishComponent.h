#pragma once
// The task-finished popup ("battleTaskFinish") over the reward screen of a
// tollgate marked for it. Skin: class "BattleFinishTaskPanel" of the reward
// screen's skin file. "btn_close" closes the popup only (the reward screen
// stays, its route spent); "btn_goto" closes both and switches to the main
// module.
#include "ui/QXBaseComponent.h"

class BattleTaskFinishComponent : public QXBaseComponent {
 public:
  static constexpr const char* COMPONENT_ID = "battleTaskFinish";

  BattleTaskFinishComponent();

 protected:
  // Centred once its skin gives it a size (it opens before the skin arrives).
  void initializeView() override;
  void onMouseClick(Event& event) override;
};

#pragma once
// The trials result popup ("componentTrialResult", skin
// "DevildomFightResultPanel", class "DevildomResultPanel"), data [{batch,
// addSilver, preScore, score, addHonours}]: the wave reached, the silver and
// honour won and the score before and after. Both its buttons close it and
// return to the main scene.
#include "ui/QXBaseComponent.h"

class QXDevildomFightResultComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "DevildomFightResultPanel";
  static constexpr std::string_view SKIN_CLASS = "DevildomResultPanel";

  QXDevildomFightResultComponent();

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;
};

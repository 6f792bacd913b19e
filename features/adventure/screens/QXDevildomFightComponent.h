#pragma once
// The endless-trials screen ("componentTrialClass", skin
// "DevildomFightPanel"): runs left or, for a VIP player with purchases left,
// the next purchase's price; the best wave, the score and the next start
// wave; the wave wheel of ten labels from the start wave with a mark on
// every ten-wave gift not yet collected; the gift button while a gift can be
// received (else the start control). Start applies the manager's start rule
// and closes the screen. Redraws its gift button on UPDATE_TRIALS_GIFT_BTN.
#include <memory>

#include "core/QXFunctionScope.h"
#include "ui/QXBaseComponent.h"

class QXTrialClassInfoManager;

class QXDevildomFightComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "DevildomFightPanel";
  static constexpr int WHEEL_LABELS = 10;
  static constexpr std::string_view TIP_LINES = "tipLines";

  QXDevildomFightComponent();

 protected:
  void registerCallBacks() override;
  void removeCallBacks() override;
  void initializeView() override;
  void onMouseClick(Event& event) override;
  void onMouseOver(Event& event) override;
  void onMouseOut(Event& event) override;

 private:
  void showRuns();
  void fillWheel(runtime::display::Group& wheel);
  void updateGiftButton();

  QXTrialClassInfoManager* trials_;
  // The last gift mark shown, kept shown only while a gift can be received.
  runtime::display::Node* lastMark_ = nullptr;
  QXFunctionScope bus_;
};

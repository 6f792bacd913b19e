#pragma once
// The manor level-up popup ("componentUpgrade", skin "upgrade"): plays the
// skin's first child once from frame 1 and, at its last frame, executes
// "AnimalPlayFinish". The main scene hears that key first (its islands of
// the new level play their opening); the popup then executes the upgrade
// hints' keys and closes itself. It has no controls.
#include <string_view>

#include "battle/module/ClipLastFrameAction.h"
#include "core/QXFunctionScope.h"
#include "ui/QXBaseComponent.h"

class QXUpgradeComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "upgrade";
  static constexpr std::string_view ANIMAL_PLAY_FINISH = "AnimalPlayFinish";

  QXUpgradeComponent();

 protected:
  void initializeView() override;
  void removeCallBacks() override;

 private:
  void onPlayFinish();

  QXFunctionScope bus_;
  ClipLastFrameAction end_;
};

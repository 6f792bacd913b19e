#pragma once
// The HUD's clips that the scene plays besides its panels: the lose-life flash
// of the top bar, the kill-statistics drawer and the focus button's
// cool-down. They only draw: nothing of the fight reads them.
#include <memory>
#include <string_view>

#include "runtime/Subscription.h"

namespace runtime::display {
class Clip;
class Group;
class Node;
}  // namespace runtime::display
class QXGameCDTool;

class QXSceneHudClips {
 public:
  static constexpr int FOCUS_MONSTER_COOLING_TIME = 10000;

  // Takes the HUD skin: the flash and the drawer start hidden.
  void setBattleUI(std::shared_ptr<runtime::display::Clip> ui);

  // A monster walked past the end: the flash plays once and hides.
  void playLoseLife();

  // The drawer opens (from "frame_openUpBegin") or closes (from
  // "frame_shutDownBegin"), and its two buttons trade places.
  void openUpMonsterKillStatistical();
  void shutDownMonsterKillStatistical();
  bool killStatisticalOpen() const { return drawerOpen_; }

  // A focus was asked: the button is disabled and a cool-down over its mask
  // is made (a previous one ends first); it starts when the focus runs.
  void prepareFocusCoolDown();
  void startFocusCoolDown();
  // A forced wave's skipped wait counts as elapsed cool-down.
  void compensateFocusCoolDown(double ms);
  bool focusCoolingDown() const;

 private:
  runtime::display::Group* top() const;
  runtime::display::Group* focusButton() const;
  void playDrawer(std::string_view from, std::string_view until, bool open);

  std::shared_ptr<runtime::display::Clip> ui_;
  runtime::Subscription loseLifeWatch_, drawerWatch_;
  bool drawerOpen_ = false;
  std::shared_ptr<QXGameCDTool> focusCoolDown_;
};

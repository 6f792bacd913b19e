#pragma once
// The boss fight's result popup ("componentDailyBossResult", skin
// "DailyBossResultPanel"), opened by the boss manager on the BOSS_BATTLE_END
// reply with [damage, won]: mc_token on frame 1 for a won fight, 2 for a lost
// one; the player's name and manor level and the damage. btn_quit leaves
// for the main scene; btn_close closes the popup alone.
#include <string_view>

#include "features/adventure/screens/BossScreenServices.h"
#include "ui/QXBaseComponent.h"

class QXDailyBossResultComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "DailyBossResultPanel";

  explicit QXDailyBossResultComponent(BossScreenServices services);

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  BossScreenServices services_;
};

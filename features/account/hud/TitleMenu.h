#pragma once
// The top row of the main scene: adventure, ranking, activities, world boss,
// daily tasks, online award, endless trials, shop and the GM console. The
// daily-task icon shows once the main line has passed the formula's step and
// moves the boss, online-award and trials icons; the boss icon shows from
// manor level 40 while a boss activity is on (or starts within 600 s) or an
// award waits. Whether a window is near and whether a rank award waits are
// kept apart: a window never hides an award still to be claimed.
#include <cstdint>
#include <memory>

#include "core/QXFunctionScope.h"
#include "features/account/hud/HudMenu.h"
#include "features/account/hud/OnlineAwardIcon.h"
#include "runtime/Timer.h"

struct BossFightInfo;
class QXDailyActivityTemplate;
class QXFunctionOpenTemplate;
class QXUserInfo;

class TitleMenu : public HudMenu {
 public:
  static constexpr std::int32_t BOSS_OPEN_LVL = 40;
  enum BossState : std::int32_t { BOSS_AWARD = 1, BOSS_ON = 2, BOSS_NONE = 3 };

  // The adventure entry: opens the world map, or the award-not-applied
  // screen while a battle award waits.
  using AdventureEntry = std::function<void()>;
  // BOSS is the boss manager's record (null: no award is known to wait).
  TitleMenu(QXUserInfo& account, AdventureEntry adventure, const BossFightInfo* boss = nullptr);

  void initialize(runtime::display::Group& manor) override;
  void dispose() override;
  void topBtnEffect();
  void showWorldMapView();

  BossState validateBossFightState();
  void onCheckTimer();
  void onNewLineTaskComplete();
  const std::unique_ptr<OnlineAwardIcon>& onlineAwardIcon() const { return onlineAward_; }

 protected:
  bool onClick(std::string_view name) override;

 private:
  void updateMenuPos(bool dailyTaskShown);
  void updateTrialStatus();

  QXUserInfo* account_;
  AdventureEntry adventure_;
  std::shared_ptr<QXFunctionOpenTemplate> trialsRow_;
  std::shared_ptr<QXDailyActivityTemplate> bossRow_;
  const BossFightInfo* boss_;
  std::unique_ptr<OnlineAwardIcon> onlineAward_;
  std::unique_ptr<runtime::Timer> checkTimer_;
  runtime::Subscription checkTick_;
  QXFunctionScope bus_;
};

#pragma once
// The world-boss screen ("componentDailyBeatBoss", skin "BeatBossPanel"),
// opened by the title menu with [daily-activity row id]: the window's boss,
// the fight cool-down, inspires for gold (at most INSPIRE_MAX, each +10 % of
// damage), clearing the cool-down for gold, and the start. It sets the
// battle tollgate to the row's boss tollgate and asks for BOSS_BATTLE_INFO;
// until the reply every control is disabled. The window test is made at the
// tap: start outside the window shows the 2101 message and sends nothing;
// clearing outside it does nothing.
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/QXFunctionScope.h"
#include "features/adventure/screens/BossScreenServices.h"
#include "ui/QXBaseComponent.h"

class QXDailyActivityTemplate;

class QXDailyBeatBossComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "BeatBossPanel";
  static constexpr std::int32_t INSPIRE_MAX = 10;
  static constexpr std::int32_t ENCOURAGE_ADD_RATE = 10;

  explicit QXDailyBeatBossComponent(BossScreenServices services);

  // "勇士伤害+N%" for INSPIRES.
  static std::string tipsText(std::int32_t inspires);

 protected:
  void registerCallBacks() override;
  void removeCallBacks() override;
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  void onInfo();
  void onCdChanged();
  void onInspires();
  void enableCdControls();
  bool windowOpen() const;

  BossScreenServices services_;
  std::shared_ptr<QXDailyActivityTemplate> row_;
  QXFunctionScope bus_;
};

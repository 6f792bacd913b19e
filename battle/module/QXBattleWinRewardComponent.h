#pragma once
// The quick-battle reward screen ("componentQuickReward", data [the
// IMMEDIATELY_PASS answer]): shows the silver, experience and fragments won
// and the award slots (gold, then items), and brings the account up to date
// once, when its skin has loaded: the level-up flag, then the totals
// (fragments, manor level, silver, experience, energy, pending award), then
// "upateExpBarInfo" and "buyEnergyResponse". A skin that cannot be loaded
// still brings the account up to date before the screen closes, so nothing
// the server paid is missing from what the player sees.
//
// "btn_confirm" queues the silver won as a centre notice (none for 0) and
// closes the screen; no other control reacts.
#include <string_view>

#include "runtime/amf/Value.h"
#include "ui/QXBaseComponent.h"

class QXBattleWinRewardComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "BattleWinReward";

  QXBattleWinRewardComponent();

  const runtime::amf::Value& obj() const { return obj_; }
  bool applied() const { return applied_; }

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;
  void loadErrorHandler() override;

 private:
  const runtime::amf::Value& answer() const;
  void applyToAccount();

  runtime::amf::Value obj_ = runtime::amf::Value::null();
  bool applied_ = false;
};

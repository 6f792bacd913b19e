#pragma once
// A barricade on one road cell (warrior talent 4): while it stands, the
// cell's `barricade` flag is set and every monster walking to that cell
// waits. A cell that already carries the flag gets no second barricade
// (`endCreate` starts nothing). The flag is set after the creation clip,
// together with the stand clip, and cleared at the end of its life. Layer 3.
//
// The cool-down shared by every barricade talent of a battle is
// BattleContext::barricadeTick (see `passCoolDown`).
#include <memory>
#include <string>

#include "battle/skills/summons/QXSummons.h"

class QXBarricade : public QXSummons {
 public:
  static constexpr std::int32_t RESET_TICK = -10000;

  QXBarricade(std::string userID, const std::string& assetName);

  // The battle-wide cool-down of `coolDownMs` at tick `now`: set back when it
  // lies later than now (the clock restarted); on passing, the tick becomes
  // now. False without a battle.
  static bool passCoolDown(std::int32_t now, double coolDownMs);

  void endCreate() override;
  bool isBlocking() const { return blocking_; }

 protected:
  void onCreateComplete() override;
  void onTimeOver() override;

 private:
  bool blocking_ = false;
};

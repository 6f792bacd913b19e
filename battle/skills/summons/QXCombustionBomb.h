#pragma once
// A combustion bomb (warrior talent 9, a princess passive): it stands on its
// cell on layer 4, plays its "creating" clip and starts burning, once, at
// the clip's frame labelled "frame_createComplete" or at its last frame,
// whichever comes first. Burning: the life timer starts, "skill" loops and
// every 500 ms (the first at once) the monsters within `range` go to the
// attacker's list attack with the stored attack, so a tower attacker may
// strike critically. An asset without "creating" burns at once.
#include <memory>
#include <string>

#include "battle/skills/summons/QXSummons.h"

class QXCombustionBomb : public QXSummons {
 public:
  QXCombustionBomb(std::string userID, const std::string& assetName);

  void setRange(std::int32_t range) { range_ = range; }
  // Damage per second; a period deals int(v x 500 / 1000).
  void setAttack(std::int32_t perSecond);
  std::int32_t getAttack() const { return attack_; }
  bool isStarted() const { return started_; }

 protected:
  void playCreatingAnimation() override;
  void onCreateComplete() override;
  void onSettlementTimer() override;

 private:
  std::int32_t range_ = 0;
  std::int32_t attack_ = 0;
  bool started_ = false;
};

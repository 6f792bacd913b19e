#pragma once
// A rolling ball (a princess passive): after its creation clip it rolls down
// its road (frames of "skill") and every tick, after its step, hits each
// monster in range once with the stored attack and shows "explode" on it.
// Layer 2.
#include <string>

#include "battle/skills/summons/QXRoadSummons.h"

class QXScrollBoll : public QXRoadSummons {
 public:
  QXScrollBoll(std::string userID, const std::string& assetName);
  // Stores int(v x 500 / 1000): the damage each monster hit takes.
  void setAttack(std::int32_t value);
  void setRange(std::int32_t range) { range_ = range; }
  std::int32_t getAttack() const { return attack_; }

 protected:
  void onCreateComplete() override;
  void onSettlementTimer() override;

 private:
  std::int32_t attack_ = 0;
  std::int32_t range_ = 0;
};

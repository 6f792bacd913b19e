#pragma once
// A cat litter (a princess passive): it starts at once (no creation clip),
// walks down its road showing "m_tr" / "m_br" by the direction of each step
// and, every tick after its step, hits each monster in range once: a monster
// at full HP first gets debuff 63 (life `speedEffectListTime`, effect
// `speedEffectValue`), then takes `attack`. It joins the scene objects at
// its first step. Layer 3.
#include <string>

#include "battle/skills/summons/QXRoadSummons.h"

class QXCatlitter : public QXRoadSummons {
 public:
  QXCatlitter(std::string userID, const std::string& assetName);
  void endCreate() override;

  std::int32_t attack = 0;
  std::int32_t range = 0;
  std::int32_t speedEffectValue = 0;
  std::int32_t speedEffectListTime = 0;

 protected:
  void playAnmation() override;
  void onSettlementTimer() override;
};

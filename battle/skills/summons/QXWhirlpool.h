#pragma once
// A slowing foam (a princess passive): after its creation clip it loops
// "skill" and every 500 ms (the first at once) puts debuff 18 (its "buff"
// clip, life 1000000 ms, effect `monsterSpeedEffect`) on each monster in
// range that has none of it yet, then takes the debuff back from every
// monster that was not in range at this settlement. Its end takes back every
// debuff it still holds. Layer 4.
#include <map>
#include <memory>
#include <string>

#include "battle/skills/summons/QXSummons.h"

class QXBaseBuff;

class QXWhirlpool : public QXSummons {
 public:
  static constexpr std::int32_t SLOW_LIFE = 1000000;
  static inline const std::string BUFF_CLIP = "buff";

  QXWhirlpool(std::string userID, const std::string& assetName);
  void setRange(std::int32_t range) { range_ = range; }
  void setMonsterSpeedEffect(std::int32_t effect) { monsterSpeedEffect_ = effect; }
  std::size_t slowedCount() const { return lastMonsterBuffMap_.size(); }
  void dispose() override;

 protected:
  void onCreateComplete() override;
  void onSettlementTimer() override;

 private:
  std::int32_t range_ = 0;
  std::int32_t monsterSpeedEffect_ = 0;
  // In the order the monsters entered the foam.
  std::vector<std::pair<std::shared_ptr<QXSceneObject>, std::shared_ptr<QXBaseBuff>>> lastMonsterBuffMap_;
};

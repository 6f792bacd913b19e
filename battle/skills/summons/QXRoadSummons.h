#pragma once
// A summons that travels down a monster road toward its end cell (the
// rolling ball and the cat litter): each time it needs a target it lowers
// its road index by one and heads for that road cell, so its first target
// is the cell at (start index - 1); when the index falls below 0 (after the
// end cell) it is disposed. It hits each monster in range at most once.
#include <memory>
#include <string>

#include "battle/scene/MonsterRoad.h"
#include "battle/skills/summons/QXSummons.h"

class QXRoadSummons : public QXSummons {
 public:
  using QXSummons::QXSummons;

  void setRoadPath(std::shared_ptr<const MonsterRoad> road) { road_ = std::move(road); }
  void setRoadIndex(std::int32_t index) { roadIndex_ = index; }
  std::int32_t getRoadIndex() const { return roadIndex_; }
  const SceneObjectList& hurtedMonsterList() const { return hit_; }

 protected:
  std::shared_ptr<QXGrid> getNextGrid() override;
  // The monsters in range not hit yet, now entered as hit.
  SceneObjectList newlyInRange(double range);

 private:
  std::shared_ptr<const MonsterRoad> road_;
  std::int32_t roadIndex_ = 0;
  SceneObjectList hit_;
};

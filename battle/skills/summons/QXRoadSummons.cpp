/*
 * Feeds the walk its cells by counting a road index down to 0, and filters range searches so that
 * one summons hits a given monster only once.
 */
#include "battle/skills/summons/QXRoadSummons.h"

#include <algorithm>

#include "battle/scene/MapData.h"
#include "battle/scene/QXScene.h"
#include "core/QXSession.h"

std::shared_ptr<QXGrid> QXRoadSummons::getNextGrid() {
  --roadIndex_;
  // The start index may be at most the road's size: with 5 cells, 5 heads for cell 4 first, while
  // 6 ends the summons at its first request.
  if (!road_ || roadIndex_ < 0 || roadIndex_ >= static_cast<std::int32_t>(road_->size())) {
    dispose();
    return nullptr;
  }
  const auto& scene = QXSession::currentScene();
  const MapData* map = scene ? scene->battleMapData() : nullptr;
  return map ? map->getGridAt((*road_)[static_cast<std::size_t>(roadIndex_)].pos) : nullptr;
}

QXRoadSummons::SceneObjectList QXRoadSummons::newlyInRange(double range) {
  SceneObjectList fresh;
  for (const auto& monster : monstersInRange(getGravityPoint(true), range)) {
    if (std::find(hit_.begin(), hit_.end(), monster) != hit_.end()) continue;
    hit_.push_back(monster);
    fresh.push_back(monster);
  }
  return fresh;
}

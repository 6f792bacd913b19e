#pragma once
// The roads monsters walk. A road lists its cells from the end cell (node 0)
// to its start cell (the last node); a walker goes from the last index down to
// 0. Exactly one node of a found road carries nearestCenterRoad. Roads are
// kept by the funType of their start cell (100 to 199) in an ordered map, so
// every client visits them in the same order: start function type ascending.
// A monster keeps the road it got at its birth, also after the map is replaced.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "battle/scene/GridPos.h"

struct RoadNode {
  GridPos pos;
  bool nearestCenterRoad = false;
};

using MonsterRoad = std::vector<RoadNode>;
using MonsterRoadMap = std::map<std::int32_t, std::shared_ptr<const MonsterRoad>>;

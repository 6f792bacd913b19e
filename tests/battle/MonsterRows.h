#pragma once
// Small makers for monster cases: a road from its cells (end cell first), a
// resistance row, and a mover world on level ground (cell layout 24 (col -
// row) across, 12 (row + col) down; no map cells).
#include <memory>
#include <string>
#include <vector>

#include "battle/objects/QXSceneObjectMoveDriver.h"
#include "battle/scene/MonsterRoad.h"
#include "templates/QXMonsterResistanceTemplate.h"

namespace battletest {

inline std::shared_ptr<const MonsterRoad> road(const std::vector<GridPos>& cells) {
  auto r = std::make_shared<MonsterRoad>();
  for (auto p : cells) r->push_back(RoadNode{p, false});
  return r;
}

inline std::shared_ptr<QXMonsterResistanceTemplate> resistance(std::int32_t buffType, std::int32_t type,
                                                               std::string source, std::int32_t transformTime = 3000) {
  auto row = std::make_shared<QXMonsterResistanceTemplate>();
  row->buff_type = buffType;
  row->type = type;
  row->transform_time = transformTime;
  row->source_name = std::move(source);
  return row;
}

inline QXSceneObjectMoveDriver::World levelWorld() {
  QXSceneObjectMoveDriver::World world;
  world.layoutPoint = [](GridPos p) { return runtime::display::Point{24.0 * (p.col - p.row), 12.0 * (p.row + p.col)}; };
  return world;
}

}  // namespace battletest

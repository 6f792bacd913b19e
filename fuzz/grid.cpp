// Battle map grid files from outside: any bytes, under any map size, must be
// either refused with an error naming the file or give a map whose roads,
// picking and obstacle tests answer without a fault. The map is also built
// from rows the checks refused, as a careless caller would.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "battle/scene/MapData.h"
#include "battle/scene/MapGridFile.h"
#include "core/QXContext.h"
#include "runtime/display/Group.h"

namespace {

void exercise(MapData& map, GridPos centre, const std::uint8_t* probe, std::size_t probeSize) {
  MonsterRoadMap roads;
  try {
    (void)map.findMonsterRoads(roads, centre);
  } catch (const std::exception&) {
    return;  // no start point: the assertion of a data error
  }
  (void)MapData::getFirstRoad(roads);
  runtime::display::Group scene;
  for (std::size_t i = 0; i + 1 < probeSize && i < 16; i += 2) {
    const double x = (probe[i] - 128) * 7.5;
    const double y = (probe[i + 1] - 128) * 3.5;
    (void)map.getGrid(scene, x, y);
    (void)map.getSiblingTowerGrid(x, y, scene);
    (void)map.getGridLayoutPoint(probe[i] - 128, probe[i + 1] - 128);
  }
  // Obstacle tests on the first road's cells, as a drag over the map does.
  if (const auto road = MapData::getFirstRoad(roads)) {
    std::size_t tests = 0;
    for (const auto& node : *road) {
      if (++tests > 8) break;
      auto cell = map.getGridAt(node.pos);
      if (!cell) continue;
      cell->obstacleMask = true;
      MonsterRoadMap trial;
      (void)map.findMonsterRoads(trial, centre);
      cell->obstacleMask = false;
    }
  }
  map.dispose();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  QXContext context;
  QXContext::Scope scope(context);
  const std::int32_t rowNum = data[0];
  const std::int32_t colNum = data[1];
  const GridPos centre{data[2] % 64, data[3] % 64};
  const std::string text(reinterpret_cast<const char*>(data + 4), size - 4);

  const auto file = MapGridFile::read(text, "grid_fuzz.txt", rowNum, colNum);
  if (file.ok()) {
    MapData map(rowNum, colNum);
    map.createGrids(file.rows->getValueMap());
    MonsterRoadMap roads;
    if (!map.findMonsterRoads(roads, centre)) __builtin_trap();  // accepted files always have their roads
    exercise(map, centre, data, size);
  } else if (file.error.find("grid_fuzz.txt") == std::string::npos) {
    __builtin_trap();
  }

  // Unchecked rows, within a size a battle could ask for.
  if (rowNum > 0 && rowNum <= 64 && colNum > 0 && colNum <= 64) {
    QXTextLoader<QXGridTemplate> rows(tables::TableBytes{text}, nullptr, true, [](const std::string&) {});
    MapData map(rowNum, colNum);
    map.createGrids(rows.getValueMap());
    exercise(map, centre, data, size);
  }
  return 0;
}

/*
 * Builds the cell grid from the grid file's rows, converts between cells and points of the slanted
 * view, picks the raised cell under a point and finds the monsters' roads. createGrids comes
 * first, since picking and road finding both read the cells it makes. Drawing and picking share
 * sceneWidth_ and the top padding, so a change to one conversion needs the same change in the
 * other.
 */
#include "battle/scene/MapData.h"

#include <cmath>
#include <limits>
#include <string>

#include "core/LOGGER.h"
#include "enum/GameConst.h"
#include "runtime/display/Node.h"
#include "runtime/numbers.h"
#include "templates/QXTollgateTemplate.h"
#include "ui/QXScrollMessage.h"

namespace {

// Row or column of the picking formula: -2 below -1, -1 below 0, else the
// integer part; NaN and values past any map give INT32_MAX, which picks nothing.
std::int32_t pickedIndex(double v) {
  if (v < -1) return -2;
  // Cutting -0.5 would give 0 and merge it with the first cell; as -1 it still reaches index 0
  // through the one-step offset in raisedGridAt.
  if (v < 0) return -1;
  // Far beyond any map: past the range test instead of wrapping round.
  if (!(v < 2147483647.0)) return std::numeric_limits<std::int32_t>::max();
  return runtime::cutInt32(v);
}

}  // namespace

MapData::MapData(std::int32_t rowNum, std::int32_t colNum) : rowNum_(rowNum), colNum_(colNum) {}

void MapData::createGrids(const GridFileRows& rows) {
  LOGGER_ASSERT(!built_, "[MapData.createGrids] the map is already built");
  // dispose leaves this set, so one MapData object is filled for one map only.
  built_ = true;
  // A negative count would become a huge size once cast, hence the floor of 0.
  grids_.resize(static_cast<std::size_t>(std::max(rowNum_, 0)));
  std::string key;
  for (std::int32_t r = 0; r < rowNum_; ++r) {
    auto& line = grids_[static_cast<std::size_t>(r)];
    line.reserve(static_cast<std::size_t>(std::max(colNum_, 0)));
    for (std::int32_t c = 0; c < colNum_; ++c) {
      key = std::to_string(r) + "_" + std::to_string(c);
      auto cell = std::make_shared<QXGrid>(rows.find(key));
      cell->rowIndex = r;
      cell->colIndex = c;
      // A cell without a template still joins its line below, so that positions in the line stay
      // equal to column numbers.
      if (const auto& row = cell->gridTemplate()) {
        if (row->funType >= QXGrid::DECORATOR_GRID_BEGIN_FUNTYPE) decorateGrids_.push_back(cell);
        if (row->getSurfaceElementTemplate()) surfaceElementGrids_.push_back(cell);
      }
      line.push_back(std::move(cell));
    }
  }
}

std::shared_ptr<QXGrid> MapData::getGridAt(std::int32_t row, std::int32_t col) const {
  if (row < 0 || static_cast<std::size_t>(row) >= grids_.size()) return nullptr;
  const auto& line = grids_[static_cast<std::size_t>(row)];
  if (col < 0 || static_cast<std::size_t>(col) >= line.size()) return nullptr;
  return line[static_cast<std::size_t>(col)];
}

runtime::display::Point MapData::getGridLayoutPoint(std::int32_t row, std::int32_t col) const {
  const auto cell = getGridAt(row, col);
  const int raise = cell ? QXGrid::raiseOf(cell->baseType()) : 0;
  // In double: positions far off the map must not overflow.
  const double r = row;
  const double c = col;
  // Columns run down to the right and rows down to the left. With width W and height H, row 1,
  // column 3 lies at x = W, y = 2H, less the raise.
  return {QXGrid::GRID_WIDTH / 2.0 * (c - r), QXGrid::GRID_HEIGHT / 2.0 * (r + c) - raise};
}

runtime::display::Point MapData::getGridPoint(std::int32_t row, std::int32_t col) const {
  const auto layout = getGridLayoutPoint(row, col);
  return {layout.x + sceneWidth_ / 2, layout.y + GameConst::MAP_PADDING_TOP};
}

std::optional<GridPos> MapData::pickedPosition(const runtime::display::Node& container, double x, double y) const {
  const double dx = x - sceneWidth_ / 2 - container.x();
  const double dy = y - GameConst::MAP_PADDING_TOP - container.y();
  // Solves the layout formula for row (a) and column (b), ignoring the raise: dx = W and dy = 2H
  // give a = 2 - 1 = 1 and b = 1 + 2 = 3.
  const double a = dy / QXGrid::GRID_HEIGHT - dx / QXGrid::GRID_WIDTH;
  const double b = dx / QXGrid::GRID_WIDTH + dy / QXGrid::GRID_HEIGHT;
  const GridPos pos{pickedIndex(a), pickedIndex(b)};
  // Only the upper bounds are tested, because raisedGridAt adds one or two steps that can bring a
  // negative index back onto the map; getGridAt refuses the rest.
  if (pos.row >= rowNum_ || pos.col >= colNum_) return std::nullopt;
  return pos;
}

// A raised cell is drawn above its ground position, so the ground cell under the point lies up the
// diagonal from the cell seen there. A picked (3, 4) tries (4, 5) as first layer, then (5, 6) as
// second; cells of other base types give null.
std::shared_ptr<QXGrid> MapData::raisedGridAt(GridPos pos) const {
  // pos lies between -3 and the map's size here, so the sums cannot overflow.
  if (auto first = getGridAt(pos.row + 1, pos.col + 1);
      first && first->baseType() == QXGrid::BASE_TYPE_FLAT_FIRST_LAYER)
    return first;
  if (auto second = getGridAt(pos.row + 2, pos.col + 2);
      second && second->baseType() == QXGrid::BASE_TYPE_FLAT_SECOND_LAYER)
    return second;
  return nullptr;
}

std::shared_ptr<QXGrid> MapData::getGrid(const runtime::display::Node& container, double x, double y) const {
  const auto pos = pickedPosition(container, x, y);
  return pos ? raisedGridAt(*pos) : nullptr;
}

std::shared_ptr<QXGrid> MapData::getSiblingTowerGrid(double x, double y,
                                                      const runtime::display::Node& container) const {
  const auto pos = pickedPosition(container, x, y);
  if (!pos) return nullptr;
  std::shared_ptr<QXGrid> found;
  for (std::int32_t dr = -1; dr <= 1; ++dr) {
    for (std::int32_t dc = -1; dc <= 1; ++dc) {
      auto cell = raisedGridAt(GridPos{pos->row + dr, pos->col + dc});
      // The last match wins, not the nearest: the scan runs row by row, so a neighbour further
      // down replaces the picked cell. Another loop order or an early exit would choose a
      // different cell.
      if (cell && cell->canCreateTower()) found = std::move(cell);
    }
  }
  return found;
}

std::shared_ptr<QXGrid> MapData::getCenterGrid(const QXTollgateTemplate& tollgate) const {
  const auto centre = tollgate.getCenterPoint();
  // The centre point's x goes in as the row and its y as the column, unlike an operation record's.
  return centre ? getGridAt(centre->x, centre->y) : nullptr;
}

MapData::RoadEnds MapData::findRoadEnds() const {
  RoadEnds ends;
  for (const auto& line : grids_) {
    for (const auto& cell : line) {
      // With several end points the last one in row order is kept, while the starts are all
      // collected.
      if (cell->isEndPoint()) ends.end = cell;
      if (cell->isStartPoint()) ends.starts.push_back(cell);
    }
  }
  return ends;
}

bool MapData::findMonsterRoads(MonsterRoadMap& roads, std::optional<GridPos> centre) {
  const auto [end, starts] = findRoadEnds();
  endGridTemplate_ = end ? end->gridTemplate() : nullptr;
  LOGGER_ASSERT(!starts.empty(), "[MapData.findMonsterRoads] the map has no start point");

  if (!astar_) astar_ = std::make_unique<QXAstar>(grids_);
  std::size_t found = 0;
  for (const auto& start : starts) {
    if (!end) {
      QXScrollMessage::warn(END_GRID_NULL);
      return false;
    }
    MonsterRoad road = astar_->findWay(start->rowIndex, start->colIndex, end->rowIndex, end->colIndex);
    // One start without a road makes the whole search return false, yet roads stored for earlier
    // starts stay in the caller's map.
    if (road.empty()) break;
    // Marked before the move, since the stored road is const.
    markCentreNode(road, centre);
    roads.insert_or_assign(start->gridTemplate()->funType, std::make_shared<const MonsterRoad>(std::move(road)));
    ++found;
  }
  return found == starts.size();
}

void MapData::markCentreNode(MonsterRoad& road, std::optional<GridPos> centre) {
  if (!centre) {
    // Needs a road that is not empty, which the caller has checked. Five nodes mark index 2, and
    // so do four.
    road[road.size() / 2].nearestCenterRoad = true;
    return;
  }
  std::size_t nearest = 0;
  std::int32_t best = std::numeric_limits<std::int32_t>::max();
  for (std::size_t i = 0; i < road.size(); ++i) {
    const double dr = static_cast<double>(road[i].pos.row) - centre->row;
    const double dc = static_cast<double>(road[i].pos.col) - centre->col;
    // Only whole distances are compared: offsets (1, 0) and (1, 1) both count as 1, and the strict
    // test below keeps the earlier node.
    const std::int32_t distance = runtime::cutInt32(std::sqrt(dr * dr + dc * dc));
    if (distance < best) {
      best = distance;
      nearest = i;
    }
  }
  road[nearest].nearestCenterRoad = true;
}

std::shared_ptr<const MonsterRoad> MapData::getFirstRoad(const MonsterRoadMap& roads) {
  return roads.empty() ? nullptr : roads.begin()->second;
}

void MapData::dispose() {
  for (auto& line : grids_) {
    for (auto& cell : line) {
      // Cells are shared and may outlive the grid, so their links to tower and obstacle are cut
      // before the lists are cleared.
      cell->tower = nullptr;
      cell->obstacle = nullptr;
    }
  }
  astar_.reset();
  grids_.clear();
  decorateGrids_.clear();
  surfaceElementGrids_.clear();
}

#pragma once
// The battle map: a diamond (isometric) grid of rowNum x colNum cells of
// 48 x 24 pixels, built once per battle from the rows of its grid file. It
// answers which raised cell lies under a point of the screen, where a cell is
// drawn, keeps the decoration and surface-element cells for the scene, and
// searches the monster roads.
//
// Contract:
//   - createGrids once (a second build fails the LOGGER assertion); every
//     position of the rectangle then holds a cell, empty or not.
//   - getGridAt, getGrid and getSiblingTowerGrid answer null off the map; no
//     position, however far off, throws or reads out of bounds.
//   - findMonsterRoads searches one road per start cell (row-major order) to
//     the end cell with QXAstar; roads are keyed by the start's funType, so the
//     road map is visited in start function type ascending on every client.
//   - dispose makes every cell forget its tower and obstacle, then drops the
//     cells; the scene ends its towers and obstacles itself, before.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "battle/scene/GridPos.h"
#include "battle/scene/MonsterRoad.h"
#include "battle/scene/QXAstar.h"
#include "battle/scene/QXGrid.h"
#include "data/RowMap.h"
#include "runtime/display/Geometry.h"

namespace runtime::display {
class Node;
}
class QXTollgateTemplate;

class MapData {
 public:
  using GridFileRows = tables::RowMap<QXGridTemplate>;
  // The warning shown when a map has no end cell.
  static constexpr const char* END_GRID_NULL = "[QXScene.findMonsterRoads] endGrid is null";

  MapData(std::int32_t rowNum, std::int32_t colNum);

  std::int32_t rowNum() const { return rowNum_; }
  std::int32_t colNum() const { return colNum_; }

  // Builds the cells from the grid file's rows keyed by "row_col".
  void createGrids(const GridFileRows& rows);

  const GridRows& getGrids() const { return grids_; }
  const std::vector<std::shared_ptr<QXGrid>>& getDecorateGrids() const { return decorateGrids_; }
  const std::vector<std::shared_ptr<QXGrid>>& getSurfaceElementGrids() const { return surfaceElementGrids_; }
  const std::shared_ptr<QXGridTemplate>& getEndGridTemplate() const { return endGridTemplate_; }

  std::shared_ptr<QXGrid> getGridAt(std::int32_t row, std::int32_t col) const;
  std::shared_ptr<QXGrid> getGridAt(GridPos pos) const { return getGridAt(pos.row, pos.col); }

  // The top corner of the cell's diamond in the map's layout space (any
  // position, also off the map): (24 (col - row), 12 (row + col) - raise).
  runtime::display::Point getGridLayoutPoint(std::int32_t row, std::int32_t col) const;
  // The scene's width: that of the map bitmap, never of what the scene holds,
  // so that every layout and every pick of a cell agree (0 until set).
  void setSceneWidth(double width) { sceneWidth_ = width; }
  double sceneWidth() const { return sceneWidth_; }
  // The layout point in the scene: plus (scene width / 2, MAP_PADDING_TOP).
  runtime::display::Point getGridPoint(std::int32_t row, std::int32_t col) const;

  // The raised cell (layer 1 before layer 2) under a point given in the
  // coordinates of the scene's parent (the container is the scene: only its
  // position is read), or null.
  std::shared_ptr<QXGrid> getGrid(const runtime::display::Node& container, double x, double y) const;
  // The last buildable raised cell, in row-major order, of the nine positions
  // around the point's row and column, or null.
  std::shared_ptr<QXGrid> getSiblingTowerGrid(double x, double y, const runtime::display::Node& container) const;
  // The cell of the tollgate's centre_point, or null without a valid one.
  std::shared_ptr<QXGrid> getCenterGrid(const QXTollgateTemplate& tollgate) const;

  // The end cell (the last in row-major order when there are several) and
  // every start cell in row-major order: the ends of the roads.
  struct RoadEnds {
    std::shared_ptr<QXGrid> end;
    std::vector<std::shared_ptr<QXGrid>> starts;
  };
  RoadEnds findRoadEnds() const;

  // Fills `roads` (keys: start funType) and answers whether every start cell
  // got a road. No end cell: the scrolling warning END_GRID_NULL and false.
  // No start cell fails the LOGGER assertion. Without a centre point the
  // middle node of each road carries nearestCenterRoad.
  bool findMonsterRoads(MonsterRoadMap& roads, std::optional<GridPos> centre);
  // The first road of the road map in its order, or null.
  static std::shared_ptr<const MonsterRoad> getFirstRoad(const MonsterRoadMap& roads);

  void dispose();

 private:
  // Row and column of the picking formula; nullopt outside the range test.
  std::optional<GridPos> pickedPosition(const runtime::display::Node& container, double x, double y) const;
  // The layer-1 cell at (+1, +1) of base 110, else the layer-2 cell at (+2, +2) of base 120.
  std::shared_ptr<QXGrid> raisedGridAt(GridPos pos) const;
  static void markCentreNode(MonsterRoad& road, std::optional<GridPos> centre);

  std::int32_t rowNum_;
  std::int32_t colNum_;
  double sceneWidth_ = 0;
  bool built_ = false;
  GridRows grids_;
  std::vector<std::shared_ptr<QXGrid>> decorateGrids_;
  std::vector<std::shared_ptr<QXGrid>> surfaceElementGrids_;
  std::shared_ptr<QXGridTemplate> endGridTemplate_;
  std::unique_ptr<QXAstar> astar_;  // made at the first search, over grids_
};

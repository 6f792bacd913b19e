#pragma once
// One cell of the battle map: its grid-file row (none for an empty cell), its
// place in the grid, and what stands on it. The cell refers to its tower and
// obstacle but does not end them: the scene does. `obstacleMask` is set only
// while the scene tests whether an obstacle may stand here; the cell then
// counts as blocked for the road search.
#include <cstdint>
#include <memory>
#include <vector>

#include "templates/QXGridTemplate.h"

class QXTower;
class QXObstacle;

class QXGrid {
 public:
  static constexpr int BASE_TYPE_FLAT_FIRST_LAYER = 110;
  static constexpr int BASE_TYPE_FLAT_SECOND_LAYER = 120;
  static constexpr int BASE_TYPE_SLOPE_FIRST_LAYER_BR = 311;
  static constexpr int BASE_TYPE_SLOPE_FIRST_LAYER_BL = 312;
  static constexpr int BASE_TYPE_SLOPE_FIRST_LAYER_TR = 313;
  static constexpr int BASE_TYPE_SLOPE_FIRST_LAYER_TL = 314;
  static constexpr int BASE_TYPE_SLOPE_SECOND_LAYER_BR = 321;
  static constexpr int BASE_TYPE_SLOPE_SECOND_LAYER_BL = 322;
  static constexpr int BASE_TYPE_SLOPE_SECOND_LAYER_TR = 323;
  static constexpr int BASE_TYPE_SLOPE_SECOND_LAYER_TL = 324;
  static constexpr int BASE_TYPE_TRAPE_FIRST_LAYER_BR = 411;
  static constexpr int BASE_TYPE_TRAPE_FIRST_LAYER_BL = 412;
  static constexpr int BASE_TYPE_TRAPE_FIRST_LAYER_TR = 413;
  static constexpr int BASE_TYPE_TRAPE_FIRST_LAYER_TL = 414;
  static constexpr int BASE_TYPE_TRAPE_SECOND_LAYER_BR = 421;
  static constexpr int BASE_TYPE_TRAPE_SECOND_LAYER_BL = 422;
  static constexpr int BASE_TYPE_TRAPE_SECOND_LAYER_TR = 423;
  static constexpr int BASE_TYPE_TRAPE_SECOND_LAYER_TL = 424;

  static constexpr int FUN_TYPE_ROAD = 1;
  static constexpr int FUN_TYPT_END_POINT = 3;
  static constexpr int FUN_TYPT_PUBLIC_TOWER_AREA = 4;
  static constexpr int FUN_TYPT_FIRST_PLAYER_TOWER_AREA = 5;
  static constexpr int FUN_TYPT_SECOND_PLAYER_TOWER_AREA = 6;
  static constexpr int FUN_TYPT_THIRD_PLAYER_TOWER_AREA = 7;
  static constexpr int FUN_TYPT_FOUTH_PLAYER_TOWER_AREA = 8;
  static constexpr int FUN_TYPT_START_POINT_MIN_ID = 100;
  static constexpr int DECORATOR_GRID_BEGIN_FUNTYPE = 200;

  static constexpr int MAP_SCALE_NUM = 1;
  static constexpr int GRID_WIDTH = 48 * MAP_SCALE_NUM;
  static constexpr int GRID_HEIGHT = 24 * MAP_SCALE_NUM;
  // One step along a road: int(sqrt(48^2/4 + 24^2/4)).
  static constexpr int GRID_REAL_WIDTH = 26;

  explicit QXGrid(std::shared_ptr<QXGridTemplate> gridTemplate) : gridTemplate_(std::move(gridTemplate)) {}

  const std::shared_ptr<QXGridTemplate>& gridTemplate() const { return gridTemplate_; }

  std::int32_t rowIndex = 0;
  std::int32_t colIndex = 0;
  std::shared_ptr<QXTower> tower;
  std::shared_ptr<QXObstacle> obstacle;
  bool obstacleMask = false;
  bool barricade = false;

  // How far the layout point of a cell of this base type is raised; 0 for
  // ground and every value not listed.
  static int raiseOf(std::int32_t baseType);

  bool canCreateTower() const { return !tower && funType() == FUN_TYPT_PUBLIC_TOWER_AREA; }
  bool isFlat() const {
    return gridTemplate_ && (gridTemplate_->baseType == BASE_TYPE_FLAT_FIRST_LAYER ||
                             gridTemplate_->baseType == BASE_TYPE_FLAT_SECOND_LAYER);
  }
  bool isRoad() const {
    return gridTemplate_ && !obstacleMask && !obstacle &&
           (gridTemplate_->funType == FUN_TYPE_ROAD || isStartPoint() || isEndPoint());
  }
  bool isStartPoint() const {
    return gridTemplate_ && gridTemplate_->funType >= FUN_TYPT_START_POINT_MIN_ID &&
           gridTemplate_->funType < DECORATOR_GRID_BEGIN_FUNTYPE;
  }
  bool isEndPoint() const { return gridTemplate_ && gridTemplate_->funType == FUN_TYPT_END_POINT; }
  // The base type of the row; -1 for an empty cell, which matches no type.
  std::int32_t baseType() const { return gridTemplate_ ? gridTemplate_->baseType : -1; }

  // Forgets the row, the tower and the obstacle. Ending them is the scene's
  // work (it disposes its towers and obstacles before the map).
  void dispose();

 private:
  // The row's funType; -1 for an empty cell.
  std::int32_t funType() const { return gridTemplate_ ? gridTemplate_->funType : -1; }

  std::shared_ptr<QXGridTemplate> gridTemplate_;
};

// The cells of a map as rows of cells, indexed [row][column].
using GridRows = std::vector<std::vector<std::shared_ptr<QXGrid>>>;

/*
 * Turns a cell's base type into the height its layout point is raised by, and lets a cell let go
 * of its row, tower and obstacle.
 */
#include "battle/scene/QXGrid.h"

// With GRID_HEIGHT 24, the flat layers give 24 and 48, the slopes 24 / 2 = 12 and 24 + 6 = 30, the
// TRAPE types 24 and 48 - 6 = 42.
int QXGrid::raiseOf(std::int32_t baseType) {
  switch (baseType) {
    case BASE_TYPE_FLAT_FIRST_LAYER:
      return GRID_HEIGHT;
    case BASE_TYPE_FLAT_SECOND_LAYER:
      return GRID_HEIGHT * 2;
    case BASE_TYPE_SLOPE_FIRST_LAYER_BR:
    case BASE_TYPE_SLOPE_FIRST_LAYER_BL:
    case BASE_TYPE_SLOPE_FIRST_LAYER_TR:
    case BASE_TYPE_SLOPE_FIRST_LAYER_TL:
      return GRID_HEIGHT / 2;
    case BASE_TYPE_SLOPE_SECOND_LAYER_BR:
    case BASE_TYPE_SLOPE_SECOND_LAYER_BL:
    case BASE_TYPE_SLOPE_SECOND_LAYER_TR:
    case BASE_TYPE_SLOPE_SECOND_LAYER_TL:
      return GRID_HEIGHT + 6;
    case BASE_TYPE_TRAPE_FIRST_LAYER_BR:
    case BASE_TYPE_TRAPE_FIRST_LAYER_BL:
    case BASE_TYPE_TRAPE_FIRST_LAYER_TR:
    case BASE_TYPE_TRAPE_FIRST_LAYER_TL:
      return GRID_HEIGHT;
    case BASE_TYPE_TRAPE_SECOND_LAYER_BR:
    case BASE_TYPE_TRAPE_SECOND_LAYER_BL:
    case BASE_TYPE_TRAPE_SECOND_LAYER_TR:
    case BASE_TYPE_TRAPE_SECOND_LAYER_TL:
      return GRID_HEIGHT * 2 - 6;
    default:
      return 0;
  }
}

void QXGrid::dispose() {
  gridTemplate_ = nullptr;
  tower = nullptr;
  obstacle = nullptr;
}

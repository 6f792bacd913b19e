// Obstacles before the first wave: the test that keeps every start joined to
// the end, operations 8 and 9, the road marks while one is dragged and the
// road guide along the monsters' roads.
#include "battle/objects/BattleClips.h"
#include "battle/objects/BitmapClipManager.h"
#include "battle/objects/QXObstacle.h"
#include "battle/scene/MapData.h"
#include "battle/scene/QXGrid.h"
#include "battle/scene/QXScene.h"
#include "battle/scene/QXSceneHud.h"
#include "battle/scene/UserOperation.h"
#include "core/QXSession.h"
#include "runtime/Log.h"
#include "runtime/assets/ClassSpace.h"
#include "runtime/display/BitmapView.h"
#include "templates/QXTollgateTemplate.h"

namespace {
// Added to a grid layout y to get a scene y; x is shifted by half the map's width in the same
// step.
constexpr double kMapPaddingTop = 150;

// The optional centre cell for the road search. The placement test and the real recomputation both
// take it from here, so they search under the same condition.
std::optional<GridPos> centreOf(const MapData& map, const QXTollgateTemplate* tollgate) {
  const auto grid = tollgate ? map.getCenterGrid(*tollgate) : nullptr;
  if (!grid) return std::nullopt;
  return GridPos{grid->rowIndex, grid->colIndex};
}
}  // namespace

std::shared_ptr<QXGrid> QXScene::gridOf(const UserOperation& op) const {
  return mapData_ ? mapData_->getGridAt(op.y, op.x) : nullptr;  // the wire's x is the column
}

// Tries the cell as if it were blocked and searches the roads into a scratch map, so the roads in
// force stay untouched. A null cell, a missing map, a start or end point and an occupied cell are
// refused before the search is paid for.
bool QXScene::canAddObstacle(QXGrid* cell) {
  if (!cell || !mapData_ || !cell->isRoad()) return false;
  if (cell->isStartPoint() || cell->isEndPoint() || cell->obstacle) return false;
  cell->obstacleMask = true;
  MonsterRoadMap scratch;
  const bool joined = mapData_->findMonsterRoads(scratch, centreOf(*mapData_, sceneData_.currentTollgateTemplate.get()));
  // The mask must come off whatever the search found, or the cell would stay blocked with no
  // obstacle on it. That is why the result is kept and returned only afterwards.
  cell->obstacleMask = false;
  return isAddObstacleTime && !startBornMonster && joined;
}

// Builds the new roads aside and moves them in whole, so roads of the former layout do not linger
// in the map. It uses the map without a test, so it is for callers that already hold one of its
// cells.
void QXScene::recomputeRoads() {
  MonsterRoadMap roads;
  mapData_->findMonsterRoads(roads, centreOf(*mapData_, sceneData_.currentTollgateTemplate.get()));
  sceneData_.monsterRoadPathMap = std::move(roads);
}

void QXScene::addObstacle(const std::shared_ptr<QXGrid>& cell) {
  if (!canAddObstacle(cell.get())) {
    runtime::trace(runtime::LogLevel::Warn, "[QXScene.addObstacle] no obstacle may stand on " +
                                                (cell ? std::to_string(cell->rowIndex) + "_" + std::to_string(cell->colIndex)
                                                      : std::string("a missing cell")));
    return;
  }
  // Every client owns the obstacles it shows.
  auto obstacle = std::make_shared<QXObstacle>(QXSession::localUserID().value_or(""));
  const auto layout = mapData_->getGridLayoutPoint(cell->rowIndex, cell->colIndex);
  const auto& offset = obstacle->getOffset();
  // The layout x is the middle of the cell and half a cell height is added to y, so the target is
  // the cell's centre. Taking off the obstacle's offset puts that point of the picture there
  // rather than its origin.
  obstacle->setPosition(layout.x + mapWidth_ / 2 - offset.x,
                        layout.y + kMapPaddingTop + QXGrid::GRID_HEIGHT / 2.0 - offset.y);
  addSceneObject(obstacle);
  doAddObstacle(cell, obstacle);
  hud().updateObstacleInfo();
  // Drawn last, because it reads the roads that doAddObstacle has just recomputed.
  showMonsterRoadGuide();
}

void QXScene::doAddObstacle(const std::shared_ptr<QXGrid>& cell, const std::shared_ptr<QXObstacle>& obstacle) {
  // The same test as in addObstacle, since this step changes the grid, the roads and the count and
  // must not do so for a refused cell. It has to run before the obstacle is set: an occupied cell
  // is always refused.
  if (!canAddObstacle(cell.get())) return;
  // Set before the roads are recomputed, so that the search meets the cell as occupied.
  cell->obstacle = obstacle;
  obstacle->setGrid(cell);
  recomputeRoads();
  // The count is of obstacles still to place. Going from 1 to 0 starts the animation, and
  // doRemoveObstacle stops it again when the count returns to 1.
  sceneData_.currentObstacleData.setValue(sceneData_.currentObstacleData.getValue() - 1);
  if (sceneData_.currentObstacleNum() <= 0) playStartImmediateAnimation();
}

void QXScene::removeObstacle(const std::shared_ptr<QXGrid>& cell) {
  if (!isAddObstacleTime) {
    runtime::trace(runtime::LogLevel::Info, "[QXScene.removeObstacle] the obstacle time is over");
    return;
  }
  if (!cell || !cell->obstacle) return;
  // An own reference, because doRemoveObstacle clears the cell's one and the obstacle is still to
  // be disposed after that.
  const auto obstacle = cell->obstacle;
  removeSceneObject(*obstacle);
  doRemoveObstacle(cell);
  obstacle->dispose();
  hud().updateObstacleInfo();
  showMonsterRoadGuide();
}

void QXScene::doRemoveObstacle(const std::shared_ptr<QXGrid>& cell) {
  cell->obstacle = nullptr;
  recomputeRoads();
  sceneData_.currentObstacleData.setValue(sceneData_.currentObstacleData.getValue() + 1);
  if (sceneData_.currentObstacleNum() > 0) stopStartImmediateAnimation();
}

// Gives one frame per cell, chosen by the step that led into it: 4 and 2 for a growing and a
// falling column, 1 and 3 for a growing and a falling row. The road (3,1), (3,2), (4,2), (4,3)
// gives 0, 4, 1, 5.
std::vector<int> QXScene::roadGuideFrames(const MonsterRoad& road) {
  std::vector<int> frames;
  GridPos previous{0, 0};
  for (std::size_t i = 0; i < road.size(); ++i) {
    const GridPos p = road[i].pos;
    int frame = 0;
    // Tested first, so the last cell gets the end frame whatever its direction; a road of a single
    // cell is just 5.
    if (i + 1 == road.size()) frame = 5;
    else if (previous.row == 0 && previous.col == 0) frame = 0;
    else if (p.row == previous.row) frame = p.col > previous.col ? 4 : 2;
    else frame = p.row > previous.row ? 1 : 3;
    frames.push_back(frame);
    previous = p;
  }
  return frames;
}

// Lists the cell itself and those of its eight neighbours that can be marked. If the cell under
// the drag is not markable the list is empty, even when its neighbours are. The test accepts null,
// so neighbours the map has no cell for drop out.
std::vector<GridPos> QXScene::gridMarkCells(const QXGrid* cell) const {
  std::vector<GridPos> cells;
  const auto markable = [](const QXGrid* g) { return g && g->isRoad() && g->isFlat() && !g->obstacle; };
  if (!mapData_ || !markable(cell)) return cells;
  const int r = cell->rowIndex, c = cell->colIndex;
  const GridPos around[] = {{r, c},         {r + 1, c},     {r, c + 1},     {r + 1, c + 1}, {r - 1, c},
                            {r, c - 1},     {r - 1, c - 1}, {r + 1, c - 1}, {r - 1, c + 1}};
  for (const GridPos p : around) {
    if (markable(mapData_->getGridAt(p).get())) cells.push_back(p);
  }
  return cells;
}

// One picture of a bitmap clip's frame on a cell, placed as the guide's are.
std::shared_ptr<runtime::display::Node> QXScene::cellPicture(BitmapClip& clip, int frame, GridPos at) const {
  auto view = std::make_shared<runtime::display::BitmapView>();
  view->setSource(clip.getBitmapData(frame));
  const auto layout = mapData_->getGridLayoutPoint(at.row, at.col);
  // Half a cell width is taken off because the layout x is the cell's middle, while the picture is
  // placed by its left edge.
  view->setPosition(layout.x + mapWidth_ / 2 - QXGrid::GRID_WIDTH / 2.0, layout.y + kMapPaddingTop);
  return view;
}

std::shared_ptr<runtime::display::Group> QXScene::addOverlay(std::size_t index) {
  auto overlay = std::make_shared<runtime::display::Group>();
  overlay->setMouseEnabled(false);
  overlay->setMouseChildren(false);
  // Held at the current child count: index 3 in a scene with two children becomes 2, which
  // appends.
  addChildAt(overlay, std::min(index, numChildren()));
  return overlay;
}

void QXScene::showMonsterRoadGuide() {
  // The old guide goes first, so at most one overlay exists and repeated calls simply redraw it.
  removeMonsterRoadGuide();
  if (!mapData_ || disposed_) return;
  monsterRoadGuideArea_ = addOverlay(2);
  const auto clip = BattleClips::one(ROAD_GUIDE_CLASS);
  if (!clip) return;
  for (const auto& [start, road] : sceneData_.monsterRoadPathMap) {
    if (!road) continue;
    const auto frames = roadGuideFrames(*road);
    for (std::size_t i = 0; i < road->size(); ++i) {
      monsterRoadGuideArea_->addChild(cellPicture(*clip, frames[i], (*road)[i].pos));
    }
  }
}

void QXScene::removeMonsterRoadGuide() {
  if (monsterRoadGuideArea_) removeChild(*monsterRoadGuideArea_);
  monsterRoadGuideArea_.reset();
}

// The old mark is removed before the new cells are looked at, so dragging onto a cell that cannot
// be marked clears the picture instead of leaving the last one.
void QXScene::addGridMark(QXGrid* cell, bool placeable) {
  removeGridMark();
  const auto cells = gridMarkCells(cell);
  if (cells.empty() || disposed_) return;
  gridMarkArea_ = addOverlay(3);
  const auto clip = BattleClips::one(GRID_MARK_CLASS);
  if (!clip) return;
  for (const GridPos p : cells) {
    auto picture = cellPicture(*clip, placeable ? 0 : 1, p);
    picture->setAlpha(0.8);
    gridMarkArea_->addChild(std::move(picture));
  }
}

// The reset makes a second call do nothing, which lets addGridMark call it without knowing whether
// a mark is shown.
void QXScene::removeGridMark() {
  if (gridMarkArea_) removeChild(*gridMarkArea_);
  gridMarkArea_.reset();
}

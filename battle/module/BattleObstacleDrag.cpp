/*
 * Lets the player place obstacles by dragging a ghost over the field, and also places a stage's
 * preset ones and removes placed ones. A drag runs from startDrag through feedback on each move to
 * drop, and endDrag undoes everything startDrag set up; a non-null holder means a drag is running.
 * Offline, a change becomes a user operation queued on the scene, while in an online fight it goes
 * out through the sendObstacle hook. The drag lock is shared with the gestures.
 */
#include "battle/module/BattleObstacleDrag.h"

#include <sstream>
#include <string>

#include "battle/module/BattleFieldGestures.h"
#include "battle/objects/QXObstacle.h"
#include "battle/scene/QXGrid.h"
#include "battle/scene/QXScene.h"
#include "battle/scene/QXSceneHud.h"
#include "battle/scene/UserOperation.h"
#include "core/QXSession.h"
#include "runtime/display/Event.h"
#include "runtime/display/Group.h"
#include "runtime/display/Stage.h"
#include "templates/QXTollgateTemplate.h"

using runtime::display::Group;
using runtime::display::Point;

BattleObstacleDrag::BattleObstacleDrag(QXScene& scene, BattleFieldGestures& gestures)
    : scene_(scene), gestures_(gestures) {}

BattleObstacleDrag::~BattleObstacleDrag() { dispose(); }

// May be called more than once: the subscription is reset and a drag is ended only if one is
// running. The destructor comes here too, so the scene and gestures must still exist then.
void BattleObstacleDrag::dispose() {
  stoneClick_.reset();
  if (holder_) endDrag();
}

// The shared lock also refuses a second drag while one runs. In an online fight only the leader
// may place obstacles.
bool BattleObstacleDrag::mayStartDrag() const {
  return !gestures_.sceneDragLock && scene_.battleSceneData().currentObstacleNum() > 0 && scene_.isAddObstacleTime &&
         (!scene_.isOnlineFight() || scene_.isLeader());
}

void BattleObstacleDrag::startDrag(Point stagePoint) {
  Group& module = gestures_.module();
  if (!mayStartDrag() || !module.stage()) return;
  ghost_ = std::make_shared<QXObstacle>(QXSession::localUserID().value_or(""));
  holder_ = std::make_shared<Group>();
  holder_->setName(HOLDER);
  holder_->setMouseChildren(false);
  holder_->addChild(ghost_);
  module.addChild(holder_);
  const Point at = module.globalToLocal(stagePoint);
  const Point offset = ghost_->getOffset();
  // Puts the ghost's offset point under the pointer: a pointer at (200, 150) with offset (20, 30)
  // places the holder at (180, 120).
  holder_->setPosition(at.x - offset.x, at.y - offset.y);
  addHitPad(*holder_, offset);
  // Released only in endDrag, so every way out of a drag has to pass through it.
  gestures_.sceneDragLock = true;
  gestures_.drag().start(holder_);
  lastGrid_.reset();
  gestures_.reportGuide(BattleFieldGestures::BATTLE_GUIDE_TYPE_CLICK_ADD_OBSTACLE, true);
}

void BattleObstacleDrag::feedback(Point stagePoint) {
  if (!ghost_) return;
  const auto cell = gestures_.gridAt(stagePoint);
  std::optional<std::pair<std::int32_t, std::int32_t>> at;
  if (cell) at = std::make_pair(cell->rowIndex, cell->colIndex);
  // Moves within one cell stop here, so the placement test and the redraw run only when the cell
  // changes. Two positions off the grid also compare equal.
  if (at == lastGrid_) return;
  lastGrid_ = at;
  const bool ok = cell && scene_.canAddObstacle(cell.get());
  scene_.removeGridMark();
  if (cell) scene_.addGridMark(cell.get(), ok);
  ghost_->showObstacleStandArea(ok);
  ghost_->setAlpha(0.6);
}

void BattleObstacleDrag::endDrag() {
  gestures_.drag().stop();
  gestures_.sceneDragLock = false;
  if (holder_)
    if (Group* parent = holder_->parent()) parent->removeChild(*holder_);
  if (ghost_) ghost_->dispose();
  holder_.reset();
  ghost_.reset();
  lastGrid_.reset();
}

void BattleObstacleDrag::drop(Point stagePoint) {
  if (!holder_) return;
  // The placing phase can end while the ghost is still on the pointer; the drop then only cleans
  // up.
  if (!scene_.isAddObstacleTime) return endDrag();
  // The last obstacle ends the drag; with more left the ghost stays on the pointer.
  if (scene_.battleSceneData().currentObstacleNum() <= 1) endDrag();
  scene_.removeGridMark();
  const auto cell = gestures_.gridAt(stagePoint);
  if (!cell || !scene_.canAddObstacle(cell.get())) {
    gestures_.reportGuide(BattleFieldGestures::BATTLE_GUIDE_TYPE_ADD_OBSTACLE_TO_STAGE, false);
    // A refused drop ends the drag however many obstacles are left; for the last one that has
    // already happened above.
    if (holder_) endDrag();
    return;
  }
  scene_.hud().hideStoneBtn();
  addAt(cell->rowIndex, cell->colIndex, true);
  // Forgetting the cell makes the next move judge it again, now that an obstacle was requested
  // there.
  lastGrid_.reset();
}

void BattleObstacleDrag::addAt(std::int32_t row, std::int32_t col, bool reportGuide) {
  if (!scene_.isOnlineFight()) {
    UserOperation op;
    // Operations use x for the column and y for the row: row 2, column 5 becomes x 5, y 2. The
    // hook takes the same order.
    op.x = col;
    op.y = row;
    scene_.addAddObstacleUserOperationData(op);
    if (reportGuide) gestures_.reportGuide(BattleFieldGestures::BATTLE_GUIDE_TYPE_ADD_OBSTACLE_TO_STAGE, true);
  } else if (scene_.isLeader() && gestures_.hooks().sendObstacle) {
    gestures_.hooks().sendObstacle(CREATE_OBSTACLE, col, row);
  }
}

void BattleObstacleDrag::clickRemoveButton(runtime::display::Node& /*button*/) {
  if (!scene_.isAddObstacleTime) return;
  // The button stands over the selected obstacle.
  if (const auto* obstacle = dynamic_cast<QXObstacle*>(scene_.currentSelectObject.lock().get()))
    if (const auto cell = obstacle->grid()) removeObstacle(*cell);
}

void BattleObstacleDrag::removeObstacle(const QXGrid& cell) {
  if (!scene_.isOnlineFight()) {
    UserOperation op;
    op.x = cell.colIndex;
    op.y = cell.rowIndex;
    scene_.addRemoveObstacleUserOperationData(op);
  } else if (gestures_.hooks().sendObstacle) {
    gestures_.hooks().sendObstacle(REMOVE_OBSTACLE, cell.colIndex, cell.rowIndex);
  }
}

void BattleObstacleDrag::setPresetStones() {
  const auto& tollgate = scene_.battleSceneData().currentTollgateTemplate;
  const std::string list = tollgate && tollgate->stone_coordinate ? *tollgate->stone_coordinate : "";
  std::stringstream pairs(list);
  std::string pair;
  while (std::getline(pairs, pair, ';')) {
    // Tested again for every pair, since the pairs before it may have used up the stock.
    if (scene_.battleSceneData().currentObstacleNum() <= 0 || !scene_.isAddObstacleTime) continue;
    if (scene_.isOnlineFight() && !scene_.isLeader()) continue;
    const auto comma = pair.find(',');
    if (comma == std::string::npos) continue;  // a malformed pair sets nothing
    char* end = nullptr;
    const long row = std::strtol(pair.c_str(), &end, 10);
    // The row number must run right up to the comma, so "3a,4" is skipped.
    if (end != pair.c_str() + comma) continue;
    const char* colText = pair.c_str() + comma + 1;
    const long col = std::strtol(colText, &end, 10);
    // Skips a column without digits and keeps both numbers in a range that fits the 32-bit cast.
    // From "3,4;5,x;6,7" the cells (3, 4) and (6, 7) are requested.
    if (end == colText || row < 0 || col < 0 || row > 10000 || col > 10000) continue;
    scene_.removeGridMark();
    addAt(static_cast<std::int32_t>(row), static_cast<std::int32_t>(col), true);
  }
  scene_.hud().hideStoneBtn();
  if (!scene_.isOnlineFight()) gestures_.reportGuide(BattleFieldGestures::BATTLE_GUIDE_TYPE_AUTO_OBSTACLE, true);
}

void BattleObstacleDrag::listenStoneButton(Group* skin) {
  runtime::display::Node* button = nullptr;
  if (skin)
    if (auto* bottom = dynamic_cast<Group*>(skin->childByName("mc_bottom"))) button = bottom->childByName("btn_stone");
  // Without the button an earlier subscription is left as it was; with it, the new one replaces
  // the old.
  if (!button) return;
  // Handled here and no further.
  stoneClick_ = button->on(runtime::display::EventType::Click, [this](runtime::display::Event& event) {
    // Stopped even when the scene ignores the mouse, so the module's click listener does not see
    // this click as it bubbles.
    event.stopPropagation();
    if (scene_.sceneMouseEnabled) setPresetStones();
  });
}

// Moving a tower in trials fights: the start lifts it off the map and out of
// the fight (operation 10), the end puts it on its new cell when queued and
// back into the fight at its tick (operation 11). Moves are queued on this
// client alone in every fight; the server hears nothing of them.
#include "battle/objects/QXTower.h"
#include "battle/scene/QXGrid.h"
#include "battle/scene/QXScene.h"
#include "battle/scene/UserOperation.h"
#include "core/QXProxyTimerManager.h"
#include "runtime/Log.h"

using Op = UserOperation;

namespace {
bool movable(const std::shared_ptr<QXGrid>& cell, const char* step) {
  if (cell && cell->tower && cell->tower->activity()) return true;
  runtime::trace(runtime::LogLevel::Warn, std::string("[QXScene] ") + step + ": no active tower on the cell");
  return false;
}
}  // namespace

void QXScene::startMoveTower(QXTower* tower) {
  if (!tower || !tower->activity() || !tower->getCurrentGrid()) return;
  UserOperation op;
  op.x = tower->getCurrentGrid()->colIndex;
  op.y = tower->getCurrentGrid()->rowIndex;
  op.userId = tower->userID();
  addOfflineUserOperation(op, Op::USER_OPERATION_TIYE_START_MOVE_TOWER);
}

void QXScene::doStartMoveTower(const std::shared_ptr<QXGrid>& cell) {
  if (!movable(cell, "start of a move")) return;
  const auto& tower = cell->tower;
  QXProxyTimerManager::defaultInstance().removeTask(*tower);
  removeSceneObject(*tower);
  removeTowerFromTowerList(*tower);
  tower->setStartMoving(false);  // still the tower of its old cell
}

void QXScene::endMoveTower(QXTower* tower, const std::shared_ptr<QXGrid>& cell) {
  if (!tower || !tower->activity() || !cell || !tower->getCurrentGrid()) return;
  UserOperation op;
  op.x = cell->colIndex;
  op.y = cell->rowIndex;
  op.lastX = tower->getCurrentGrid()->colIndex;
  op.lastY = tower->getCurrentGrid()->rowIndex;
  op.userId = tower->userID();
  addOfflineUserOperation(op, Op::USER_OPERATION_TIYE_END_MOVE_TOWER);
}

void QXScene::preEndMoveTower(const std::shared_ptr<QXGrid>& cell, const std::shared_ptr<QXGrid>& lastCell) {
  if (!cell || !lastCell || !lastCell->tower) return;
  const auto tower = lastCell->tower;
  lastCell->tower = nullptr;
  tower->setCurrentGrid(cell);
  cell->tower = tower;
  tower->setVisible(true);
  addSceneObject(tower);
  tower->replayCreatingAnimation();
  playCreatingTowerList_.push_back(tower);
}

void QXScene::doEndMoveTower(const std::shared_ptr<QXGrid>& cell) {
  if (!movable(cell, "end of a move")) return;
  const auto tower = cell->tower;
  tower->removeSummons();
  tower->setMouseEnabled(true);
  stopPlayTowerCreatingAnimation(tower);  // back on the battle clock
  addTowerToTowerList(tower);
}

// What monster skills need of the scene: the hooks their projectiles fly
// with, and the removal of a tower the angry bear destroys.
#include <algorithm>

#include "battle/objects/QXTower.h"
#include "battle/scene/QXGrid.h"
#include "battle/scene/QXScene.h"
#include "battle/scene/QXSceneTowerBattle.h"
#include "core/QXCoreServices.h"
#include "core/QXProxyTimerManager.h"
#include "runtime/Loop.h"

const std::shared_ptr<QXTowerBattle>& QXScene::towerBattle() {
  if (!towerBattle_) towerBattle_ = QXSceneTowerBattle::make(*this, mapData_.get());
  return towerBattle_;
}

void QXScene::doRemoveTowerWithoutRefund(const std::shared_ptr<QXTower>& tower) {
  if (!tower || disposed_ || !tower->activity()) return;
  // It may be the object running this event: kept to the event's end.
  if (auto* loop = QXCoreServices::findLoop()) loop->deferRelease(tower);
  if (currentSelectObject.lock() == tower) tower->select(false);
  if (const auto& cell = tower->getCurrentGrid(); cell && cell->tower == tower) cell->tower = nullptr;
  const bool joined = std::find(towerList_.begin(), towerList_.end(), tower) != towerList_.end();
  std::erase(towerList_, tower);
  std::erase(sceneTowerList_, tower);
  std::erase(playCreatingTowerList_, tower);
  if (joined) sceneData_.removeUserTowerCount(tower->userID());
  addSceneObject(tower);  // filed at its present place before it leaves the strips
  removeSceneObject(*tower);
  QXProxyTimerManager::defaultInstance().removeTask(*tower);
  tower->setActivity(false);
  tower->dispose();
}

// What monster skills need of the scene: the hooks their projectiles fly with.
#include "battle/scene/QXScene.h"
#include "battle/scene/QXSceneTowerBattle.h"

const std::shared_ptr<QXTowerBattle>& QXScene::towerBattle() {
  if (!towerBattle_) towerBattle_ = QXSceneTowerBattle::make(*this, mapData_.get());
  return towerBattle_;
}

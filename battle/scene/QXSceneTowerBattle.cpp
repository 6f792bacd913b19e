#include "battle/scene/QXSceneTowerBattle.h"

#include "battle/objects/QXBullet.h"
#include "battle/scene/BattleContext.h"
#include "battle/scene/MapData.h"
#include "battle/scene/QXGrid.h"
#include "battle/scene/QXScene.h"
#include "core/QXCoreServices.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "runtime/Loop.h"
#include "security/QXRandomSeed.h"
#include "templates/QXGridTemplate.h"
#include "templates/QXSurfaceElementTemplate.h"

namespace QXSceneTowerBattle {

std::shared_ptr<QXTowerBattle> make(QXScene& scene, const MapData* map) {
  auto hooks = std::make_shared<QXTowerBattle>();
  hooks->isHit = [](double chance) {
    auto* battle = BattleContext::find();
    return battle != nullptr && battle->fightRandomSeed().isHit(chance);
  };
  if (const auto& local = QXSession::localUserID()) hooks->localUserID = *local;
  if (map) {
    hooks->gridPoint = [map, &scene](GridPos p) { return map->getGridPoint(p.row, p.col, scene); };
  }
  hooks->surfaceEffect = [](const QXGrid& grid, std::int32_t kind) {
    const auto& row = grid.gridTemplate();
    const auto surface = row ? row->getSurfaceElementTemplate() : nullptr;
    return surface ? surface->getValue(kind) : 0.0;
  };
  hooks->addBullet = [&scene](const std::shared_ptr<QXBullet>& bullet) {
    scene.addChildAboveObject(bullet);
    QXProxyTimerManager::defaultInstance().addTask(*bullet);
  };
  hooks->removeBullet = [](QXBullet& bullet) {
    QXProxyTimerManager::defaultInstance().removeTask(bullet);
    QXCoreServices::loop().deferRelease(bullet.shared_from_this());
    if (auto* parent = bullet.parent()) parent->removeChild(bullet);
  };
  return hooks;
}

}  // namespace QXSceneTowerBattle

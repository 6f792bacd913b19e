/*
 * Builds the set of callbacks through which towers reach the scene, the map, the fight's random
 * generator and the battle clock. Towers call the hooks later, so each lambda looks up or borrows
 * what it needs at that time. The scene and the map are held without ownership.
 */
#include "battle/scene/QXSceneTowerBattle.h"

#include "battle/objects/QXBullet.h"
#include "battle/objects/QXMonster.h"
#include "battle/objects/QXTower.h"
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
#include "battle/skills/QXWarriorSkill.h"
#include "battle/skills/QXWarriorTalent.h"
#include "templates/QXSurfaceElementTemplate.h"
#include "templates/QXWarriorTemplate.h"

namespace QXSceneTowerBattle {

std::shared_ptr<QXTowerBattle> make(QXScene& scene, const MapData* map) {
  auto hooks = std::make_shared<QXTowerBattle>();
  // The battle is looked up at each draw; without one the answer is a miss and nothing is drawn
  // from the generator.
  hooks->isHit = [](double chance) {
    auto* battle = BattleContext::find();
    return battle != nullptr && battle->fightRandomSeed().isHit(chance);
  };
  if (const auto& local = QXSession::localUserID()) hooks->localUserID = *local;
  if (map) {
    // The hook keeps the bare pointer, so the map must live as long as the hook can be called.
    hooks->gridPoint = [map](GridPos p) { return map->getGridPoint(p.row, p.col); };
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
    // Takes a share of the bullet before the layer lets go of it, so the reference stays valid
    // through removeChild. The bullet must be owned by a shared_ptr.
    QXCoreServices::loop().deferRelease(bullet.shared_from_this());
    if (auto* parent = bullet.parent()) parent->removeChild(bullet);
  };
  hooks->activeAllPrincessPassiveSkill = [&scene](const std::string& userID, QXSceneObject& target, QXTower& tower) {
    // The type test comes first because the cast is unchecked; other targets answer false without
    // reaching the scene.
    return target.isMonster() && scene.activeAllPrincessPassiveSkill(userID, static_cast<QXMonster&>(target), tower);
  };
  // A summoned warrior whose time is up goes at once, without refund.
  hooks->removeTower = [&scene](QXTower& tower) { scene.removeTower(tower.getCurrentGrid()); };
  // The set stores this lambda itself, so a strong pointer in it would form a cycle and never be
  // freed.
  std::weak_ptr<QXTowerBattle> weak = hooks;
  hooks->createWarriorSkill = [weak](QXTower& tower, const std::shared_ptr<QXSceneObject>& target)
      -> std::shared_ptr<QXTowerSkillShot> {
    if (!target || !target->isMonster()) return nullptr;
    const auto& record = tower.getBattleWarriorInfo();
    const auto row = record ? record->getTemplate() : nullptr;
    return std::make_shared<QXWarriorSkill>(tower, static_cast<QXMonster&>(*target), tower.sourceID(),
                                            row ? row->skill_speed : 0, weak.lock());
  };
  hooks->createTalent = [](const std::shared_ptr<QXWarriorTalentTemplate>& row,
                           QXTower& tower) -> std::shared_ptr<QXTowerTalent> {
    return row ? std::make_shared<QXWarriorTalent>(row, tower) : nullptr;
  };
  return hooks;
}

}  // namespace QXSceneTowerBattle

/*
 * Builds the closures through which a monster reaches its battle. Those over the map share
 * ownership of it; those over the scene lock a weak pointer at each call and do nothing once the
 * scene is gone.
 */
#include "battle/scene/MonsterMoveWorld.h"

#include "battle/objects/QXNumberAnimation.h"
#include "battle/scene/MapData.h"
#include "battle/scene/QXScene.h"

namespace MonsterMoveWorld {

QXSceneObjectMoveDriver::World make(std::shared_ptr<const MapData> map, double sceneWidth,
                                    std::function<bool()> moveToCenter) {
  QXSceneObjectMoveDriver::World world;
  world.sceneWidth = sceneWidth;
  world.layoutPoint = [map](GridPos p) { return map->getGridLayoutPoint(p.row, p.col); };
  // The raw pointer outlives the temporary shared_ptr because the map's own grid keeps the cell,
  // so it is good only until the map drops its cells. Off the map it is null.
  world.gridAt = [map](GridPos p) -> const QXGrid* { return map->getGridAt(p).get(); };
  world.moveToCenter = std::move(moveToCenter);
  return world;
}

std::function<void(QXMonster&)> refileIn(const std::shared_ptr<QXScene>& scene) {
  std::weak_ptr<QXScene> weak = scene;
  return [weak](QXMonster& monster) {
    const auto s = weak.lock();
    if (!s || monster.isDisposed()) return;
    s->addSceneObject(std::static_pointer_cast<QXSceneObject>(monster.shared_from_this()));
  };
}

std::function<void(QXMonster&, const std::string&, double)> showTextIn(const std::shared_ptr<QXScene>& scene) {
  std::weak_ptr<QXScene> weak = scene;
  return [weak](QXMonster& monster, const std::string& html, double raise) {
    const auto s = weak.lock();
    if (!s) return;
    const auto head = monster.getHeadPoint(true);
    // y grows downwards: a head at y 120 with a raise of 30 puts the text at 90.
    QXNumberAnimation::play(*s, head.x, head.y - raise, html);
  };
}

}  // namespace MonsterMoveWorld

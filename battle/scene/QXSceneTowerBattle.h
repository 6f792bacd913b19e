#pragma once
// The tower hooks of a running battle, filled from its scene and map: draws
// from the fight's generator (BattleContext), cells placed by the map, the
// surface bonus of the cell's surface element, bullets on the layer above the
// objects and on the battle clock, warrior skills and talents of the
// towers (QXWarriorSkill, QXWarriorTalent). The scene adds what only it knows (focus
// list, removal, princess passives, controls) to the same set.
//
// Bullets: the layer holds them; `removeBullet` takes one off the clock and
// the layer and releases it at the end of the event, as it ends in its own tick.
#include <memory>

#include "battle/objects/QXTowerBattle.h"

class MapData;
class QXScene;

namespace QXSceneTowerBattle {

// The map may be null (no cells placed); the scene must outlive the hooks' use.
std::shared_ptr<QXTowerBattle> make(QXScene& scene, const MapData* map);

}  // namespace QXSceneTowerBattle

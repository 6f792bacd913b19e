#pragma once
// What a monster's road mover reads of its battle, built from the battle map
// and the scene: cell layout points and cells of the map, the scene's width
// and its gathering switch, and the re-filing of a monster into the scene's
// depth order. The monster fills in its own gravity point and placement.
//
// The world holds the map it was built from, so a monster keeps reading the
// cells of the map it was born on, also after the scene replaces its map.
// The scene is held weakly: after the scene is gone, re-filing does nothing.
#include <functional>
#include <memory>

#include "battle/objects/QXMonster.h"
#include "battle/objects/QXSceneObjectMoveDriver.h"

class MapData;
class QXScene;

namespace MonsterMoveWorld {

// `moveToCenter` answers whether the scene draws monsters to the centre now
// (empty: never). `sceneWidth` is the width of the map picture.
QXSceneObjectMoveDriver::World make(std::shared_ptr<const MapData> map, double sceneWidth,
                                    std::function<bool()> moveToCenter = {});

// Files a monster again into the scene's depth strip of its gravity point.
std::function<void(QXMonster&)> refileIn(const std::shared_ptr<QXScene>& scene);

}  // namespace MonsterMoveWorld

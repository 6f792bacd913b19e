#pragma once
// What a monster reads of its battle's map and scene: for its road mover the
// cell layout points and cells of the map, the scene's width and its
// gathering switch (the monster itself answers its gravity point and takes
// its place); for the monster the re-filing into the scene's depth order and
// the floating texts on the scene.
//
// The world holds the map it was built from, so a monster keeps reading the
// cells of the map it was born on, also after the scene replaces its map.
// The scene is held weakly: after the scene is gone, re-filing does nothing.
#include <functional>
#include <memory>
#include <string>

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

// Shows a battle text (a floating `QXNumberAnimation`) on the scene at the
// monster's head point in the scene, `raise` pixels higher. Display only.
std::function<void(QXMonster&, const std::string& html, double raise)> showTextIn(const std::shared_ptr<QXScene>& scene);

}  // namespace MonsterMoveWorld

#pragma once
// The owner of a buff as the kind its effect changes. A monster is told by
// its own flag: a type test on every buff start and end was a noticeable part
// of a crowded battle.
#include "battle/objects/QXMonster.h"
#include "battle/objects/QXTower.h"

struct BuffOwnerKind {
  QXTower* tower = nullptr;
  QXMonster* monster = nullptr;

  explicit BuffOwnerKind(QXSceneObject& object)
      : tower(object.isMonster() ? nullptr : dynamic_cast<QXTower*>(&object)),
        monster(object.isMonster() ? static_cast<QXMonster*>(&object) : nullptr) {}
};

#pragma once
// The base of a summons that is an attacker of its own and stands for a
// tower: the monsters credit its damage statistics to `getTower()`. Its own
// attacks do nothing; a subclass deals damage its own way.
#include <memory>
#include <string>

#include "battle/skills/summons/QXSummons.h"

class QXTower;

class QXBaseSoulEntity : public QXSummons, public QXAttacker {
 public:
  using QXSummons::QXSummons;

  void setTower(std::shared_ptr<QXTower> tower) { tower_ = std::move(tower); }
  QXTower* getTower() const { return tower_.get(); }

  void attackSceneObjectList(const SceneObjectList& /*objects*/, double /*value*/, std::int32_t /*armorIgnore*/) override {}
  void attackSceneObject(QXSceneObject& /*object*/, double /*value*/, std::int32_t /*armorIgnore*/) override {}

 private:
  std::shared_ptr<QXTower> tower_;
};

#pragma once
// A monster on the battle map: a scene object named "MonsterInScene" made
// from its monster row. This is what the targeting helpers read of it: its
// row (base HP and armour), its current HP and its progress along its road
// (the distance walked and the distance left to the end). The road walk,
// damage and death build on these fields.
#include <cstdint>
#include <memory>

#include "battle/objects/QXSceneObject.h"
#include "templates/QXMonsterTemplate.h"

class QXMonster : public QXSceneObject {
 public:
  static inline const std::string MONSTER_NAME_IN_SCENE = "MonsterInScene";

  explicit QXMonster(std::shared_ptr<const QXMonsterTemplate> row) : monsterTemplate_(std::move(row)) {
    setName(MONSTER_NAME_IN_SCENE);
    isMonster_ = true;
  }

  const std::shared_ptr<const QXMonsterTemplate>& monsterTemplate() const { return monsterTemplate_; }
  double getCurrentHP() const { return currentHP_; }
  double getMoveDestance() const { return moveDestance_; }
  double getLastRoadDestance() const { return lastRoadDestance_; }

 protected:
  std::shared_ptr<const QXMonsterTemplate> monsterTemplate_;
  double currentHP_ = 0;
  double moveDestance_ = 0;
  double lastRoadDestance_ = 0;
};

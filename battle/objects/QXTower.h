#pragma once
// A tower on the battle map: a scene object named "TowerInScene", owned by
// the user who placed it. Targeting reads its gravity point and activity;
// the warrior record, shooting and states build on it.
#include <string>

#include "battle/objects/QXSceneObject.h"
#include "core/QXGlobaldef.h"

class QXTower : public QXSceneObject {
 public:
  explicit QXTower(std::string userID = {}) : userID_(std::move(userID)) {
    setName(std::string(QXGlobaldef::TOWER_NAME_IN_SCENE));
  }
  const std::string& userID() const { return userID_; }

 protected:
  std::string userID_;
};

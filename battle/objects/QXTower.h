#pragma once
// A tower on the battle map: a scene object named "TowerInScene", owned by
// the user who placed it. Targeting reads its gravity point and activity;
// the warrior record, shooting and states build on it.
#include <cstdint>
#include <string>

#include "battle/objects/QXSceneObject.h"
#include "core/QXGlobaldef.h"

class QXTower : public QXSceneObject {
 public:
  explicit QXTower(std::string userID = {}) : userID_(std::move(userID)) {
    setName(std::string(QXGlobaldef::TOWER_NAME_IN_SCENE));
  }
  const std::string& userID() const { return userID_; }
  // Damage dealt: all of it, and the part that took hit points.
  void addDamageStatisticsValue(std::int64_t n) { damageStatistics_ += n; }
  void addEffectiveDamageStatisticsValue(std::int64_t n) { effectiveDamageStatistics_ += n; }
  std::int64_t damageStatistics() const { return damageStatistics_; }
  std::int64_t effectiveDamageStatistics() const { return effectiveDamageStatistics_; }

 protected:
  std::string userID_;
  std::int64_t damageStatistics_ = 0;
  std::int64_t effectiveDamageStatistics_ = 0;
};

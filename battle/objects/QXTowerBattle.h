#pragma once
// What towers and their bullets need of the battle they stand in, one set per
// battle, filled by the scene (as QXMonster::Battle is). Every hook is
// optional: a missing one reads as "nothing there" (no focus list, no surface
// bonus, no princess answer, no sound), except `isHit`, which falls back to
// the fight's generator (QXSession::fightRandomSeed), so a draw is never lost.
//
// Everything that reaches the simulation goes through here in the order the
// tower calls it; hooks that only show things (range display, controls,
// warrior panel, sounds) never feed anything back.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/objects/QXBulletPool.h"
#include "battle/scene/GridPos.h"
#include "runtime/display/Geometry.h"

class QXBullet;
class QXGrid;
class QXMonster;
class QXSceneObject;
class QXTower;
class QXWarriorTalentTemplate;

// A warrior skill a tower casts at one target (made at the decision, cast at
// the release). The skill kinds live with the skills; the tower only holds it.
class QXTowerSkillShot {
 public:
  virtual ~QXTowerSkillShot() = default;
  virtual const std::shared_ptr<QXSceneObject>& target() const = 0;
  virtual void active() = 0;
};

// One talent of the tower's warrior: offered every attack and auxiliary event.
class QXTowerTalent {
 public:
  virtual ~QXTowerTalent() = default;
  virtual void activeAttackTalent(QXSceneObject* monster, std::int32_t attack,
                                  const std::vector<std::shared_ptr<QXSceneObject>>* objects) = 0;
  virtual void activeAuxiliaryTalent(const std::vector<std::shared_ptr<QXSceneObject>>* objects) = 0;
  virtual void dispose() {}
};

struct QXTowerBattle {
  // One draw of the fight's generator: hit when int(r * 100) < int(p * 100).
  std::function<bool(double chance)> isHit;
  bool isBossFight = false;
  bool isTrialsFight = false;
  std::string localUserID;
  // Screen point of a cell (MapData::getGridPoint).
  std::function<runtime::display::Point(GridPos)> gridPoint;
  // The surface-element bonus of a kind on the cell; 0 without one.
  std::function<double(const QXGrid&, std::int32_t kind)> surfaceEffect;
  // The monsters the players marked with the focus operation (sorted in place).
  std::function<std::vector<std::shared_ptr<QXMonster>>*()> focusMonsterList;
  // Removes the tower on the cell at once (a summoned tower whose time is up).
  std::function<void(QXTower&)> removeTower;
  // The owner's princesses roll their passives; true when one fired.
  std::function<bool(const std::string& userID, QXSceneObject& target, QXTower& tower)> activeAllPrincessPassiveSkill;
  std::function<void(const std::shared_ptr<QXBullet>&)> addBullet;
  std::function<void(QXBullet&)> removeBullet;
  // Ended bullets of this battle, for its next shots (QXBullet::make).
  std::shared_ptr<QXBulletPool> bulletPool = std::make_shared<QXBulletPool>();
  // The warrior skill of a skill-chance hit; none makes a bullet instead.
  std::function<std::shared_ptr<QXTowerSkillShot>(QXTower&, const std::shared_ptr<QXSceneObject>& target)>
      createWarriorSkill;
  std::function<std::shared_ptr<QXTowerTalent>(const std::shared_ptr<QXWarriorTalentTemplate>&, QXTower&)>
      createTalent;
  // Display only.
  std::function<void(QXTower&)> showTowerShootRange, hideTowerShootRange;
  std::function<void(QXTower&)> showTowerCompoments, hideTowerCompoments;
  std::function<void(QXTower&)> updateWarriorInfo;
  std::function<void(const std::string& sound)> playSound;
  // The runtime clock in milliseconds (the move cool-down bar of trials fights).
  std::function<double()> nowMs;
  // The owner's recharge VIP level (the creation clip's kind).
  std::function<std::int32_t(const QXTower&)> rechargeVipLevel;
};

#pragma once
// Chained knives (warrior skill 24, warrior talent 11, a princess passive):
// one knife flies at a time, each from the monster last hit to the nearest
// active monster within `range` not yet targeted by this chain.
//   - `active` (first monster M): the monsters within range of M (M
//     included), less the targeted; none (M gone): nothing. The first target
//     is the nearest other than M, else M itself.
//   - each throw lowers `hurtTimes` by one; a chain throws at least one knife.
//   - at an arrival (the knife calls it only for a live target, before its
//     own damage): with `hurtTimes` at 0 or below the chain ends, with the
//     final explosion when both its range and attack are above 0 (one list
//     attack around the monster hit, then the explosion clip on it if it
//     still stands); otherwise the next target is the nearest live monster
//     within range of the monster hit, not targeted and not it; none ends
//     the chain without explosion.
// All damage goes through the attacker. A knife whose target died calls no
// listener: the chain stops there. The knives hold the chain until they land.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Geometry.h"

class BitmapClip;
class QXAttacker;
class QXMonster;
class QXSceneObject;
struct QXTowerBattle;

class QXCycleFlyingKnives : public std::enable_shared_from_this<QXCycleFlyingKnives> {
 public:
  using SceneObjectList = std::vector<std::shared_ptr<QXSceneObject>>;

  QXCycleFlyingKnives(std::string userID, std::shared_ptr<QXAttacker> attacker, double range, std::int32_t attack,
                      std::int32_t knives, std::shared_ptr<QXTowerBattle> battle);

  void setAssetsID(std::int32_t id) { assetsID_ = id; }
  void setBulletSource(std::string prefix) { bulletSource_ = std::move(prefix); }
  void setBulletShootAnimationName(std::string name) { shootName_ = std::move(name); }
  void setBulletExplodeAnimationName(std::string name) { explodeName_ = std::move(name); }
  void setExplodeRange(std::int32_t range) { explodeRange_ = range; }
  void setExplodeAttack(std::int32_t attack) { explodeAttack_ = attack; }
  void setExplodeBitmapMoive(std::shared_ptr<BitmapClip> clip) { explodeClip_ = std::move(clip); }
  void setBulletSpeed(std::int32_t speed) { bulletSpeed_ = speed; }

  void active(QXSceneObject& first);

  std::int32_t hurtTimes() const { return hurtTimes_; }
  const SceneObjectList& targeted() const { return targeted_; }

 private:
  void onArrive(QXSceneObject& hit);
  SceneObjectList candidates(QXSceneObject& around) const;
  void throwKnife(const std::shared_ptr<QXSceneObject>& target, runtime::display::Point from);

  std::string userID_;
  std::shared_ptr<QXAttacker> attacker_;
  double range_;
  std::int32_t attack_;
  std::int32_t hurtTimes_;
  std::weak_ptr<QXTowerBattle> battle_;
  std::int32_t assetsID_ = 0;
  std::string bulletSource_ = "bullet_";
  std::string shootName_, explodeName_;
  std::int32_t explodeRange_ = 0, explodeAttack_ = 0;
  std::shared_ptr<BitmapClip> explodeClip_;
  std::int32_t bulletSpeed_ = 200;
  SceneObjectList targeted_;
  std::shared_ptr<QXSceneObject> nearestMonster_;
};

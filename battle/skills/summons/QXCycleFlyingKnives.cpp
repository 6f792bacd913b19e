/*
 * Sends one knife after another from monster to monster. active picks the first target, and each
 * hit leads through onArrive either to the next throw or, after the last knife, to the explosion.
 * targeted_ collects the monsters picked so far and goes into each search. A flying knife's
 * listener holds this object, so the caller need not keep it.
 */
#include "battle/skills/summons/QXCycleFlyingKnives.h"

#include <algorithm>

#include "battle/objects/QXAttacker.h"
#include "battle/objects/QXBullet.h"
#include "battle/scene/QXGlobalFunctionTargeting.h"
#include "core/LOGGER.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobaldef.h"
#include "runtime/Loop.h"
#include "runtime/numbers.h"

QXCycleFlyingKnives::QXCycleFlyingKnives(std::string user, std::shared_ptr<QXAttacker> attacker, double range,
                                         std::int32_t attack, std::int32_t knives,
                                         std::shared_ptr<QXTowerBattle> battle)
    : userID_(std::move(user)),
      attacker_(std::move(attacker)),
      range_(range),
      attack_(attack),
      hurtTimes_(knives),
      battle_(battle) {}

QXCycleFlyingKnives::SceneObjectList QXCycleFlyingKnives::candidates(QXSceneObject& around) const {
  auto found = QXGlobalFunction::getObjectListInObjectRange(&around, runtime::cutInt32(range_),
                                                            QXGlobaldef::IN_RANGE_OBJECT_TYPE_MONSTER, &targeted_);
  return found ? *found : SceneObjectList{};
}

void QXCycleFlyingKnives::active(QXSceneObject& first) {
  const auto near = candidates(first);
  if (near.empty()) return;
  auto target = QXGlobalFunction::getNearestSceneObject(first, near);
  // Monsters are near but none came back as the nearest, so the knife goes for the first object
  // itself.
  if (!target) target = std::static_pointer_cast<QXSceneObject>(first.shared_from_this());
  // Noted before the throw, so the search made on arrival already knows this target.
  targeted_.push_back(target);
  throwKnife(target, first.getGravityPoint(true));
}

void QXCycleFlyingKnives::throwKnife(const std::shared_ptr<QXSceneObject>& target, runtime::display::Point from) {
  auto battle = battle_.lock();
  if (!battle) {
    LOGGER_WARN("[QXCycleFlyingKnives]no battle to fly the knives in");
    return;
  }
  nearestMonster_ = target;
  auto knife = std::make_shared<QXBullet>(battle, attacker_.get(), bulletSource_, assetsID_, target, bulletSpeed_);
  if (!shootName_.empty()) knife->setShootAnimationName(shootName_);
  if (!explodeName_.empty()) knife->setExplodeAnimationName(explodeName_);
  auto self = shared_from_this();
  knife->setOnShootSceneObjectListener([self](QXBullet&, QXSceneObject& hit) {
    // The listener may hold the last reference; the loop keeps this object alive until onArrive
    // has returned.
    QXCoreServices::loop().deferRelease(self);
    self->onArrive(hit);
  });
  // Counted at the throw, not at the hit: with 3 knives the count reads 2, 1, 0, and the third hit
  // finds 0 and explodes.
  --hurtTimes_;
  knife->shoot(userID_, attack_, from);
}

void QXCycleFlyingKnives::onArrive(QXSceneObject& hit) {
  nearestMonster_ = nullptr;
  if (hurtTimes_ <= 0) {
    if (explodeRange_ > 0 && explodeAttack_ > 0) {
      auto around = QXGlobalFunction::getObjectListInObjectRange(&hit, explodeRange_,
                                                                 QXGlobaldef::IN_RANGE_OBJECT_TYPE_MONSTER);
      if (attacker_) attacker_->attackSceneObjectList(around ? *around : SceneObjectList{}, explodeAttack_, 0);
      // An inactive target shows no explosion, though the damage around it has been dealt.
      if (explodeClip_ && hit.activity()) QXGlobalFunction::playExpodeAnimation(&hit, explodeClip_);
    }
    return;
  }
  const auto near = candidates(hit);
  auto next = QXGlobalFunction::getNearestSceneObject(hit, near);
  // With no further monster the chain ends here, without an explosion, even if knives are left.
  if (!next) return;
  targeted_.push_back(next);
  throwKnife(next, hit.getGravityPoint(true));
}

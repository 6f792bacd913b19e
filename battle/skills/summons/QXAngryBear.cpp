/*
 * Runs the bear as a chain of callbacks: endCreate plays the preparation clip, its last frame
 * starts the charge, a timer ends the charge, and the end clip launches the strike and disposes
 * the bear. A stage without its clip is passed over or goes on without a picture. The callbacks
 * hold the bear weakly and released_ stops the late ones. The strike belongs to the scene, not to
 * the bear, so disposing the bear does not cut it short.
 */
#include "battle/skills/summons/QXAngryBear.h"

#include "battle/objects/BattleClips.h"
#include "battle/objects/QXMonster.h"
#include "battle/objects/QXTower.h"
#include "battle/scene/QXScene.h"
#include "battle/skills/QXSkill.h"
#include "battle/skills/summons/MonsterSkillObjects.h"
#include "core/QXCoreServices.h"
#include "core/QXProxyTimer.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "enum/KeyPointNames.h"
#include "runtime/Loop.h"

namespace {
const std::string kFrameKey = "frame_key";

// The strike on the tower: it runs to its end even when the bear is gone.
void playStrike(const std::shared_ptr<BitmapClip>& clip, const std::shared_ptr<QXTower>& tower) {
  const auto& scene = QXSession::currentScene();
  // The tower's activity is tested here and again at the key frame, because the tower can go while
  // the clip is still running.
  if (!scene || !tower || !tower->activity()) return;
  tower->mouseEnabled(false);
  if (!clip) {
    // Without its picture the strike still lands.
    scene->doRemoveTower(tower->getCurrentGrid(), false);
    return;
  }
  auto effect = std::make_shared<BaseAnimation>(clip);
  effect->setMouseEnabled(false);
  // The tower's point is the scene's, wherever the centring has moved the scene.
  const auto local = scene->aboveObjectLayer().globalToLocal(scene->localToGlobal(tower->getGravityPoint(true)));
  const auto g = effect->getGravityPoint(false);
  effect->setPosition(local.x - g.x, local.y - g.y);
  scene->addChildAboveObject(effect);
  // A strong pointer in the script would keep the tower alive for as long as the clip lives.
  std::weak_ptr<QXTower> weakTower = tower;
  effect->addEnterFrame([weakTower](BaseAnimation& played) {
    if (played.getCurrentFrameName() != kFrameKey) return;
    const auto target = weakTower.lock();
    const auto& s = QXSession::currentScene();
    if (target && target->activity() && s) s->doRemoveTower(target->getCurrentGrid(), false);
  });
  QXSkill::playOnceAndRelease(effect);
}
}  // namespace

QXAngryBear::QXAngryBear(std::string asset, std::shared_ptr<QXMonster> monster, std::shared_ptr<QXTower> tower)
    : asset_(std::move(asset)), currentMonster_(monster), currentTower_(std::move(tower)) {
  clips_ = BattleClips::many(asset_);
  if (!clips_) MonsterSkillObjects::logOnce("[QXAngryBear] no clip set " + asset_ + ": the bear shows nothing");
}

QXAngryBear::~QXAngryBear() = default;

// Null until a shared pointer owns the bear, so endCreate and the later stages must run on a bear
// that is already shared.
std::shared_ptr<QXAngryBear> QXAngryBear::self() {
  return std::static_pointer_cast<QXAngryBear>(weak_from_this().lock());
}

// A missing set and a missing name both give null, and the callers go on without the picture: with
// no clips at all, endCreate goes straight to the charge and the charge's end straight to the
// strike.
std::shared_ptr<BitmapClip> QXAngryBear::child(const std::string& name) const {
  if (!clips_) return nullptr;
  const auto it = clips_->find(name);
  return it == clips_->end() ? nullptr : it->second;
}

const runtime::display::Point& QXAngryBear::getGravityPoint(bool global) {
  if (const auto monster = currentMonster_.lock()) return monster->getGravityPoint(global);
  // The result is a reference to one member that the next call overwrites, so a caller needing
  // both the local and the global point must copy the first.
  ownGravity_ = global ? localToGlobal({0, 0}) : runtime::display::Point{0, 0};
  return ownGravity_;
}

void QXAngryBear::endCreate() {
  const auto monster = currentMonster_.lock();
  if (!monster) return;
  const auto* mover = monster->getSceneObjectMoveDriver();
  const auto direction = MonsterSkillObjects::directionClip(mover ? mover->getCurrentMoveDirection() : 0);
  suffix_ = direction.suffix;
  flip_ = direction.flip;
  setPosition(monster->x(), monster->y());
  MonsterSkillObjects::joinScene(*this);
  // Lifted when the charge ends, and once more in dispose for a bear that ends before that.
  if (auto* m = monster->getSceneObjectMoveDriver()) m->setStopForActiveSkill(true);
  monster->setCanNotAddDebuff(true);
  monster->getPixels()->setVisible(false);

  if (currentTower_) {
    if (auto clip = child("buff")) {
      towerBuff_ = std::make_shared<BaseAnimation>(clip);
      towerBuff_->setMouseEnabled(false);
      currentTower_->addObjectChild(towerBuff_, true);
      // Both points are local, the head to the tower and the gravity point to the clip, so their
      // difference places the clip among the tower's children.
      const auto head = currentTower_->getHeadPoint(false);
      const auto g = towerBuff_->getGravityPoint(false);
      towerBuff_->setPosition(head.x - g.x, head.y - g.y);
      towerBuff_->play(false);
    }
  }
  // The monster's local point serves in the bear's coordinates because the bear was just put at
  // the monster's x and y.
  prepare_ = MonsterSkillObjects::addChildClip(*this, child("skill_prepare" + suffix_), monster->getGravityPoint(false));
  if (!prepare_) {
    startCharge();  // no preparation clip: the charge starts at once
    return;
  }
  // The bear owns the clip and the clip owns its script, so a strong capture would keep both alive
  // in a cycle.
  std::weak_ptr<QXAngryBear> weak = self();
  prepare_->addLastFrameScript([weak](BaseAnimation&) {
    const auto bear = weak.lock();
    // A disposed bear may still be held elsewhere, so a successful lock alone does not mean that
    // it may go on.
    if (!bear || bear->released_) return;
    MonsterSkillObjects::releaseChildClip(bear->prepare_);
    bear->startCharge();
  });
  prepare_->play(true, flip_);
}

// The timer is started even when the charge clip is missing or the monster is gone, so the length
// of the charge never depends on a picture.
void QXAngryBear::startCharge() {
  if (const auto monster = currentMonster_.lock()) {
    charge_ = MonsterSkillObjects::addChildClip(*this, child("storage_capacity" + suffix_), monster->getGravityPoint(false));
    if (charge_) charge_->play(false, flip_);
  }
  auto& clock = QXProxyTimerManager::defaultInstance();
  // lastTime_ is read only here, so setLastTime must come before the charge starts. A fraction of
  // a millisecond is cut off.
  chargeTimer_ = std::make_shared<QXProxyTimer>(clock, clock.timeTransformTick(static_cast<int>(lastTime_)), 1);
  std::weak_ptr<QXAngryBear> weak = self();
  chargeTimer_->setTimerComplete([weak](QXProxyTimer&) {
    if (auto bear = weak.lock()) bear->stopPlayStorageCapacityAnimation();
  });
  chargeTimer_->start();
  charging_ = true;
}

void QXAngryBear::stopPlayStorageCapacityAnimation() {
  if (released_) return;
  charging_ = false;
  MonsterSkillObjects::releaseChildClip(charge_);
  // The monster is let go before the end clip plays; its body stays hidden until dispose.
  if (const auto monster = currentMonster_.lock())
    if (auto* m = monster->getSceneObjectMoveDriver()) m->setStopForActiveSkill(false);
  if (activity()) playSkillEndAnimation();
  else dispose();  // calmed by the well: the tower is spared
}

void QXAngryBear::playSkillEndAnimation() {
  const auto monster = currentMonster_.lock();
  end_ = monster ? MonsterSkillObjects::addChildClip(*this, child("skill_end" + suffix_), monster->getGravityPoint(false))
                 : nullptr;
  // Without an end clip there is no key frame to wait for, so the strike starts now and the bear
  // ends at once.
  if (!end_) {
    playStrike(child("effect"), currentTower_);
    dispose();
    return;
  }
  std::weak_ptr<QXAngryBear> weak = self();
  end_->addEnterFrame([weak](BaseAnimation& played) {
    const auto bear = weak.lock();
    if (bear && !bear->released_ && played.getCurrentFrameName() == kFrameKey)
      playStrike(bear->child("effect"), bear->currentTower_);
  });
  end_->addLastFrameScript([weak](BaseAnimation&) {
    if (const auto bear = weak.lock()) bear->dispose();
  });
  end_->play(true, flip_);
}

void QXAngryBear::playWaterBuffAnimation(const std::shared_ptr<BitmapClip>& water) {
  // charge_ is null before and after the charge, and also when the charge has no clip to take the
  // head point from.
  if (!charge_ || !water || released_) return;
  const auto& clip = charge_->clip();
  // The flip goes along so that the head point is mirrored together with the picture.
  const auto head = clip ? clip->getPoint(KeyPointNames::POINT_NAME_HEAD_POINT, flip_) : runtime::display::Point{};
  auto animation = std::make_shared<BaseAnimation>(water);
  animation->setMouseEnabled(false);
  const auto g = animation->getGravityPoint(false);
  // With the charge clip at (10, -20), the head at (5, -30) and the water's gravity point at (8,
  // 12), the water goes to (7, -62).
  animation->setPosition(charge_->x() + head.x - g.x, charge_->y() + head.y - g.y);
  // The water is a child of the bear, not of the charge clip, so releasing that clip does not take
  // the water with it.
  addChild(animation);
  QXSkill::playOnceAndRelease(animation);
}

void QXAngryBear::dispose() {
  if (released_) return;
  // Set before onEnd_ and the monster are called, so a call that comes back into dispose returns
  // at once.
  released_ = true;
  // Told first, so the well stops watering a bear that is ending.
  if (onEnd_) onEnd_(*this);
  MonsterSkillObjects::releaseChildClip(end_);
  MonsterSkillObjects::releaseChildClip(charge_);
  MonsterSkillObjects::releaseChildClip(prepare_);
  const auto monster = currentMonster_.lock();
  if (monster) {
    // The slot is emptied only while it still holds this bear; another summons put there since
    // stays.
    if (monster->getSummons().get() == this) monster->removeSummons();
    // A monster that died meanwhile stays hidden behind its death clip.
    if (monster->activity()) monster->getPixels()->setVisible(true);
    monster->setCanNotAddDebuff(false);
    if (auto* m = monster->getSceneObjectMoveDriver()) m->setStopForActiveSkill(false);
  }
  MonsterSkillObjects::leaveScene(*this);
  if (chargeTimer_) {
    chargeTimer_->destroy();
    // This may run inside the timer's own completion call, so the timer is freed later by the
    // loop.
    if (auto* loop = QXCoreServices::findLoop()) loop->deferRelease(chargeTimer_);
    chargeTimer_ = nullptr;
  }
  MonsterSkillObjects::releaseChildClip(towerBuff_);
  QXSceneObject::dispose();
}

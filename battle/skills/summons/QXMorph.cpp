/*
 * Plays a transform clip over a halted monster and then swaps the monster for another one.
 * endCreate sets everything up and hangs two callbacks on the clip: one hides the old monster, the
 * other replaces it and ends the morph. Disposal can come from the clip's end or from the old
 * monster's release, so a released flag lets only the first through. A count per asset, shared by
 * the morphs of one context, decides when the clip leaves the cache.
 */
#include "battle/skills/summons/QXMorph.h"

#include <algorithm>
#include <map>

#include "battle/objects/BattleClips.h"
#include "battle/objects/QXMonster.h"
#include "battle/scene/QXGlobalFunctionTargeting.h"
#include "battle/scene/QXScene.h"
#include "battle/skills/summons/MonsterSkillObjects.h"
#include "core/QXContext.h"
#include "core/QXCoreServices.h"
#include "core/QXSession.h"
#include "runtime/Loop.h"
#include "templates/RegistryLookup.h"

namespace {
// Running morphs per transform class: the shared clip stays cached while one plays.
struct RunningMorphs {
  std::map<std::string, int, std::less<>> count;
};
RunningMorphs& running() { return QXContext::current().slot<RunningMorphs>(); }
}  // namespace

QXMorph::QXMorph(std::string asset, std::shared_ptr<QXMonster> monster, std::int32_t morphMonsterTemplateID)
    : asset_(std::move(asset)), monster_(monster), morphMonsterTemplateID_(morphMonsterTemplateID) {
  setMouseEnabled(false);
}

// The result is a reference, so the fallback for a vanished monster is stored in a member rather
// than returned from a local.
const runtime::display::Point& QXMorph::getGravityPoint(bool global) {
  if (const auto monster = monster_.lock()) return monster->getGravityPoint(global);
  ownGravity_ = global ? localToGlobal({0, 0}) : runtime::display::Point{0, 0};
  return ownGravity_;
}

void QXMorph::endCreate() {
  const auto monster = monster_.lock();
  if (!monster) return;
  auto clip = BattleClips::one(asset_);
  if (!clip) {
    MonsterSkillObjects::logOnce("[QXMorph] no transform clip " + asset_ + ": no morph");
    dispose();
    return;
  }
  ++running().count[asset_];
  // Pairs the count with its decrement in dispose: a morph that found no clip never counted and
  // must not lower the count of others.
  holdsClip_ = true;
  setPosition(monster->x(), monster->y());
  transform_ = MonsterSkillObjects::addChildClip(*this, clip, monster->getGravityPoint(false));
  if (auto* mover = monster->getSceneObjectMoveDriver()) mover->setStopForActiveSkill(true);
  monster->setCanNotAddDebuff(true);
  MonsterSkillObjects::joinScene(*this);
  if (const auto& scene = QXSession::currentScene()) QXGlobalFunction::shake(scene, SHAKE_MS, 1);
  // The morph owns the clip and the clip owns these callbacks, so a strong pointer here would form
  // a cycle and neither would be freed.
  std::weak_ptr<QXMorph> weak = std::static_pointer_cast<QXMorph>(weak_from_this().lock());
  transform_->addEnterFrame([weak](BaseAnimation& played) {
    const auto morph = weak.lock();
    if (!morph || morph->released_ || played.getCurrentFrameName() != FRAME_EFFECT) return;
    if (const auto old = morph->monster_.lock()) old->setVisible(false);
  });
  transform_->addLastFrameScript([weak](BaseAnimation&) {
    // This local reference keeps the morph alive through replace, where the old monster may let go
    // of it.
    const auto morph = weak.lock();
    if (!morph || morph->released_) return;
    MonsterSkillObjects::releaseChildClip(morph->transform_);
    morph->replace();
    morph->dispose();  // already done when the old monster's release took it
  });
  transform_->play(true);
}

void QXMorph::replace() {
  const auto old = monster_.lock();
  const auto& scene = QXSession::currentScene();
  if (!old || old->isDisposed() || !scene) return;
  auto row = tables::lookup(&QXTemplateDataManager::monsterLoader, morphMonsterTemplateID_);
  if (row) {
    const auto& road = old->getRoadPath();
    auto next = scene->createMonster(old->getMaxHP(), road, std::move(row), old->getDropFood(), 0,
                                     old->getMonsterResistanceTemplateMap());
    const auto last = road ? static_cast<std::int32_t>(road->size()) - 1 : 0;
    // On a road of 10 points the last index is 9: an old index of 3 becomes 5, and 8 becomes 9
    // instead of 10. Without a road the limit is 0.
    next->setRoadPathIndex(std::min(old->getCurrentRoadPathIndex() + 2, last));
    scene->addMonster(next);
  } else {
    MonsterSkillObjects::logOnce("[QXMorph] no monster row " + std::to_string(morphMonsterTemplateID_));
  }
  // Comes last because the new monster is built from the old one's hit points, road, drop and
  // resistances. It also runs when no row was found, so the old monster then leaves without a
  // successor.
  old->dispose();  // not a kill: nothing counted, nothing drops
}

void QXMorph::dispose() {
  if (released_) return;
  released_ = true;
  if (auto* loop = QXCoreServices::findLoop()) loop->deferRelease(weak_from_this().lock());
  MonsterSkillObjects::releaseChildClip(transform_);
  if (const auto monster = monster_.lock(); monster && !monster->isDisposed()) {
    // The slot is emptied only if it still holds this morph, so another summons there is left in
    // place.
    if (monster->getSummons().get() == this) monster->removeSummons();
    if (auto* mover = monster->getSceneObjectMoveDriver()) mover->setStopForActiveSkill(false);
    monster->setCanNotAddDebuff(false);
  }
  MonsterSkillObjects::leaveScene(*this);
  if (holdsClip_) {
    holdsClip_ = false;
    // With two morphs of one asset the first to end brings the count to 1 and the clip stays; the
    // second brings it to 0 and evicts it.
    if (--running().count[asset_] <= 0) {
      running().count.erase(asset_);
      if (auto* cache = BitmapClipManager::instance()) cache->removeBitmapMovie(asset_);
    }
  }
  QXSceneObject::dispose();
}

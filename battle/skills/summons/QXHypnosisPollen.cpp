/*
 * Plays a clip in place of a halted monster and hands a debuff to a tower partway through. The
 * first step runs inside endCreate and the later ones come from the battle clock, all through the
 * same method. Disposal restores the monster, and a released flag keeps every later call from
 * acting twice. Monster and tower are held weakly, so each use first checks that they still exist.
 */
#include "battle/skills/summons/QXHypnosisPollen.h"

#include "battle/objects/BattleClips.h"
#include "battle/objects/QXMonster.h"
#include "battle/objects/QXTower.h"
#include "battle/skills/QXBaseBuff.h"
#include "battle/skills/summons/MonsterSkillObjects.h"
#include "core/QXCoreServices.h"
#include "core/QXProxyTimerManager.h"
#include "runtime/Loop.h"

QXHypnosisPollen::QXHypnosisPollen(std::string asset, std::shared_ptr<QXMonster> monster,
                                   std::shared_ptr<QXTower> tower)
    : monster_(monster), tower_(tower) {
  if (auto clips = BattleClips::many(asset)) setClipMap(std::move(clips));
  else MonsterSkillObjects::logOnce("[QXHypnosisPollen] no clip set " + asset + ": the pollen shows nothing");
  setMouseEnabled(false);
}

// Until endCreate has picked the directional clip, the default movie stands in.
const std::shared_ptr<BitmapClip>& QXHypnosisPollen::getCurrentMovie() { return clip_ ? clip_ : defaultMovie(); }

void QXHypnosisPollen::endCreate() {
  const auto monster = monster_.lock();
  if (!monster) return;
  monster->setCanNotAddDebuff(true);
  if (auto* mover = monster->getSceneObjectMoveDriver()) mover->setStopForActiveSkill(true);
  monster->getPixels()->setVisible(false);
  const auto direction = MonsterSkillObjects::directionClip(
      monster->getSceneObjectMoveDriver() ? monster->getSceneObjectMoveDriver()->getCurrentMoveDirection() : 0);
  clipName_ = "attack" + direction.suffix;
  flip_ = direction.flip;
  clip_ = getMovie(clipName_);
  if (!clip_) {
    MonsterSkillObjects::logOnce("[QXHypnosisPollen] no clip " + clipName_ + ": no debuff");
    dispose();
    return;
  }
  setPosition(monster->x(), monster->y());
  step(QXProxyTimerManager::defaultInstance().getCurrentTick());
  // A very short clip can already end in the first step, and a disposed pollen must not join the
  // scene or the clock.
  if (released_) return;
  MonsterSkillObjects::joinScene(*this);
  QXProxyTimerManager::defaultInstance().addTask(*this);
  onClock_ = true;
}

void QXHypnosisPollen::update(int tick) {
  if (!released_) step(tick);
}

void QXHypnosisPollen::step(int tick) {
  playFrame(clipName_, flip_);
  AbstractAnimation::update(tick);
  if (getCurrentFrameName() == FRAME_KEY && buff_) {
    const auto tower = tower_.lock();
    if (tower && tower->activity()) tower->addBuff(buff_);
    // Dropped even when the tower was gone or inactive, so the debuff gets one chance only.
    buff_ = nullptr;
  }
  if (getFrame(clipName_) >= getTotalFrame(clipName_) - 1) dispose();
}

void QXHypnosisPollen::dispose() {
  if (released_) return;
  released_ = true;
  // The loop gets a reference first, as leaving the scene and clock below may drop others while
  // this method still runs.
  if (auto* loop = QXCoreServices::findLoop()) loop->deferRelease(weak_from_this().lock());
  if (const auto monster = monster_.lock(); monster && !monster->isDisposed()) {
    monster->setCanNotAddDebuff(false);
    if (auto* mover = monster->getSceneObjectMoveDriver()) mover->setStopForActiveSkill(false);
    // A monster that died meanwhile stays hidden behind its death clip.
    if (monster->activity()) monster->getPixels()->setVisible(true);
  }
  MonsterSkillObjects::leaveScene(*this);
  if (onClock_) QXProxyTimerManager::defaultInstance().removeTask(*this);
  onClock_ = false;
  QXSceneObject::dispose();
}

/*
 * Sends a skill's hits to the battle's attack routine and runs its one-shot animations. A single
 * target is wrapped in a list of one and goes through the virtual list attack. An effect clip is
 * wrapped in a new animation, placed, attached to its object and played, and the last-frame
 * handler takes it away again.
 */
#include "battle/skills/QXSkill.h"

#include <exception>

#include "battle/objects/BitmapClipManager.h"
#include "battle/objects/QXSceneObject.h"
#include "battle/scene/QXGlobalFunctionTargeting.h"
#include "core/LOGGER.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobaldef.h"
#include "runtime/Loop.h"

void QXSkill::attackSceneObjectList(const SceneObjectList& objects, double attack, std::int32_t armorIgnore,
                                    const OnHit& onHit) {
  if (userID.empty()) {
    LOGGER_WARN("[QXSkill.attackSceneObjectList]no user id, no attack");
    return;
  }
  QXGlobalFunction::attackMonsterList(this, userID, objects, attack, armorIgnore, onHit, false);
}

void QXSkill::attackSceneObject(QXSceneObject& object, double attack, std::int32_t armorIgnore) {
  if (!object.activity()) return;
  // Locking the weak pointer gives null for an unowned object, where shared_from_this would throw.
  auto shared = std::static_pointer_cast<QXSceneObject>(object.weak_from_this().lock());
  if (!shared) return;  // an object no one owns is not on the battle map
  attackSceneObjectList(SceneObjectList{std::move(shared)}, attack, armorIgnore);
}

void QXSkill::playObjectEffect(QXSceneObject& object, const std::shared_ptr<BitmapClip>& clip) {
  if (!clip || !object.activity()) return;
  auto animation = std::make_shared<BaseAnimation>(clip);
  const auto at = QXGlobalFunction::getSkillPositionPoint(object, clip.get(), false);
  const auto gravity = animation->getGravityPoint(false);
  // The position is that of the animation's origin: for a target point of (50, 20) and a gravity
  // point of (10, 5) it is (40, 15).
  animation->setPosition(at.x - gravity.x, at.y - gravity.y);
  object.addObjectChild(animation, true);
  playOnceAndRelease(animation);
}

void QXSkill::playOnceAndRelease(const std::shared_ptr<BaseAnimation>& animation) {
  animation->addLastFrameScript(leaveAndRelease);
  animation->play(true);
}

void QXSkill::leaveAndRelease(BaseAnimation& played) {
  // Must come first: leaving the parent may drop the last other reference, and the animation is
  // still used by dispose below.
  QXCoreServices::loop().deferRelease(played.shared_from_this());
  if (auto* parent = played.parent()) parent->removeChild(played);
  played.dispose();
}

std::shared_ptr<BitmapClip> QXSkill::battleClip(const std::string& className) {
  BitmapClipManager* cache = BitmapClipManager::instance();
  if (!cache) return nullptr;
  try {
    return cache->createByDefinition(className);
  } catch (const std::exception& error) {
    LOGGER_WARN("[QXSkill.battleClip]", error.what());
    return nullptr;
  }
}

/*
 * Helpers that act on the object passed in and keep no state but the lines already logged, which
 * live in a slot of the battle context. An object filed by joinScene is taken out by leaveScene. A
 * clip from addChildClip comes back placed but not started: the caller adds its scripts, plays it
 * and later hands the same pointer to releaseChildClip.
 */
#include "battle/skills/summons/MonsterSkillObjects.h"

#include <set>

#include "battle/objects/BaseAnimation.h"
#include "battle/objects/QXSceneObject.h"
#include "battle/objects/QXSceneObjectMoveDriver.h"
#include "battle/scene/QXGlobalFunctionTargeting.h"
#include "battle/scene/QXScene.h"
#include "core/QXContext.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "runtime/Log.h"
#include "runtime/Loop.h"

namespace MonsterSkillObjects {

namespace {
struct MissingLog {
  std::set<std::string, std::less<>> said;
};
}  // namespace

DirectionClip directionClip(int moveDirection) {
  switch (moveDirection) {
    case QXSceneObjectMoveDriver::MOVE_DIRECTION_NORTHEAST: return {"_tr", AbstractAnimation::TYPE_NONE};
    case QXSceneObjectMoveDriver::MOVE_DIRECTION_NORTHWEST: return {"_tr", AbstractAnimation::FLIP_TYPE_HORIZONTAL};
    case QXSceneObjectMoveDriver::MOVE_DIRECTION_SOUTHWEST: return {"_br", AbstractAnimation::FLIP_TYPE_HORIZONTAL};
    default: return {"_br", AbstractAnimation::TYPE_NONE};
  }
}

// Needs an object that a shared pointer already owns; from a constructor the call would file
// nothing.
void joinScene(QXSceneObject& object) {
  const auto& scene = QXSession::currentScene();
  auto self = std::static_pointer_cast<QXSceneObject>(object.weak_from_this().lock());
  if (scene && self) scene->addSceneObject(self);
}

void leaveScene(QXSceneObject& object) {
  const auto& scene = QXSession::currentScene();
  if (!scene) return;
  // Only the refiling needs a shared owner; the removal below runs without one too.
  if (auto self = std::static_pointer_cast<QXSceneObject>(object.weak_from_this().lock())) scene->addSceneObject(self);
  scene->removeSceneObject(object);
}

std::shared_ptr<BaseAnimation> addChildClip(QXSceneObject& holder, const std::shared_ptr<BitmapClip>& clip,
                                            runtime::display::Point at) {
  if (!clip) return nullptr;
  auto animation = std::make_shared<BaseAnimation>(clip);
  animation->setMouseEnabled(false);
  const bool above = QXGlobalFunction::getSkillFloorType(clip.get()) == QXGlobaldef::IN_SCENE_OBJECT_LAYER_ABOVE_PIXELS;
  holder.addObjectChild(animation, above);
  // Subtracting the gravity point lands it on `at`: with at (30, 40) and gravity (10, 25) the
  // child's origin goes to (20, 15).
  const auto g = animation->getGravityPoint(false);
  animation->setPosition(at.x - g.x, at.y - g.y);
  return animation;
}

void releaseChildClip(std::shared_ptr<BaseAnimation>& animation) {
  if (!animation) return;
  animation->setVisible(false);
  animation->dispose();
  if (auto* parent = animation->parent()) parent->removeChild(*animation);
  // The caller may be one of this clip's own frame scripts, so the loop holds the clip until that
  // script has returned. Nulling the caller's pointer makes a second release do nothing.
  if (auto* loop = QXCoreServices::findLoop()) loop->deferRelease(animation);
  animation = nullptr;
}

void logOnce(const std::string& line) {
  if (QXContext::current().slot<MissingLog>().said.insert(line).second) runtime::trace(runtime::LogLevel::Warn, line);
}

}  // namespace MonsterSkillObjects

#pragma once
// What the three monster skill objects (the angry bear, the hypnosis pollen,
// the morph) share: the clip suffix and flip of a road direction, their
// place in the scene's depth strips, and their child clips placed on a
// reference point above or below the body by the clip's key points.
//
// Direction: north-east "_tr", south-east "_br", north-west "_tr" mirrored,
// south-west "_br" mirrored. A monster that has taken no road step yet has
// no direction; it gets "_br" unmirrored, so the cast still plays and ends.
#include <memory>
#include <string>

#include "runtime/display/Geometry.h"

class BaseAnimation;
class BitmapClip;
class QXSceneObject;

namespace MonsterSkillObjects {

struct DirectionClip {
  std::string suffix;
  int flip = 0;
};
DirectionClip directionClip(int moveDirection);

// Files the object into the running scene's strips (nothing without a scene).
void joinScene(QXSceneObject& object);
// Filed again at its present place, then taken out of the strips.
void leaveScene(QXSceneObject& object);

// A play-once child of `holder` showing `clip`, its gravity point on `at`
// (the holder's coordinates), above the body when the clip has
// "mc_logic_abovePoint"; it takes no pointer. Null for a null clip.
std::shared_ptr<BaseAnimation> addChildClip(QXSceneObject& holder, const std::shared_ptr<BitmapClip>& clip,
                                            runtime::display::Point at);
// Hides the child, takes it off its holder and releases it at the event's end.
void releaseChildClip(std::shared_ptr<BaseAnimation>& animation);

// Logs the line once per battle context.
void logOnce(const std::string& line);

}  // namespace MonsterSkillObjects

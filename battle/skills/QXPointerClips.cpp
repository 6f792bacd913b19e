/*
 * Looks clips up by name, wraps each in its own animation and moves it with the pointer. make
 * builds, addToScene also hides and attaches, and showAt and hide then switch the result on and
 * off.
 */
#include "battle/skills/QXPointerClips.h"

#include "battle/scene/QXScene.h"

namespace QXPointerClips {

std::shared_ptr<BaseAnimation> make(const BitmapClipManager::BucketHandle& clips, const std::string& name) {
  if (!clips) return nullptr;
  const auto found = clips->find(name);
  if (found == clips->end()) return nullptr;
  auto clip = std::make_shared<BaseAnimation>(found->second);
  clip->setMouseEnabled(false);
  return clip;
}

std::shared_ptr<BaseAnimation> addToScene(const BitmapClipManager::BucketHandle& clips, const std::string& name,
                                          QXScene* scene) {
  auto clip = make(clips, name);
  if (!clip) return nullptr;
  clip->setVisible(false);
  clip->setMouseChildren(false);
  // Without a scene the clip is still returned, hidden and attached to nothing.
  if (scene) scene->addChild(clip);
  return clip;
}

void showAt(BaseAnimation* clip, runtime::display::Point pointer, bool once) {
  if (clip == nullptr) return;
  const runtime::display::Point gravity = clip->getGravityPoint(false);
  // A pointer at (100, 80) and a gravity point of (30, 20) place the clip at (70, 60).
  clip->setPosition(pointer.x - gravity.x, pointer.y - gravity.y);
  clip->setVisible(true);
  if (once) clip->resetFrame();
  clip->play(once);
}

void hide(BaseAnimation* clip) {
  if (clip == nullptr) return;
  clip->setVisible(false);
  clip->stop();
}

}  // namespace QXPointerClips

#pragma once
// The clips of the boss stages' props that follow the pointer (the well's
// casks, the wake-up control's hands): made from a clip set by child name,
// hidden and without pointer input on the scene's top layer, and always
// shown with their gravity point on the pointer (scene coordinates).
#include <memory>
#include <string>

#include "battle/objects/BaseAnimation.h"
#include "battle/objects/BitmapClipManager.h"

class QXScene;

namespace QXPointerClips {

// The animation of the set's child (null without the set or the child), not yet on the scene.
std::shared_ptr<BaseAnimation> make(const BitmapClipManager::BucketHandle& clips, const std::string& name);
// The same, hidden and taking no pointer input, added on top of the scene.
std::shared_ptr<BaseAnimation> addToScene(const BitmapClipManager::BucketHandle& clips, const std::string& name,
                                          QXScene* scene);
// Shows the clip with its gravity point on the pointer and plays it (once: from its first frame).
void showAt(BaseAnimation* clip, runtime::display::Point pointer, bool once = false);
void hide(BaseAnimation* clip);

}  // namespace QXPointerClips

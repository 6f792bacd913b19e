#pragma once
// Lookups of the battle's art that may find nothing: a figure, bullet or
// decoration whose class the battle's class space lacks gives null (and a log
// line) instead of an exception, so a battle object without its art still
// plays, pictureless, and the simulation runs on unchanged.
#include <memory>
#include <string>
#include <string_view>

#include "battle/objects/BitmapClipManager.h"

namespace BattleClips {

// Whether the battle's class space has the class (false without a cache or space).
bool hasClass(std::string_view className);
// The cached clips of the asset's children, or null.
BitmapClipManager::BucketHandle many(const std::string& assetName);
// The cached clip of the class, or null.
std::shared_ptr<BitmapClip> one(const std::string& className);
// A fresh vector clip of the class, or null.
std::shared_ptr<runtime::display::Clip> vector(std::string_view className);

}  // namespace BattleClips

/*
 * Puts one gate, hasClass, in front of the clip cache and the class space, so a class that is not
 * there ends in null before either is asked to make anything. A std::runtime_error thrown by the
 * cache while making clips becomes a log line and null as well; other exceptions pass through.
 */
#include "battle/objects/BattleClips.h"

#include <stdexcept>

#include "core/QXLogger.h"
#include "core/QXSession.h"

namespace BattleClips {

bool hasClass(std::string_view className) {
  auto* cache = BitmapClipManager::instance();
  auto* space = cache ? QXSession::fightLoaderContext() : nullptr;
  return space && space->hasClass(className);
}

BitmapClipManager::BucketHandle many(const std::string& assetName) {
  if (!hasClass(assetName)) {
    QXLogger::warn("[BattleClips]no class ", assetName, ": nothing drawn");
    return nullptr;
  }
  try {
    return BitmapClipManager::instance()->createManyByDefinition(assetName);
  } catch (const std::runtime_error& e) {
    QXLogger::warn("[BattleClips]", e.what());
    return nullptr;
  }
}

std::shared_ptr<BitmapClip> one(const std::string& className) {
  if (!hasClass(className)) {
    QXLogger::warn("[BattleClips]no class ", className, ": nothing drawn");
    return nullptr;
  }
  try {
    return BitmapClipManager::instance()->createByDefinition(className);
  } catch (const std::runtime_error& e) {
    QXLogger::warn("[BattleClips]", e.what());
    return nullptr;
  }
}

// Logs nothing itself. It also gives null when there is no clip cache, since hasClass asks for
// one, and when the class makes something other than a Clip.
std::shared_ptr<runtime::display::Clip> vector(std::string_view className) {
  if (!hasClass(className)) return nullptr;
  return std::dynamic_pointer_cast<runtime::display::Clip>(
      QXSession::fightLoaderContext()->instantiate(className));
}

}  // namespace BattleClips

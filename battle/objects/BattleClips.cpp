#include "battle/objects/BattleClips.h"

#include <stdexcept>

#include "core/LOGGER.h"
#include "core/QXSession.h"

namespace BattleClips {

bool hasClass(std::string_view className) {
  auto* cache = BitmapClipManager::instance();
  auto* space = cache ? QXSession::fightLoaderContext() : nullptr;
  return space && space->hasClass(className);
}

BitmapClipManager::BucketHandle many(const std::string& assetName) {
  if (!hasClass(assetName)) {
    LOGGER_WARN("[BattleClips.many]no class ", assetName);
    return nullptr;
  }
  try {
    return BitmapClipManager::instance()->createManyByDefinition(assetName);
  } catch (const std::runtime_error& e) {
    LOGGER_WARN(e.what());
    return nullptr;
  }
}

std::shared_ptr<BitmapClip> one(const std::string& className) {
  if (!hasClass(className)) return nullptr;
  try {
    return BitmapClipManager::instance()->createByDefinition(className);
  } catch (const std::runtime_error& e) {
    LOGGER_WARN(e.what());
    return nullptr;
  }
}

std::shared_ptr<runtime::display::Clip> vector(std::string_view className) {
  if (!hasClass(className)) return nullptr;
  return std::dynamic_pointer_cast<runtime::display::Clip>(
      QXSession::fightLoaderContext()->instantiate(className));
}

}  // namespace BattleClips

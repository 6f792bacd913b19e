/*
 * Swaps a monster's clips for a named set and puts its own back; an owner that is not a monster is
 * left alone.
 */
#include "battle/skills/QXBuffImage.h"

#include <exception>

#include "battle/objects/BitmapClipManager.h"
#include "battle/objects/QXMonster.h"
#include "core/QXLogger.h"

namespace QXBuffImage {

void change(QXSceneObject& object, const std::string& assetsClassName) {
  auto* monster = dynamic_cast<QXMonster*>(&object);
  BitmapClipManager* cache = BitmapClipManager::instance();
  if (!monster || !cache) return;
  if (assetsClassName.empty()) {
    QXLogger::warn("[QXBuffImage.change]no clip set name");
    return;
  }
  try {
    monster->changeBitmapMovie(cache->createManyByDefinition(assetsClassName));
  } catch (const std::exception& error) {
    QXLogger::error(std::string("[QXBuffImage.change]") + error.what());
  }
}

// The buffs call this on leaving even if change swapped nothing, for example for an empty name.
void restore(QXSceneObject& object) {
  if (auto* monster = dynamic_cast<QXMonster*>(&object)) monster->restoreBitmapMovie();
}

}  // namespace QXBuffImage

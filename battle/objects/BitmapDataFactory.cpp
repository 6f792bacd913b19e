/*
 * Turns a class name into a picture, asking BitmapDataHolder first and the common class space
 * second, and stores what it builds so the next request gets the same object. Disposal goes
 * through the holder, which releases that shared object.
 */
#include "battle/objects/BitmapDataFactory.h"

#include "battle/objects/BitmapDataHolder.h"
#include "core/QXSession.h"
#include "runtime/assets/ClassSpace.h"

runtime::display::PixmapHandle BitmapDataFactory::getBitmapData(const std::string& className) {
  if (auto stored = BitmapDataHolder::getBitmapData(className)) return stored;
  runtime::assets::ClassSpace* space = QXSession::commonLoaderContext();
  // Misses are not remembered, so a later request looks again.
  if (space == nullptr) return nullptr;
  auto shared = space->picture(className);
  if (!shared) return nullptr;
  // An instance of its own over the class's bytes: releasing it leaves the class whole.
  auto picture = std::make_shared<runtime::display::Pixmap>(shared->width(), shared->height(), shared->encoded());
  // Needed just for a class that has pixels but no encoded bytes; encoded bytes were already
  // passed to the constructor.
  if (!shared->encoded() && shared->decoded()) picture->setPixels(shared->pixels());
  BitmapDataHolder::addBitmapData(className, picture);
  return picture;
}

runtime::display::PixmapHandle BitmapDataFactory::getBitmapDataByType(std::string_view kindId, std::string_view id) {
  return getBitmapData(std::string(kindId) + "_" + std::string(id));
}

void BitmapDataFactory::disposeBmpData(std::string_view className) { BitmapDataHolder::removeBitmapData(className); }

void BitmapDataFactory::disposeBmdList(const std::vector<std::string>& classNames) {
  for (const auto& name : classNames) disposeBmpData(name);
}

/*
 * Keeps a map from class name to picture handle in a slot of the current QXContext, so a picture
 * stored in one context is not found from another.
 */
#include "battle/objects/BitmapDataHolder.h"

#include "core/QXContext.h"

namespace {
struct HolderSlot {
  std::map<std::string, runtime::display::PixmapHandle, std::less<>> pictures;
};
HolderSlot& holder() { return QXContext::current().slot<HolderSlot>(); }
}  // namespace

void BitmapDataHolder::addBitmapData(const std::string& className, runtime::display::PixmapHandle picture) {
  holder().pictures[className] = std::move(picture);
}

runtime::display::PixmapHandle BitmapDataHolder::getBitmapData(std::string_view className) {
  auto& pictures = holder().pictures;
  auto it = pictures.find(className);
  return it == pictures.end() ? nullptr : it->second;
}

void BitmapDataHolder::removeBitmapData(std::string_view className) {
  auto& pictures = holder().pictures;
  auto it = pictures.find(className);
  if (it == pictures.end()) return;
  // Acts on the shared picture, so other holders of the handle are affected too. The check is
  // there because a null handle can be stored.
  if (it->second) it->second->release();
  pictures.erase(it);
}

#include "battle/objects/BitmapClipManager.h"

#include <memory>

#include "core/QXContext.h"

namespace {
struct ClipCacheSlot {
  std::unique_ptr<BitmapClipManager> instance;
};
}  // namespace

BitmapClipManager* BitmapClipManager::instance() {
  ClipCacheSlot* slot = QXContext::current().findSlot<ClipCacheSlot>();
  return slot ? slot->instance.get() : nullptr;
}

void BitmapClipManager::init() {
  ClipCacheSlot& slot = QXContext::current().slot<ClipCacheSlot>();
  if (!slot.instance) slot.instance = std::make_unique<BitmapClipManager>();
}

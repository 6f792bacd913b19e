/*
 * Keeps one registry of decoration levels per context, held in a context slot that owns it.
 */
#include "features/account/QXDecorateOpenLvlManager.h"

#include <memory>

#include "core/QXContext.h"

namespace {
struct DecorateSlot {
  std::unique_ptr<QXDecorateOpenLvlManager> instance;
};
}  // namespace

QXDecorateOpenLvlManager* QXDecorateOpenLvlManager::instance() {
  // Only looks for the slot and does not create it, so asking before init() leaves the context
  // unchanged and yields null.
  DecorateSlot* slot = QXContext::current().findSlot<DecorateSlot>();
  return slot ? slot->instance.get() : nullptr;
}

void QXDecorateOpenLvlManager::init() {
  DecorateSlot& slot = QXContext::current().slot<DecorateSlot>();
  if (!slot.instance) slot.instance = std::make_unique<QXDecorateOpenLvlManager>();
}

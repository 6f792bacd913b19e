/*
 * Keeps one table registry per context, owned by a context slot. instance() gives null without a
 * context or before init().
 */
#include "templates/QXTemplateDataManager.h"

#include "core/QXContext.h"

namespace {
// The context's slot for the registry: empty until init().
struct RegistrySlot {
  std::unique_ptr<QXTemplateDataManager> registry;
};
}  // namespace

QXTemplateDataManager* QXTemplateDataManager::instance() {
  if (!QXContext::hasCurrent()) return nullptr;
  RegistrySlot* slot = QXContext::current().findSlot<RegistrySlot>();
  return slot ? slot->registry.get() : nullptr;
}

void QXTemplateDataManager::init() {
  auto& slot = QXContext::current().slot<RegistrySlot>();
  // Replacing an existing registry would leave pointers from instance() dangling.
  if (!slot.registry) slot.registry = std::make_unique<QXTemplateDataManager>();
}

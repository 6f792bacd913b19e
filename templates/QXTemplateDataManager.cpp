#include "templates/QXTemplateDataManager.h"

namespace {
// Shared by the whole run like the documented static; dispose() ends it.
std::unique_ptr<QXTemplateDataManager> theRegistry;
}  // namespace

QXTemplateDataManager* QXTemplateDataManager::instance() { return theRegistry.get(); }

void QXTemplateDataManager::init() {
  if (!theRegistry) theRegistry = std::make_unique<QXTemplateDataManager>();
}

void QXTemplateDataManager::dispose() { theRegistry.reset(); }

#include "core/QXModule.h"

#include "core/QXCoreServices.h"
#include "core/QXGlobaldef.h"

QXModule::QXModule() {
  // Weak: the entry goes after its first call, so a later switch's parameter
  // never reaches this module.
  functions_.registerFunction<&QXModule::onModuleLoadComplete>(QXGlobaldef::ON_MODULE_LOAD_COMPLETE, this, true);
}

void QXModule::onModuleLoadComplete(const std::any& para) { _para = para; }

void QXModule::onRemove() {
  removeChildren();
  _para.reset();
  QXCoreServices::appStatus().hideFloatButton();
  functions_.close();
}

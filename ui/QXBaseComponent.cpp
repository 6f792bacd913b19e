/*
 * Clears the screen, builds the named skin class as main clip, announces it, then runs
 * initializeView().
 */
#include "ui/QXBaseComponent.h"

#include "core/QXFunctionManager.h"

void QXBaseComponent::loadCompleteHandler() {
  removeChildren();
  if (assetName_.empty()) {
    initializeView();
    return;
  }
  addMainClipByClsRef(assetName_);
  QXFunctionManager::instance().executeFunction(ASSET_LOAD_COMPLETE, mainClip());
  initializeView();
}

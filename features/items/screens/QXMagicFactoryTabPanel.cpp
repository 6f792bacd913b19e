/*
 * Sets the skin names and opens on the tab index given in data, or tab 0 when data is no array;
 * the index must be set before the base call and is not range-checked here.
 */
#include "features/items/screens/QXMagicFactoryTabPanel.h"

#include <string>

#include "runtime/Log.h"
#include "ui/QXCompomentManager.h"

QXMagicFactoryTabPanel::QXMagicFactoryTabPanel() {
  setAssetId("UserInnInfoPanel");
  setAssetName("MagicFactoryPanel");
}

void QXMagicFactoryTabPanel::initializeView() {
  initViewIndex = data().isArray() ? data()[0].toInt() : 0;
  QXTabPanel::initializeView();
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]magic factory shown tab " + std::to_string(initViewIndex));
}

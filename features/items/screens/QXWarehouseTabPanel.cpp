/*
 * Hosts the warehouse tabs, all served by the same page class, and lists the tab in view again
 * when the bus announces changed data. The tab asked for is settled before the base class
 * initializes the view, and registerCallBacks and removeCallBacks bound the time in which
 * refreshes arrive.
 */
#include "features/items/screens/QXWarehouseTabPanel.h"

#include <algorithm>
#include <string>

#include "core/QXGlobaldef.h"
#include "features/items/screens/QXWarehouseSubPanel.h"
#include "runtime/Log.h"
#include "ui/QXCompomentManager.h"

namespace {
// Only its address matters: together with the panel it identifies the registered function.
const char kRefresh = 0;
}  // namespace

QXWarehouseTabPanel::QXWarehouseTabPanel() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
  const std::string page(QXWarehouseSubPanel::SKIN);
  std::vector<QXSubPanelInfo> pages;
  for (int tab = 0; tab < WarehouseEntries::TAB_COUNT; ++tab)
    pages.emplace_back(QXSubPanelInfo::of<QXWarehouseSubPanel>(), page, page);
  setDataList(std::move(pages));
}

void QXWarehouseTabPanel::registerCallBacks() {
  bus_.registerFunction(QXGlobaldef::REFRESH_WAREHOUSE_DATA, QXFunctionId{this, &kRefresh},
                        [this](const QXFunctionArgs&) { refreshData(); });
}

void QXWarehouseTabPanel::removeCallBacks() { bus_.close(); }

void QXWarehouseTabPanel::initializeView() {
  const std::int32_t asked = data().isArray() ? data()[0].toInt() : 0;
  // A request out of range lands on the nearest tab: with six tabs, 9 opens tab 5 and -1 opens tab
  // 0.
  initViewIndex = std::clamp(asked, 0, WarehouseEntries::TAB_COUNT - 1);
  QXTabPanel::initializeView();
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]warehouse shown tab " + std::to_string(initViewIndex));
}

void QXWarehouseTabPanel::refreshData() {
  if (subLoadComplete && currentSubPanel()) currentSubPanel()->update(viewIndex());
}

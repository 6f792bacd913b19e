/*
 * Sets up the two handbook pages and opens the one asked for. The constructor registers the pages,
 * and initializeView turns data() into a valid start index before the base class builds the view.
 */
#include "features/warriors/screens/QXWarriorHandbookTabPanel.h"

#include <algorithm>
#include <string>

#include "features/warriors/screens/QXMonsterHandBookSubPanel.h"
#include "features/warriors/screens/QXWarriorHandBookSubPanel.h"
#include "runtime/Log.h"
#include "ui/QXCompomentManager.h"

namespace {

template <class Page>
QXSubPanelInfo pageOf() {
  return QXSubPanelInfo(QXSubPanelInfo::of<Page>(), std::string(Page::SKIN), std::string(Page::SKIN));
}

}  // namespace

QXWarriorHandbookTabPanel::QXWarriorHandbookTabPanel() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
  // The position in this list is the tab index, so the order and TAB_COUNT must change together.
  setDataList({pageOf<QXWarriorHandBookSubPanel>(), pageOf<QXMonsterHandBookSubPanel>()});
}

void QXWarriorHandbookTabPanel::initializeView() {
  const std::int32_t asked = data().isArray() ? data()[0].toInt() : 0;
  // Must be set before the base initializeView runs. A request of 5 gives tab 1, -3 gives tab 0,
  // and data that is not an array gives tab 0.
  initViewIndex = std::clamp(asked, 0, TAB_COUNT - 1);
  QXTabPanel::initializeView();
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]handbooks shown tab " + std::to_string(initViewIndex));
}

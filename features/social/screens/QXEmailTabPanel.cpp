/*
 * Sets up a window of three mail pages: the constructor lists them in the order the tab numbers
 * index, and initializeView picks the first tab from the window's data before the base class
 * builds the view.
 */
#include "features/social/screens/QXEmailTabPanel.h"

#include <string>

#include "features/social/screens/QXPlayerEmailSubPanel.h"
#include "features/social/screens/QXSystemEmailSubPanel.h"
#include "features/social/screens/QXWriteEmailSubPanel.h"
#include "runtime/Log.h"
#include "ui/QXCompomentManager.h"

namespace {
template <class Page>
QXSubPanelInfo pageOf() {
  return QXSubPanelInfo(QXSubPanelInfo::of<Page>(), std::string(QXEmailTabPanel::SKIN), std::string(Page::SKIN_CLASS));
}
}  // namespace

QXEmailTabPanel::QXEmailTabPanel() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
  setDataList({pageOf<QXPlayerEmailSubPanel>(), pageOf<QXSystemEmailSubPanel>(), pageOf<QXWriteEmailSubPanel>()});
}

void QXEmailTabPanel::initializeView() {
  const int asked = data().isArray() ? data()[std::size_t{0}].toInt() : PLAYER_TAB;
  // Anything outside 0 to 2 falls back to the player tab, so an asked 3 or -1 becomes 0.
  initViewIndex = asked >= PLAYER_TAB && asked <= WRITE_TAB ? asked : PLAYER_TAB;
  if (data().isArray()) initViewData = data()[std::size_t{1}];
  QXTabPanel::initializeView();
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]mail window tab " + std::to_string(initViewIndex));
}

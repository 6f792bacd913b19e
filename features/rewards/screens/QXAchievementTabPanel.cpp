/*
 * Sets up a three-page tab window and picks the page to open first. The constructor only describes
 * the pages by type, skin and class; the base tab panel works from that list when the view is
 * initialised.
 */
#include "features/rewards/screens/QXAchievementTabPanel.h"

#include <string>

#include "enum/ComponentType.h"
#include "features/account/QXUserInfo.h"
#include "features/rewards/screens/QXAchievementCompareSubPanel.h"
#include "features/rewards/screens/QXAchievementNameSubPanel.h"
#include "features/rewards/screens/QXMyAchievementSubPanel.h"
#include "runtime/Log.h"
#include "ui/QXCompomentManager.h"

namespace {
// Page must supply a static SKIN_CLASS. All pages share the window's own skin file and differ only
// in that class name.
template <class Page>
QXSubPanelInfo pageOf() {
  return QXSubPanelInfo(QXSubPanelInfo::of<Page>(), std::string(QXAchievementTabPanel::SKIN),
                        std::string(Page::SKIN_CLASS));
}
}  // namespace

QXAchievementTabPanel::QXAchievementTabPanel(QXUserInfo* account) : account_(account) {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
  // The order is the tab index: MY_TAB, TITLE_TAB and COMPARE_TAB must match these positions.
  setDataList({pageOf<QXMyAchievementSubPanel>(), pageOf<QXAchievementNameSubPanel>(),
               pageOf<QXAchievementCompareSubPanel>()});
}

void QXAchievementTabPanel::initializeView() {
  const int asked = data().isArray() ? data()[std::size_t{0}].toInt() : MY_TAB;
  // Set before the base builds its view. A value outside 0 to 2 falls back to the first tab: 2
  // stays 2, while 5 or -1 becomes 0.
  initViewIndex = asked >= MY_TAB && asked <= COMPARE_TAB ? asked : MY_TAB;
  QXTabPanel::initializeView();
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]achievement window tab " + std::to_string(initViewIndex));
}

void QXAchievementTabPanel::closeComponent() {
  // Without an account the player-info screen is left open.
  if (account_ != nullptr && account_->manorLvl < KEEP_INFO_LEVEL)
    QXCompomentManager::close(ComponentType::COMPONENT_PERSION_INFO);
  QXTabPanel::closeComponent();
}

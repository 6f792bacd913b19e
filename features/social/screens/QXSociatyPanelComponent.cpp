/*
 * Sets up the guild panel's tabs and chooses the one it opens on. The constructor hands the page
 * entries to the base class, and initializeView settles the start index before the base class
 * builds its view.
 */
#include "features/social/screens/QXSociatyPanelComponent.h"

#include <string>

#include "features/social/screens/QXSociatyActivitySubPanel.h"
#include "features/social/screens/QXSociatyApplyListSubPanel.h"
#include "features/social/screens/QXSociatyInfoSubPanel.h"
#include "features/social/screens/QXSociatyMemberListSubPanel.h"
#include "features/social/screens/QXSociatyTechnologySubPanel.h"
#include "runtime/Log.h"
#include "ui/QXCompomentManager.h"

namespace {
template <class Page>
QXSubPanelInfo sociatyPageOf() {
  return QXSubPanelInfo(QXSubPanelInfo::of<Page>(), std::string(QXSociatyPanelComponent::SKIN), std::string(Page::SKIN_CLASS));
}
}  // namespace

QXSociatyPanelComponent::QXSociatyPanelComponent() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
  // The position in this list is the page index, so adding or removing an entry means changing
  // PAGE_COUNT too.
  setDataList({sociatyPageOf<QXSociatyMemberListSubPanel>(), sociatyPageOf<QXSociatyInfoSubPanel>(), sociatyPageOf<QXSociatyApplyListSubPanel>(),
               sociatyPageOf<QXSociatyTechnologySubPanel>(), sociatyPageOf<QXSociatyActivitySubPanel>()});
}

void QXSociatyPanelComponent::initializeView() {
  const int asked = data().isArray() ? data()[0].toInt() : 0;
  // Anything outside 0 to 4 falls back to the first page: 4 is kept, while 5 and -1 become 0.
  initViewIndex = asked >= 0 && asked < PAGE_COUNT ? asked : 0;
  QXTabPanel::initializeView();
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]guild panel page " + std::to_string(initViewIndex));
}

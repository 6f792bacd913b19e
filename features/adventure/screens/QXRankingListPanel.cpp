/*
 * Offers the personal ranking page as the panel's sole tab and opens on the page number given in
 * the first data element.
 */
#include "features/adventure/screens/QXRankingListPanel.h"

#include <string>

#include "features/adventure/screens/QXPersonalRankSubPanel.h"
#include "ui/QXCompomentManager.h"

QXRankingListPanel::QXRankingListPanel() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
  const std::string page(QXPersonalRankSubPanel::SKIN);
  std::vector<QXSubPanelInfo> pages;
  pages.emplace_back(QXSubPanelInfo::of<QXPersonalRankSubPanel>(), page, page);
  setDataList(std::move(pages));
}

void QXRankingListPanel::initializeView() {
  // Data that is not an array opens page 0.
  initViewIndex = data().isArray() ? data()[0].toInt() : 0;
  QXTabPanel::initializeView();
  QXCompomentManager::adjustComponentPosition(*this);
}

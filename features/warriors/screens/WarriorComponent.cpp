/*
 * Sets up the three-tab meeting screen and decides where it opens. The constructor gives the same
 * page class to each tab, so tabs differ only by the index the page is updated with. On
 * initialisation the opening tab and the data for its page are set first, then the base panel
 * builds its view, and the last tab is enabled from the local user's met warriors.
 */
#include "features/warriors/screens/WarriorComponent.h"

#include <algorithm>
#include <string>

#include "core/QXSession.h"
#include "features/account/screens/ManorScreenServices.h"
#include "features/warriors/QXWarriorInfoManager.h"
#include "features/warriors/screens/WarriorMeetingRules.h"
#include "features/warriors/screens/WarriorSubPanel.h"
#include "runtime/Log.h"
#include "ui/QXCompomentManager.h"

using runtime::amf::Value;

WarriorComponent::WarriorComponent() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
  const QXSubPanelInfo page(QXSubPanelInfo::of<WarriorSubPanel>(), std::string(WarriorSubPanel::SKIN),
                            std::string(WarriorSubPanel::SKIN));
  setDataList({page, page, page});
}

void WarriorComponent::initializeView() {
  if (data().isArray()) {
    // The index is clamped before the base call, so 5 opens tab 2 and -1 opens tab 0.
    initViewIndex = std::clamp(data()[0].toInt(), 0, WarriorMeetingRules::TAB_COUNT - 1);
    initViewData = data()[1];
  }
  QXTabPanel::initializeView();
  const auto* warriors = ManorScreenServices::current().warriors;
  const auto* met = warriors ? warriors->getWarriorInfoList(QXSession::localUserID().value_or("")) : nullptr;
  const bool third = met && WarriorMeetingRules::offersThirdTab(*met);
  setMenuItemEnable(2, third);
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]meeting screen shown tab " + std::to_string(initViewIndex) +
                                              (third ? ", three tabs" : ", two tabs"));
}

void WarriorComponent::onMouseClick(Event& event) {
  if (targetName(event) == "btn_close") return QXCompomentManager::close(ID);
  QXTabPanel::onMouseClick(event);
}


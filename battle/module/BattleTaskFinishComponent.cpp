/*
 * Sets the popup's skin and handles one button of its own. The base class sees every click first;
 * then "btn_goto" closes the popup and the reward screen before the switch to the main module is
 * called, if one is set.
 */
#include "battle/module/BattleTaskFinishComponent.h"

#include "battle/module/QXBattleRewardComponent.h"
#include "ui/QXCompomentManager.h"

BattleTaskFinishComponent::BattleTaskFinishComponent() {
  setAssetId(QXBattleRewardComponent::SKIN_FILE);
  setAssetName("BattleFinishTaskPanel");
}

void BattleTaskFinishComponent::initializeView() { QXCompomentManager::adjustComponentPosition(*this); }

void BattleTaskFinishComponent::onMouseClick(Event& event) {
  QXBaseComponent::onMouseClick(event);
  if (targetName(event) != "btn_goto") return;
  QXCompomentManager::close(COMPONENT_ID);
  QXCompomentManager::close(QXBattleRewardComponent::COMPONENT_ID);
  if (const auto& toMain = QXBattleRewardComponent::services().toMainUIModule) toMain();
}

/*
 * A popup that only positions itself when its view is set up and closes itself on a click anywhere
 * in it.
 */
#include "battle/module/QXWaitBattleOverComponent.h"

#include <string>

#include "ui/QXCompomentManager.h"

QXWaitBattleOverComponent::QXWaitBattleOverComponent() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

void QXWaitBattleOverComponent::initializeView() { QXCompomentManager::adjustComponentPosition(*this); }

void QXWaitBattleOverComponent::onMouseClick(Event& /*event*/) { QXCompomentManager::clear(*this); }

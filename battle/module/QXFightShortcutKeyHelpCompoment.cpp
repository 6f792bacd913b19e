/*
 * Shows a static help card that is opened and closed under one component id, its only logic being
 * to place itself and to react to two buttons.
 */
#include "battle/module/QXFightShortcutKeyHelpCompoment.h"

#include "enum/ComponentType.h"
#include "ui/QXCompomentManager.h"

QXFightShortcutKeyHelpCompoment::QXFightShortcutKeyHelpCompoment() {
  setAssetId("fightShortcutKeyHelp");
  setAssetName("FightShortcutKeyHelp");
}

std::shared_ptr<QXFightShortcutKeyHelpCompoment> QXFightShortcutKeyHelpCompoment::open() {
  return QXCompomentManager::open<QXFightShortcutKeyHelpCompoment>(ComponentType::COMPONENT_SHORTCUT);
}

void QXFightShortcutKeyHelpCompoment::initializeView() {
  QXBaseComponent::initializeView();
  // Runs after the base class has set up the view, so the position is worked out for the finished
  // card.
  QXCompomentManager::adjustComponentPosition(*this);
}

// Clicks on other parts of the card are ignored.
void QXFightShortcutKeyHelpCompoment::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "btn_ok" || name == "btn_close") QXCompomentManager::close(ComponentType::COMPONENT_SHORTCUT);
}

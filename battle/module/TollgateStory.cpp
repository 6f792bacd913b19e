/*
 * Decides whether a tollgate's dialog or warrior prompt is shown, and opens the screens for them.
 * The end action is what carries the battle on, so showDialogs either runs it at once or hands it
 * to the dialog.
 */
#include "battle/module/TollgateStory.h"

#include <string>
#include <utility>

#include "battle/module/QXBattleWarriorInstructComponent.h"
#include "battle/module/QXDialogComponent.h"
#include "battle/module/QXFightShortcutKeyHelpCompoment.h"
#include "runtime/Log.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/RegistryLookup.h"
#include "ui/QXComponentClasses.h"

void TollgateStory::showDialogs(const std::optional<Lines>& lines, std::function<void()> endAction,
                                const OpenDialog& open) {
  // No list and an empty list are treated alike; opening no dialog must still run the end action,
  // or the caller would wait for good.
  if (!lines || lines->empty()) {
    if (endAction) endAction();
    return;
  }
  // A caller's own opener replaces the real dialog screen and then takes over the duty to run the
  // end action.
  if (open) open(*lines, std::move(endAction));
  else openDialog(*lines, std::move(endAction));
}

std::shared_ptr<const QXTollgatePromptTemplate> TollgateStory::promptOf(const QXTollgateTemplate& tollgate) {
  if (tollgate.warrior_id == 0) return nullptr;
  auto row = tables::lookup(&QXTemplateDataManager::tollgatePromptLoader, tollgate.warrior_id);
  if (!row) {
    runtime::trace(runtime::LogLevel::Warn, "[TollgateStory]tollgate " + std::to_string(tollgate.tollgate_id) +
                                                " names warrior prompt " + std::to_string(tollgate.warrior_id) +
                                                ", which has no row");
    return nullptr;
  }
  // A hidden row gives null like a missing one, but without the warning.
  return row->isShow() ? row : nullptr;
}

void TollgateStory::openDialog(Lines lines, std::function<void()> endAction) {
  QXDialogComponent::open(std::move(lines), std::move(endAction));
}

void TollgateStory::openPrompt(std::shared_ptr<const QXTollgatePromptTemplate> row) {
  QXBattleWarriorInstructComponent::open(std::move(row));
}

// Each key repeats its class name letter for letter, "Compoment" included.
void TollgateStory::registerScreens() {
  QXComponentClasses& classes = QXComponentClasses::instance();
  classes.registerClass<QXDialogComponent>("QXDialogComponent");
  classes.registerClass<QXBattleWarriorInstructComponent>("QXBattleWarriorInstructComponent");
  classes.registerClass<QXFightShortcutKeyHelpCompoment>("QXFightShortcutKeyHelpCompoment");
}

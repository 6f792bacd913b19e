/*
 * Fills the shared screen registry with the warrior screens, each under a string key. Most entries
 * need only their type, while the summon screen has its own creation function because its
 * constructor takes an argument. The keys are plain strings, so renaming a class does not change
 * them, and a caller that opens a screen by name, as WarriorSubPanel does with
 * "QXWarriorTabPanel", must use the same spelling.
 */
#include "features/warriors/screens/WarriorScreenClasses.h"

#include "features/adventure/screens/QXIndenturePanelComponent.h"
#include "features/items/screens/ItemScreenServices.h"
#include "features/warriors/screens/QXModifyWarriorNameComponent.h"
#include "features/warriors/screens/QXSummonWarriorComponent.h"
#include "features/warriors/screens/QXWarriorsRewardComponent.h"
#include "features/warriors/screens/QXTalentSkillListComponent.h"
#include "features/warriors/screens/QXWarriorHandbookComponent.h"
#include "features/warriors/screens/QXWarriorHandbookTabPanel.h"
#include "features/warriors/screens/QXWarriorTabPanel.h"
#include "features/warriors/screens/WarriorComponent.h"
#include "features/warriors/screens/WarriorSendGiftComponent.h"
#include "features/warriors/screens/WarriorTalentDetail.h"
#include "ui/QXComponentClasses.h"

void WarriorScreenClasses::registerAll() {
  QXComponentClasses& classes = QXComponentClasses::instance();
  classes.registerClass<QXWarriorTabPanel>("QXWarriorTabPanel");
  classes.registerClass<QXModifyWarriorNameComponent>("QXModifyWarriorNameComponent");
  classes.registerClass<QXIndenturePanelComponent>("QXIndenturePanelComponent");
  classes.registerClass<QXTalentSkillListComponent>("QXTalentSkillListComponent");
  classes.registerClass<WarriorTalentDetail>("WarriorTalentDetail");
  classes.registerClass<QXWarriorHandbookTabPanel>("QXWarriorHandbookTabPanel");
  classes.registerClass<QXWarriorHandbookComponent>("QXWarriorHandbookComponent");
  // The item manager is fetched inside the function, so each new screen gets the one current at
  // its creation and not the one present at registration.
  classes.registerClass("QXSummonWarriorComponent", [] {
    return QXComponent::create<QXSummonWarriorComponent>(ItemScreenServices::current().items);
  });
  classes.registerClass<QXWarriorsRewardComponent>("QXWarriorsRewardComponent");
  classes.registerClass<WarriorComponent>("WarriorComponent");
  classes.registerClass<WarriorSendGiftComponent>("WarriorSendGiftComponent");
}

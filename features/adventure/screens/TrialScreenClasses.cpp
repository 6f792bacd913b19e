/*
 * Fills the shared screen registry with the trials fight, gift and result classes. The names are
 * plain strings, so renaming a class here leaves its lookup name unchanged unless the string is
 * edited too.
 */
#include "features/adventure/screens/TrialScreenClasses.h"

#include "features/adventure/screens/QXDevildomFightComponent.h"
#include "features/adventure/screens/QXDevildomFightResultComponent.h"
#include "features/adventure/screens/QXTrialsGiftComponent.h"
#include "ui/QXComponentClasses.h"

void TrialScreenClasses::registerAll() {
  QXComponentClasses& classes = QXComponentClasses::instance();
  classes.registerClass<QXDevildomFightComponent>("QXDevildomFightComponent");
  classes.registerClass<QXTrialsGiftComponent>("QXTrialsGiftComponent");
  classes.registerClass<QXDevildomFightResultComponent>("QXDevildomFightResultComponent");
}

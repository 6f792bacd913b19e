/*
 * Puts the services into the current context's slot, then registers three screen classes that are
 * made without arguments. The screens therefore find what they need through
 * AdventureServices::current(), not through a constructor.
 */
#include "features/adventure/screens/AdventureScreenClasses.h"

#include "features/adventure/screens/QXChapterMedalAwardComponent.h"
#include "features/adventure/screens/QXNewWorldMapComponent.h"
#include "features/adventure/screens/QXTollgateInfoComponent.h"
#include "ui/QXComponentClasses.h"

void AdventureScreenClasses::registerAll(AdventureServices services) {
  AdventureServices::current() = std::move(services);
  QXComponentClasses& classes = QXComponentClasses::instance();
  classes.registerClass<QXNewWorldMapComponent>("QXNewWorldMapComponent");
  classes.registerClass<QXTollgateInfoComponent>("QXTollgateInfoComponent");
  classes.registerClass<QXChapterMedalAwardComponent>("QXChapterMedalAwardComponent");
}

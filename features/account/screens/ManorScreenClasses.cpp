/*
 * Stores the services in the current context and then registers three component classes by name.
 * The stored members are raw pointers, so the objects behind them must outlive the screens' use of
 * them.
 */
#include "features/account/screens/ManorScreenClasses.h"

#include "features/account/screens/QXNoticeComponent.h"
#include "features/account/screens/QXPersionInfoComponent.h"
#include "features/account/screens/QXPlayerDetailComponent.h"
#include "ui/QXComponentClasses.h"

void ManorScreenClasses::registerAll(const ManorScreenServices& services) {
  ManorScreenServices::current() = services;
  QXComponentClasses& classes = QXComponentClasses::instance();
  classes.registerClass<QXNoticeComponent>("QXNoticeComponent");
  classes.registerClass<QXPersionInfoComponent>("QXPersionInfoComponent");
  classes.registerClass<QXPlayerDetailComponent>("QXPlayerDetailComponent");
}

/*
 * Registers a factory per arena screen, and the registry runs it when a screen is wanted by name.
 * The factories hold their own copy of the services struct, but its members are plain pointers, so
 * the account, arena and class info must outlive the registrations.
 */
#include "features/adventure/screens/ArenaScreenClasses.h"

#include "features/adventure/screens/QXArenaComponent.h"
#include "features/adventure/screens/QXEliteComponent.h"
#include "features/adventure/screens/QXPKComponent.h"
#include "features/adventure/screens/QXPKRewardComponent.h"
#include "ui/QXComponentClasses.h"

void ArenaScreenClasses::registerAll(ArenaScreenServices services) {
  QXComponentClasses& classes = QXComponentClasses::instance();
  classes.registerClass("QXArenaComponent", [services] { return QXComponent::create<QXArenaComponent>(services); });
  classes.registerClass("QXEliteComponent", [services] { return QXComponent::create<QXEliteComponent>(services); });
  classes.registerClass("QXPKComponent", [services] { return QXComponent::create<QXPKComponent>(services); });
  classes.registerClass("QXPKRewardComponent", [services] { return QXComponent::create<QXPKRewardComponent>(services); });
}

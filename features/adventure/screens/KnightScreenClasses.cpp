/*
 * Registers two truth-tree screens with factories that pass the services to the constructor. The
 * pointers are copied at registration, so setting the caller's struct afterwards does not reach
 * the screens.
 */
#include "features/adventure/screens/KnightScreenClasses.h"

#include "features/adventure/screens/QXTruthTreeComponent.h"
#include "features/adventure/screens/QXTruthTreeLvlUpComponent.h"
#include "ui/QXComponentClasses.h"

void KnightScreenClasses::registerAll(KnightScreenServices services) {
  QXComponentClasses& classes = QXComponentClasses::instance();
  classes.registerClass("QXTruthTreeComponent", [services] { return QXComponent::create<QXTruthTreeComponent>(services); });
  classes.registerClass("QXTruthTreeLvlUpComponent",
                        [services] { return QXComponent::create<QXTruthTreeLvlUpComponent>(services); });
}

/*
 * Registers four world-boss screens through one template that ties a class name to a factory for
 * that class.
 */
#include "features/adventure/screens/BossScreenClasses.h"

#include "features/adventure/screens/QXDailyActAwardListComponent.h"
#include "features/adventure/screens/QXDailyBeatBossComponent.h"
#include "features/adventure/screens/QXDailyBossResultComponent.h"
#include "features/adventure/screens/QXDailyHurtListComponent.h"
#include "ui/QXComponentClasses.h"

namespace {
// The factory captures the services by value, so it stays usable after registerAll returns. The
// objects behind the pointers are not copied and must outlive the registration.
template <class Screen>
void add(const char* name, BossScreenServices services) {
  QXComponentClasses::instance().registerClass(name, [services] { return QXComponent::create<Screen>(services); });
}
}  // namespace

void BossScreenClasses::registerAll(BossScreenServices services) {
  add<QXDailyBeatBossComponent>("QXDailyBeatBossComponent", services);
  add<QXDailyHurtListComponent>("QXDailyHurtListComponent", services);
  add<QXDailyActAwardListComponent>("QXDailyActAwardListComponent", services);
  add<QXDailyBossResultComponent>("QXDailyBossResultComponent", services);
}

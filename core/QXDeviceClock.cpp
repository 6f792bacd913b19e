/*
 * Chooses at each get() between the pointer set by use() and the slot's own system clock.
 */
#include "core/QXDeviceClock.h"

#include "core/QXContext.h"

const runtime::Clock& QXDeviceClock::get() {
  QXDeviceClock& slot = QXContext::current().slot<QXDeviceClock>();
  return slot.clock != nullptr ? *slot.clock : slot.system_;
}

void QXDeviceClock::use(const runtime::Clock& clock) { QXContext::current().slot<QXDeviceClock>().clock = &clock; }

/*
 * Starts the guest's countdown with a weak capture: the guest owns the timer, and a strong one
 * would close a cycle.
 */
#include "features/account/QXInnGuestInfo.h"

#include <climits>

#include "core/QXFunctionManager.h"

void QXInnGuestInfo::startTimer(std::int32_t seconds) {
  std::weak_ptr<QXInnGuestInfo> weak = weak_from_this();
  cdTimer = QXCountDownTimer::create(seconds, INT_MAX, true, [weak](const std::any&) {
    if (auto self = weak.lock()) QXFunctionManager::instance().executeFunction(CD_COMPLETE, self);
  });
}

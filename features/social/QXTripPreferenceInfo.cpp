/*
 * Builds a slot from login data and ties its count-down to the slot's life, so that a finished
 * trip is announced only while the slot still exists.
 */
#include "features/social/QXTripPreferenceInfo.h"

#include <climits>

#include "core/QXCountDownTimer.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "features/items/QXItemInfo.h"
#include "features/items/QXItemInfoManager.h"

using runtime::amf::Value;

namespace {
// A missing or null field becomes the empty text instead of whatever toText would give for it.
std::string tripTextOf(const Value& value) { return value.isUndefined() || value.isNull() ? std::string() : value.toText(); }
constexpr std::int32_t kPreferenceType = 1;
}  // namespace

QXTripPreferenceInfo::~QXTripPreferenceInfo() {
  if (expiryTimer) expiryTimer->closeNotCall();
}

std::shared_ptr<QXTripPreferenceInfo> QXTripPreferenceInfo::fromLogin(const Value& entry) {
  auto slot = std::make_shared<QXTripPreferenceInfo>();
  slot->id = tripTextOf(entry["id"]);
  slot->isOpen = entry["open"].toBool();
  slot->isTrading = entry["trading"].toBool();
  slot->pos = entry["pos"].toInt();
  slot->preferenceId = entry["preferenceId"].toInt();
  slot->startTimer(slot->isOpen ? entry["tripCountDown"].toInt() : 0);
  return slot;
}

// The old count-down is closed first, so a restarted slot has one running. The slot must be owned
// by a shared_ptr: otherwise weak_from_this is empty and the end announces nothing.
void QXTripPreferenceInfo::startTimer(std::int32_t seconds) {
  if (expiryTimer) expiryTimer->closeNotCall();
  // A strong pointer here would form a cycle, slot to timer to callback to slot, and keep the slot
  // alive.
  std::weak_ptr<QXTripPreferenceInfo> self = weak_from_this();
  expiryTimer = QXCountDownTimer::create(seconds, INT_MAX, true, [self](const std::any&) {
    if (auto slot = self.lock()) QXFunctionManager::instance().executeFunction(QXGlobaldef::TIMER_COMPLETE, slot);
  });
}

std::shared_ptr<QXItemInfo> QXTripPreferenceInfo::preferenceInfo(const QXItemInfoManager& items) const {
  const auto found = items.getItemInfosByTemplateId(kPreferenceType, preferenceId);
  return found.empty() ? nullptr : found.front();
}

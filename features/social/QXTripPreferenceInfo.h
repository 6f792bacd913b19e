#pragma once
// One bird-trip slot: a preference item (a gift item) away on a trip from
// slot `pos`, with the trip's count-down. startTimer makes a new count-down
// whose end executes "timerCDComplete" with the slot.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/amf/Value.h"

class QXCountDownTimer;
class QXItemInfo;
class QXItemInfoManager;

class QXTripPreferenceInfo : public std::enable_shared_from_this<QXTripPreferenceInfo> {
 public:
  ~QXTripPreferenceInfo();

  std::string id;
  std::int32_t preferenceId = 0;
  bool isOpen = false;
  bool isTrading = false;
  std::int32_t pos = 0;
  std::shared_ptr<QXCountDownTimer> expiryTimer;

  // A slot of the login's "tripRequests": closed ones count down from 0.
  static std::shared_ptr<QXTripPreferenceInfo> fromLogin(const runtime::amf::Value& entry);
  void startTimer(std::int32_t seconds);
  // The first warehouse preference item of preferenceId, or null.
  std::shared_ptr<QXItemInfo> preferenceInfo(const QXItemInfoManager& items) const;
};

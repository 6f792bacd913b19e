#pragma once
// A guest staying in a manor's inn, built by the login fill from the
// answer's guest rows. Its countdown runs to the guest's leaving and then
// executes the bare key "CDComplete" with the guest.
#include <cstdint>
#include <memory>
#include <string>

#include "core/QXCountDownTimer.h"

class QXInnGuestInfo : public std::enable_shared_from_this<QXInnGuestInfo> {
 public:
  static constexpr std::string_view CD_COMPLETE = "CDComplete";

  std::string guestId;
  std::string guestName;
  std::string figureUrl;
  std::int32_t stayHours = 0;
  std::int32_t awardSiler = 0;
  std::int32_t guestManorLvl = 0;
  std::shared_ptr<QXCountDownTimer> cdTimer;

  void startTimer(std::int32_t seconds);
};

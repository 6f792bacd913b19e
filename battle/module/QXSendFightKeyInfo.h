#pragma once
// A fight request, filled by the screen that starts a fight.
#include <cstdint>
#include <string>

class QXSendFightKeyInfo {
 public:
  std::int32_t tollgateId = 0;
  bool isRandom = false;
  // An automatic random fight: played without a battle.
  bool autoRandom = false;
  // Sent only when not empty.
  std::string moveToUserIdTeam;
  // Kept by the callers; the request does not carry it.
  std::int32_t juiceId = 0;
};

#pragma once
// The server's answer to a fight request, as the adventure proxy reads it.
#include <cstdint>
#include <optional>
#include <string>

class QXFightKeyInfo {
 public:
  std::int32_t defaultJuiceId = 1;
  std::int32_t tollgateId = 0;
  bool isRandom = false;
  std::string fightKey;
  bool fightCoolStatus = false;
  std::int32_t fightCoolTime = 0;
  std::optional<std::string> moveToUserIdTeam;
  bool autoRandom = false;
};

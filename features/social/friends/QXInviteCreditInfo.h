#pragma once
// One player the local player invited, with the credit earned from them.
#include <cstdint>
#include <string>

struct QXInviteCreditInfo {
  std::string playerName;
  std::string figureUrl;
  std::int32_t credit = 0;
  std::string accepterIdStr;
};

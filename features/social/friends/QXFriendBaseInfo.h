#pragma once
// One platform friend (the friend list the server reports for the login
// platform): name, head picture, level, combat power and VIP marks. An
// empty head picture URL means the default picture.
#include <cstdint>
#include <optional>
#include <string>

struct QXFriendBaseInfo {
  std::optional<std::string> friendId;
  std::int32_t index = 0;
  std::optional<std::string> friendName;
  std::optional<std::string> headAssetUrl;
  std::int32_t lvl = 0;
  std::int32_t stayTime = 0;
  std::int32_t coolTime = 0;
  std::int32_t fightCapacity = 0;
  bool isOnline = false;
  std::int32_t sortValue = 0;
  bool isAmbritVip = false;
  bool ambritYearVip = false;
  std::int32_t vipLevel = 0;
  std::int32_t gameVipLevel = 0;
  bool verified = false;
  std::int32_t verified_type = -1;
  bool isMalowayVip = false;
  // The friend team's slot (-1: none).
  std::int32_t pos = -1;
};

#pragma once
// The account record of a player. The login fill sets the fields the entry
// needs; the account issue adds the rest of the record.
#include <cstdint>
#include <string>

class QXUserInfo {
 public:
  std::string userId;
  std::string userName;
  std::int32_t manorLvl = 0;
  // Seconds since 1970.
  double userGameRegTime = 0;
  std::int32_t today = 0;
};

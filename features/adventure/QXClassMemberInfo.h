#pragma once
// One member of a knight class, as a member block lists it. `id` is the
// platform form of the member's id; `name` is set by the platform adapter.
#include <cstdint>
#include <string>

struct QXClassMemberInfo {
  QXClassMemberInfo();

  std::string id;
  std::int32_t rank = 0;
  std::int32_t score = 0;
  std::int32_t lvl = 1;
  std::string name;
  std::int32_t sex = 0;
  std::int32_t fightCapacity = 0;
  std::string figureUrl;  // picture "99999" of the default images until told otherwise
};

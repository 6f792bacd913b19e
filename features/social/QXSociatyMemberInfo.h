#pragma once
// One member of the player's guild ("memberInfoList"); myposition repeats
// the viewing player's own position in every entry.
#include <cstdint>
#include <string>

#include "runtime/amf/Value.h"

struct QXSociatyMemberInfo {
  std::string memberUserId;
  std::int32_t position = 0;
  std::string memberName;
  std::int32_t memberLvl = 0;
  std::int32_t arean = 0;
  std::int32_t renown = 0;
  std::string lastLoginTime;
  std::int32_t myposition = 0;

  static QXSociatyMemberInfo fromWire(const runtime::amf::Value& row);
};

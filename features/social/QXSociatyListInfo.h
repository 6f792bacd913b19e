#pragma once
// One guild of the guild list ("unionsArray"). isApply is the server's
// per-guild flag: true while the player may still apply to it, false once
// an application of the player is pending there.
#include <cstdint>
#include <string>

#include "runtime/amf/Value.h"

struct QXSociatyListInfo {
  std::int32_t id = 0;
  std::int32_t top = 0;
  std::string name;
  std::int32_t level = 0;
  std::int32_t currMemberNum = 0;
  std::int32_t totalMemberNum = 0;
  bool isApply = false;

  static QXSociatyListInfo fromWire(const runtime::amf::Value& row);
};

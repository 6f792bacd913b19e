#pragma once
// One applicant to the player's guild ("unionsApplyArr"); position is the
// viewing player's own position, repeated in every entry.
#include <cstdint>
#include <string>

#include "runtime/amf/Value.h"

struct QXSociatyApplyListInfo {
  std::string applyUserId;
  std::string memberName;
  std::int32_t memberLvl = 0;
  std::int32_t arean = 0;
  std::int32_t vipLvl = 0;
  std::int32_t position = 0;

  static QXSociatyApplyListInfo fromWire(const runtime::amf::Value& row);
};

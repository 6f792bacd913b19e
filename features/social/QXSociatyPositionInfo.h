#pragma once
// What the member popup and the conferral dialog act on: the player's own
// position, the guild level whose costs apply, the member acted on and the
// places left per position ([position, places left] pairs in server order).
// It travels as screen data in its wire form (toValue / fromValue).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "runtime/amf/Value.h"

struct QXSociatyPositionInfo {
  std::int32_t myposition = 0;
  std::int32_t sociatyLvl = 0;
  std::string memberUserId;
  std::vector<std::pair<std::int32_t, std::int32_t>> positionArray;

  // From a 20193 reply body (or the screen data made by toValue).
  static QXSociatyPositionInfo fromWire(const runtime::amf::Value& body);
  runtime::amf::Value toValue() const;
};

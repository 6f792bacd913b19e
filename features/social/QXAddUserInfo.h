#pragma once
// One friend row of the friend-list answer ("friendArr").
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/amf/Value.h"

struct QXAddUserInfo {
  std::string id;
  std::string name;
  std::int32_t level = 0;
  // The first-warrior id of the friend's head picture.
  std::int32_t imgID = 0;
  std::int32_t vipLvl = 0;
  std::int32_t fightCapability = 0;
  // 16-bit progress values ("achievementData"), -1 = finished.
  std::vector<std::int32_t> achievementList;

  static QXAddUserInfo fromWire(const runtime::amf::Value& row);
  // The row as screen data (the wire's keys; achievements left out).
  runtime::amf::Value toValue() const;
};

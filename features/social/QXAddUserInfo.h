#pragma once
// One in-game friend or candidate. On the wire a friend row is a positional
// Array: [0] id, [1] name, [2] level, [3] imgID, [4] vipLvl, [5]
// fightCapability, [6] the achievement blob (signed 16-bit big-endian
// values); a candidate row has only the first three.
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
  // Progress values in achievement order, -1 = finished.
  std::vector<std::int32_t> achievementList;

  static QXAddUserInfo fromWire(const runtime::amf::Value& row);
  // The record as screen data (named fields; achievements left out) and back.
  runtime::amf::Value toValue() const;
  static QXAddUserInfo fromValue(const runtime::amf::Value& data);
};

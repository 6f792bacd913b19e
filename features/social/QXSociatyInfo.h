#pragma once
// The player's own guild as the guild replies describe it (on the wire a
// guild is a "union"). Positions are ranks: a higher number outranks a lower.
#include <cstdint>
#include <string>

#include "runtime/amf/Value.h"

struct QXSociatyInfo {
  static constexpr std::int32_t MEMBER = 0;
  static constexpr std::int32_t ESSENCE = 1;
  static constexpr std::int32_t OFFICIAL = 2;
  static constexpr std::int32_t VICE_CHAIRMAN = 3;
  static constexpr std::int32_t LEADER = 4;
  // 0 normal, 1 dismissal under way, 2 being taken over (as the server says).
  static constexpr std::int32_t STATE_NORMAL = 0;
  static constexpr std::int32_t STATE_DISMISSING = 1;
  static constexpr std::int32_t STATE_TAKE_OVER = 2;

  std::int32_t id = 0;
  std::string name;
  std::int32_t level = 0;
  std::int32_t exp = 0;
  std::int32_t totalMemberNum = 0;
  std::int32_t currMemberNum = 0;
  std::int32_t top = 0;
  std::string notice;
  std::int32_t position = 0;
  std::string chairman;
  std::int32_t awardState = 0;
  std::int32_t sociatyState = 0;

  static QXSociatyInfo fromWire(const runtime::amf::Value& body);
};

// A wire text that may be missing: the empty text then, never "undefined".
std::string sociatyText(const runtime::amf::Value& value);

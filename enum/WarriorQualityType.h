/*
 * Numbers six warrior qualities from 1 to 6 without gaps, leaving 0 unassigned.
 */
#pragma once
// Qualities of a warrior row.
#include <cstdint>

class WarriorQualityType {
 public:
  static constexpr std::int32_t WHITE = 1;
  static constexpr std::int32_t GREEN = 2;
  static constexpr std::int32_t BLUE = 3;
  static constexpr std::int32_t PURPLE = 4;
  static constexpr std::int32_t GOLD = 5;
  static constexpr std::int32_t RED = 6;
};

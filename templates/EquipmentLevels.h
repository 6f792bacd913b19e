#pragma once
// The levels an equipment piece of each quality (tier) 1 to 6 can have, in
// ascending order: the equipment store's `LEVEL` lists, kept once here for
// the making table and the store alike.
#include <array>
#include <cstdint>

struct EquipmentLevels {
  struct Range {
    std::int32_t first;
    std::int32_t last;
  };
  // Entry q - 1 holds quality q's levels first to last.
  static constexpr std::array<Range, 6> LEVEL = {{{0, 9}, {10, 19}, {20, 39}, {40, 59}, {60, 79}, {80, 99}}};

  // The position of `level` in quality's list, or -1 when it is not there
  // (a quality outside 1 to 6 has no list).
  static constexpr std::int32_t levelIndex(std::int32_t quality, std::int32_t level) {
    if (quality < 1 || quality > static_cast<std::int32_t>(LEVEL.size())) return -1;
    const Range range = LEVEL[static_cast<std::size_t>(quality - 1)];
    return level >= range.first && level <= range.last ? level - range.first : -1;
  }
};

#pragma once
// What the buffs of a scene object stack by: the buff row's type and overlap
// type. Buffs of one key stack by the key's overlap mode; QXBaseBuff writes
// it as its text, "type-overlap_type".
#include <compare>
#include <cstdint>

struct BuffOverlapKey {
  std::int32_t type = 0;
  std::int32_t overlapType = 0;
  auto operator<=>(const BuffOverlapKey&) const = default;
};

#pragma once
// What the strengthening page decides for a piece before drawing: the checks
// in order (pieces short, silver short, both, the level limit), the last
// failing one's message winning, which costs show red, and whether the
// strengthen control can be used. The level limit refuses a piece whose level
// has reached the manor level or gone past it.
#include <cstdint>
#include <string_view>

namespace EquipStrengthenRules {

inline constexpr std::int32_t TOP_LEVEL = 99;

struct Costs {
  std::int32_t pieces = 0;
  std::int32_t silver = 0;
};
struct Held {
  std::int32_t pieces = 0;  // the account's equipmentFragment
  std::int32_t silver = 0;
  std::int32_t manorLvl = 0;
};

struct Verdict {
  std::string_view message;  // local-message key, empty when every check passes
  bool piecesRed = false;
  bool silverRed = false;
  bool enabled = true;
  bool operator==(const Verdict&) const = default;
};

Verdict check(std::int32_t level, const Costs& costs, const Held& held);

}  // namespace EquipStrengthenRules

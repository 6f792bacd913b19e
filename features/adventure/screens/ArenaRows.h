#pragma once
// The row a control stands in: the number after `prefix` in the name of the
// control or of the nearest parent so named ("mc_item_3" gives 3); -1 when none is.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/display/Node.h"

namespace ArenaRows {
inline std::int32_t rowOf(const runtime::display::Node& control, std::string_view prefix) {
  for (const runtime::display::Node* node = &control; node != nullptr; node = node->parent()) {
    const std::string_view name = node->name();
    if (name.size() > prefix.size() && name.substr(0, prefix.size()) == prefix)
      return static_cast<std::int32_t>(std::strtol(std::string(name.substr(prefix.size())).c_str(), nullptr, 10));
  }
  return -1;
}
}  // namespace ArenaRows

#pragma once
// Warehouse stacks and loots granted into an account's login lists
// ("items", "loots"), each change also written as the reply's entry, as the
// client's item and loot stores read them.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "runtime/amf/Value.h"

namespace grants {

// Item types of the warehouse stacks.
constexpr std::int32_t kPreferenceItem = 1, kSoulItem = 2, kCardItem = 104;

// What a grant put into the warehouse, as a reply's lists.
struct Granted {
  runtime::amf::Value items = runtime::amf::Value::array();
  runtime::amf::Value loots = runtime::amf::Value::array();
};

// COUNT more of the stack of that type and row (a new stack when none).
void grantStack(nlohmann::json& stacks, std::int32_t type, std::int32_t itemId, std::int32_t count, Granted& out);
// A loot already held counts the new one toward its next merge.
void grantLoot(nlohmann::json& loots, std::int32_t lootId, std::int32_t count, Granted& out);

}  // namespace grants

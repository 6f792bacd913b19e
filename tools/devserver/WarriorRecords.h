#pragma once
// What the dev server's warrior answers share: the accepted result, lenient
// numbers of the login's warrior objects, a warrior by its user id, and the
// warriors' count-downs on the server's clock.
#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/amf/Value.h"
#include "tools/devserver/AccountState.h"

namespace warriorrecords {

inline runtime::amf::Value ok(runtime::amf::Value body) {
  body.set("result", runtime::amf::Value(888));
  return body;
}

inline std::int32_t intOf(const nlohmann::json& value) { return value.is_number() ? value.get<std::int32_t>() : 0; }

// The warrior object of LIST with that user warrior id, or null.
inline nlohmann::json* warriorOf(nlohmann::json& list, std::int32_t userWarriorId) {
  for (nlohmann::json& warrior : list)
    if (warrior.is_object() && intOf(warrior["userWarriorId"]) == userWarriorId) return &warrior;
  return nullptr;
}

// Count-downs by user warrior id: when each ends on the server's clock (ms).
using CountDownEnds = std::map<std::int32_t, std::int64_t>;

// Whole seconds left (rounded up) of a warrior's count-down; 0 once over or without one.
inline std::int32_t secondsLeft(const CountDownEnds& ends, std::int32_t id, std::int64_t nowMs) {
  const auto end = ends.find(id);
  if (end == ends.end() || end->second <= nowMs) return 0;
  return static_cast<std::int32_t>((end->second - nowMs + 999) / 1000);
}

// Each login warrior's KEY (seconds) as left on the server's clock; a
// count-down first seen starts counting now from the seconds the object holds.
inline void syncCountDowns(AccountState& state, CountDownEnds& ends, const std::string& key, std::int64_t nowMs) {
  nlohmann::json list = state.get("warriors");
  if (!list.is_array()) return;
  bool changed = false;
  for (nlohmann::json& warrior : list) {
    if (!warrior.is_object()) continue;
    const std::int32_t id = intOf(warrior["userWarriorId"]);
    if (!ends.contains(id)) ends[id] = nowMs + std::int64_t{intOf(warrior.value(key, nlohmann::json(0)))} * 1000;
    const std::int32_t left = secondsLeft(ends, id, nowMs);
    if (intOf(warrior.value(key, nlohmann::json(0))) != left) {
      warrior[key] = left;
      changed = true;
    }
  }
  if (changed) state.set("warriors", list);
}

}  // namespace warriorrecords

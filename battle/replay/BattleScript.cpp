/*
 * Reads a script strictly: the first bad entry refuses the whole text, so a caller gets the full
 * list or nothing. Operation fields go by the shared name table, and a key that is not in it is
 * ignored.
 */
#include "battle/replay/BattleScript.h"

#include <nlohmann/json.hpp>

#include "battle/replay/OperationFields.h"

namespace BattleScript {

std::optional<std::vector<ScriptedOperation>> read(std::string_view text, std::string* why) {
  // With exceptions off, malformed text becomes a discarded value, which the list test below
  // refuses too.
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_array()) {
    if (why) *why = "a script is a JSON list";
    return std::nullopt;
  }
  std::vector<ScriptedOperation> out;
  for (const auto& entry : doc) {
    // A missing key gives the fallback, a bad value gives nullopt.
    const auto integer = [&entry](const char* key, std::int32_t fallback) -> std::optional<std::int32_t> {
      if (!entry.contains(key)) return fallback;
      if (!entry[key].is_number_integer()) return std::nullopt;
      const auto n = entry[key].get<std::int64_t>();
      if (n < 0 || n > 1000000000) return std::nullopt;
      return static_cast<std::int32_t>(n);
    };
    ScriptedOperation s;
    // The fallbacks -1 and 0 lie outside the accepted ranges, which makes tick and type mandatory.
    // Equal ticks in a row are accepted, a smaller one is not.
    const auto tick = entry.is_object() ? integer("tick", -1) : std::nullopt;
    const auto type = entry.is_object() ? integer("type", 0) : std::nullopt;
    if (!tick || !type || *tick < 0 || *type < 1 || *type > UserOperation::USER_OPERATION_TIYE_END_MOVE_TOWER ||
        (!out.empty() && *tick < out.back().tick)) {
      if (why) *why = "a script entry needs a tick (in order) and a type 1-11";
      return std::nullopt;
    }
    s.tick = *tick;
    s.op.type = *type;
    for (const auto& [name, field] : OperationFields::kNumbers) {
      if (field == &UserOperation::tickCount || field == &UserOperation::addToUserOperationTick) continue;  // stamped when played
      const auto value = integer(name, 0);
      if (!value) {
        if (why) *why = std::string("script: \"") + name + "\" is not a small whole number";
        return std::nullopt;
      }
      s.op.*field = *value;
    }
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace BattleScript

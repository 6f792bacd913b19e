#pragma once
// What the dev server's warrior answers share: the accepted result, lenient
// numbers of the login's warrior objects, and a warrior by its user id.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "runtime/amf/Value.h"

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

}  // namespace warriorrecords

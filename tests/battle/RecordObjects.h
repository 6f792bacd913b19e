/*
 * Builds equipment values for tests and packs the soul ids into one byte array inside the object,
 * so a caller passes plain integers.
 */
#pragma once
// Server objects for the record tests: equipment pieces with their souls.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "runtime/amf/Value.h"

namespace recordtest {

using runtime::amf::Value;

// Writes each id as four bytes, highest first: 2001 (0x7D1) becomes 00 00 07 D1. An empty list
// gives an empty array.
inline Value soulBytes(std::initializer_list<std::int32_t> ids) {
  std::vector<std::uint8_t> bytes;
  for (const std::int32_t id : ids) {
    const auto u = static_cast<std::uint32_t>(id);
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(u >> shift));
  }
  return Value::byteArray(bytes);
}

inline Value equipment(int userEquipmentId, int wearer, int equipmentId, int lvl,
                       std::initializer_list<std::int32_t> souls = {}) {
  return Value::object({{"userEquipmentId", Value(userEquipmentId)},
                        {"equipWarriorId", Value(wearer)},
                        {"equipmentId", Value(equipmentId)},
                        {"lvl", Value(lvl)},
                        {"souls", soulBytes(souls)}});
}

}  // namespace recordtest

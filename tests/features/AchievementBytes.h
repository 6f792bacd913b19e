#pragma once
// A progress list as the server sends it: big-endian signed 16-bit values.
#include <cstdint>
#include <vector>

#include "runtime/amf/Value.h"

namespace achievementtest {

inline runtime::amf::Value progressBytes(const std::vector<int>& values) {
  runtime::amf::Bytes bytes;
  for (int v : values) {
    const auto word = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
    bytes.push_back(static_cast<std::uint8_t>(word >> 8));
    bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
  }
  return runtime::amf::Value::byteArray(std::move(bytes));
}

}  // namespace achievementtest

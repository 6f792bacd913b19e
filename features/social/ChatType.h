#pragma once
// The kinds of line of the world chat screen's stack (ChatProxy).
#include <cstdint>

namespace ChatType {
inline constexpr std::int32_t CHANNEL = 1;
inline constexpr std::int32_t PRIVATE = 2;
inline constexpr std::int32_t WORLD = 3;
inline constexpr std::int32_t SYSTEM = 4;
// The cache that holds every received line for the screen.
inline constexpr std::int32_t SUMMARIZE = 100;
}  // namespace ChatType

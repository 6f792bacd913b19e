#pragma once
// The five award boxes of the day: 20 activity points a box, whatever the
// table's need says. Box k is opened ("frame_opened") when its flag is set,
// otherwise "frame_enable"; every box from activity / 20 on is
// "frame_disabled", opened or not.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace DailyBoxes {

constexpr std::int32_t COUNT = 5;
constexpr std::int32_t POINTS_A_BOX = 20;
constexpr std::int32_t FULL = 100;

inline std::array<std::string_view, COUNT> frames(const std::vector<bool>& opened, std::int32_t activity) {
  std::array<std::string_view, COUNT> out{};
  const std::int32_t reached = activity / POINTS_A_BOX;
  for (std::int32_t k = 0; k < COUNT; ++k) {
    const bool isOpened = k < static_cast<std::int32_t>(opened.size()) && opened[static_cast<std::size_t>(k)];
    out[static_cast<std::size_t>(k)] = k >= reached ? "frame_disabled" : isOpened ? "frame_opened" : "frame_enable";
  }
  return out;
}

}  // namespace DailyBoxes

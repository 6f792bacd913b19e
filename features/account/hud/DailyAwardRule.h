#pragma once
// Whether a daily-activity award box can be opened: with n = floor(activity
// / 20) boxes reached, the first of boxes 0 to 4 not yet opened must have an
// index below n; with all five opened none can.
#include <cstdint>
#include <vector>

inline bool canTakeDailyAward(const std::vector<bool>& opened, std::int32_t activity) {
  const std::int32_t reached = activity / 20;
  for (std::int32_t box = 0; box < 5; ++box) {
    const bool isOpened = box < static_cast<std::int32_t>(opened.size()) && opened[static_cast<std::size_t>(box)];
    if (!isOpened) return reached >= box + 1;
  }
  return false;
}

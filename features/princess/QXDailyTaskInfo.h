#pragma once
// One task of the day, as the daily-info push (30003) lists it: its place in
// today's group, its progress (-1 once finished) and its table row.
#include <cstdint>
#include <memory>

class QXDailyTaskTemplate;

struct QXDailyTaskInfo {
  std::int32_t id = 0;  // 1-based
  std::int32_t vurValue = 0;
  std::shared_ptr<const QXDailyTaskTemplate> dailyTaskTemplate;
};

#pragma once
// What the interface framework reads of the player's achievements, which the
// rewards feature (above this layer) owns: the progress of one achievement
// and the name of a category. The feature installs its implementation in
// QXUiContext at start-up; without one every achievement reads as not begun.
#include <cstdint>
#include <string>

class IUiAchievements {
 public:
  virtual ~IUiAchievements() = default;
  // The player's progress of that achievement: -1 (ACHIEVEMENT_FINISH) when
  // finished, 0 before the first progress list.
  virtual std::int32_t getAchievementFinishPercentById(std::int32_t id) const = 0;
  // The category name of a row's sort.
  virtual std::string getAchievementType(std::int32_t sort) const = 0;
};

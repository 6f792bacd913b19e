#pragma once
// One skill of a monster's row as the monster sees it: offered a cast timing
// (QXGlobaldef-style constants below), it casts when the timing is its own
// and its condition holds, and says whether it cast. The skill kinds build on
// this; the monster only offers timings and restarts counts.
#include <cstdint>

class QXMonsterSkillTask {
 public:
  static constexpr int SKILL_CAST_TIMING_DEAD = 1;
  static constexpr int SKILL_CAST_TIMING_FIRST_HURT = 2;
  static constexpr int SKILL_CAST_TIMING_EVERY_SEVERAL_SECONDS = 3;
  static constexpr int SKILL_CAST_TIMING_HP_LESS_THAN_VALUE = 4;
  static constexpr int SKILL_CAST_TIMING_EVERY_SEVERAL_SECONDS_FIRST_HURT = 5;
  static constexpr int SKILL_CAST_TIMING_SPECIFIED_GRID = 6;

  virtual ~QXMonsterSkillTask() = default;
  // Whether the skill cast at this timing on battle tick `tick`.
  virtual bool activeSkill(int timing, std::int32_t tick) = 0;
  // Restarts the every-N-ms count at `tick`.
  virtual void resetLastActiveSkillTick(std::int32_t tick) = 0;
};

#pragma once
// One skill of a monster's row as the monster sees it: offered a cast timing
// (the QXGlobaldef SKILL_CAST_TIMING_ constants), it casts when the timing is its own
// and its condition holds, and says whether it cast. The skill kinds build on
// this; the monster only offers timings and restarts counts.
#include <cstdint>

class QXMonsterSkillTask {
 public:
  virtual ~QXMonsterSkillTask() = default;
  // Whether the skill cast at this timing on battle tick `tick`.
  virtual bool activeSkill(int timing, std::int32_t tick) = 0;
  // Restarts the every-N-ms count at `tick`.
  virtual void resetLastActiveSkillTick(std::int32_t tick) = 0;
};

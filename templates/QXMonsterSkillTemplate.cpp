/*
 * Converts a skill's cast timing to clock ticks once; later changes of skill_cast_timing_value
 * don't alter the kept result.
 */
#include "templates/QXMonsterSkillTemplate.h"

#include "core/QXProxyTimerManager.h"

std::int32_t QXMonsterSkillTemplate::getSkillCastTimingTick() {
  if (!castTimingTick_) {
    castTimingTick_ = QXProxyTimerManager::defaultInstance().timeTransformTick(skill_cast_timing_value);
  }
  return *castTimingTick_;
}

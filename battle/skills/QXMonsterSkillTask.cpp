/*
 * An offer enters through activeSkill, which drops timings other than the row's, lets decide
 * accept or refuse, and only then builds and runs the skill. An accepting decide can spend state
 * (the last cast tick or the hit point flag), so it must be asked once per offer and only when the
 * cast will follow. The last cast tick is the shared state: casts and resets write it, while
 * decide and firstTimedCastTick read it.
 */
#include "battle/skills/QXMonsterSkillTask.h"

#include "battle/objects/QXMonster.h"
#include "battle/scene/QXGrid.h"
#include "battle/skills/QXMonsterSkill.h"
#include "core/QXGlobaldef.h"
#include "runtime/RecyclingAllocator.h"
#include "templates/QXMonsterSkillTemplate.h"

QXMonsterSkillTask::QXMonsterSkillTask(QXMonster& monster, std::shared_ptr<QXMonsterSkillTemplate> row,
                                       std::int32_t assetId, std::int32_t createTick)
    : monster_(&monster), row_(std::move(row)), assetId_(assetId), lastActiveSkillTick_(createTick) {}

bool QXMonsterSkillTask::activeSkill(int timing, std::int32_t tick) {
  // decide reads row_ and monster_ unchecked, so both are tested here first; a default-constructed
  // task has neither and refuses every offer.
  if (!row_ || !monster_ || timing != row_->skill_cast_timing) return false;
  if (!decide(timing, tick)) return false;
  runtime::makeRecycledShared<QXMonsterSkill>(row_, assetId_)->active(*monster_);
  return true;
}

void QXMonsterSkillTask::resetLastActiveSkillTick(std::int32_t tick) {
  lastActiveSkillTick_ = tick;
  if (monster_) monster_->skillTaskRestarted();
}

std::int64_t QXMonsterSkillTask::firstTimedCastTick() const {
  if (!row_) return ANY_TICK;
  if (!monster_ || row_->skill_cast_timing != QXGlobaldef::SKILL_CAST_TIMING_EVERY_SEVERAL_SECONDS) return NO_TICK;
  // Widened to 64 bits before the addition, so a late tick plus a long interval cannot overflow.
  // The sum must agree with the interval test in decide.
  return std::int64_t{lastActiveSkillTick_} + row_->getSkillCastTimingTick();
}

bool QXMonsterSkillTask::decide(int timing, std::int32_t tick) {
  switch (timing) {
    case QXGlobaldef::SKILL_CAST_TIMING_DEAD:
    case QXGlobaldef::SKILL_CAST_TIMING_FIRST_HURT:
      return true;
    case QXGlobaldef::SKILL_CAST_TIMING_EVERY_SEVERAL_SECONDS:
    case QXGlobaldef::SKILL_CAST_TIMING_EVERY_SEVERAL_SECONDS_FIRST_HURT:
      // With a last cast at tick 100 and an interval of 50, tick 149 is refused (49 < 50) and tick
      // 150 casts.
      if (tick - lastActiveSkillTick_ < row_->getSkillCastTimingTick()) return false;
      lastActiveSkillTick_ = tick;
      return true;
    // For a value of 100, 100 hit points still refuse and 99 cast.
    case QXGlobaldef::SKILL_CAST_TIMING_HP_LESS_THAN_VALUE:
      // Cast once the monster is worn below the value, as the timing's name says.
      if (!monsterHPFirstLessThanValue_ || monster_->getCurrentHP() >= row_->skill_cast_timing_value) return false;
      monsterHPFirstLessThanValue_ = false;
      return true;
    case QXGlobaldef::SKILL_CAST_TIMING_SPECIFIED_GRID: {
      const QXGrid* cell = monster_->getCurrentGrid();
      const auto named = row_->getCastTimingGridObject();
      return cell && cell->rowIndex == named.gridRowIndex && cell->colIndex == named.gridColIndex;
    }
    default:
      return false;
  }
}

#pragma once
// One skill row of a living monster and when it is cast. The monster offers
// it every cast timing it reports (the QXGlobaldef SKILL_CAST_TIMING_
// constants) with the battle tick; the task answers false at once for a
// timing that is not its row's, and otherwise decides by its timing:
//   1 death, 2 first damaging hit: always;
//   3 every tick, 5 every damaging hit: when at least the row's interval in
//     ticks (ceil(ms x 25 / 1000)) has passed since the last cast, which is
//     the monster's creation tick at first and moves to every cast (and to
//     every serial reset);
//   4 after every damaging hit, once the hit is off the hit points: the
//     first time the hit points are below the row's value, and only once per
//     monster (a refused ask leaves it armed);
//   6 arrival on a road cell: when the cell just reached is the one the value
//     names (row x 100 + column), again on every pass.
// A cast makes a fresh QXMonsterSkill of the row and the monster's asset id
// and runs it on the monster. The monster owns its tasks; a task never
// outlives it. Fakes in tests derive from it.
// Timing 3 is offered on every tick of every monster that has a skill, and
// almost always refused: a task tells the first tick it could cast at it
// (`firstTimedCastTick`), so that the monster can leave out the offers
// before then, which would answer false and change nothing.
#include <cstdint>
#include <limits>
#include <memory>

class QXMonster;
class QXMonsterSkillTemplate;

class QXMonsterSkillTask {
 public:
  QXMonsterSkillTask(QXMonster& monster, std::shared_ptr<QXMonsterSkillTemplate> row, std::int32_t assetId,
                     std::int32_t createTick);
  virtual ~QXMonsterSkillTask() = default;

  // Whether the skill cast at this timing on battle tick `tick`.
  virtual bool activeSkill(int timing, std::int32_t tick);
  // Restarts the every-N-ms count at `tick`; the monster asks again from its next offer.
  virtual void resetLastActiveSkillTick(std::int32_t tick);
  // The first tick at which an offer of timing 3 can cast: its row's
  // interval after the last cast, never for a row of another timing, and
  // any tick for a task without a row (a fake that decides for itself).
  // It moves only when the task casts or its count is restarted.
  virtual std::int64_t firstTimedCastTick() const;
  static constexpr std::int64_t ANY_TICK = std::numeric_limits<std::int64_t>::min();
  static constexpr std::int64_t NO_TICK = std::numeric_limits<std::int64_t>::max();

  std::int32_t lastActiveSkillTick() const { return lastActiveSkillTick_; }
  bool monsterHPFirstLessThanValue() const { return monsterHPFirstLessThanValue_; }

 protected:
  QXMonsterSkillTask() = default;

 private:
  bool decide(int timing, std::int32_t tick);

  QXMonster* monster_ = nullptr;
  std::shared_ptr<QXMonsterSkillTemplate> row_;
  std::int32_t assetId_ = 0;
  std::int32_t lastActiveSkillTick_ = 0;
  bool monsterHPFirstLessThanValue_ = true;
};

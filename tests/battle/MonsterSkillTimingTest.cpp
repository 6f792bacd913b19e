// When monster skills are cast: intervals counted in ticks from the
// monster's creation, silence, the hit-point threshold, serial turns, death
// and the road cell a skill names.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/QXGlobaldef.h"
#include "tests/battle/MonsterSkillFixture.h"

namespace {

using Def = QXGlobaldef;
using Strings = std::vector<std::string>;

// The fixture's addTask records each cast in `casts` as the task's tag, "@" and the tick, which is
// the form all the expectations here use.
class MonsterSkillTimingTest : public battletest::MonsterSkillFixture {};

// An inert kind: the casts are what is watched.
constexpr int kInert = 0;

// The monster is created at tick 100, off any multiple of 125, so counting from the battle's start
// instead of from creation would give other numbers. 5000 ms at 40 ms a tick is 125 ticks.
TEST_F(MonsterSkillTimingTest, EveryFiveSecondsIs125TicksFromCreationAndSilenceDelaysOneCast) {
  ticks(100);
  auto m = ticking();
  addTask(*m, "a", skill(kInert, 0, 0, 0, 0, 0, Def::SKILL_CAST_TIMING_EVERY_SEVERAL_SECONDS, 5000));
  ticks(380);  // to tick 480
  EXPECT_EQ(casts, (Strings{"a@225", "a@350", "a@475"}));

  casts.clear();
  ticks(100);
  auto silenced = ticking();
  addTask(*silenced, "s", skill(kInert, 0, 0, 0, 0, 0, Def::SKILL_CAST_TIMING_EVERY_SEVERAL_SECONDS, 5000));
  // Created at 580: due at 705 and 830; silent over ticks 821 to 840.
  while (tick() < 820) ticks(1);
  // The cast due at 830 falls inside the silence and is held back, not dropped: it comes at 841,
  // the first tick after it. The wait then restarts from there, giving 841 + 125 = 966 and not
  // 955.
  silenced->setCanActiveSkill(false);
  ticks(20);
  silenced->setCanActiveSkill(true);
  ticks(130);
  EXPECT_EQ(casts, (Strings{"a@600", "s@705", "a@725", "s@841", "a@850", "s@966"}))
      << "the silenced cast comes at the first ask after it, the next 125 ticks later";
}

// Ticks in the table are relative to each case's start. The 10 s case needs 250 ticks since
// creation, so the hit at 50 is too early and the one at 300 casts. A hit of 70 leaves exactly 30,
// which is not below 30; one more point does it.
TEST_F(MonsterSkillTimingTest, HitTimingsFirstHitIntervalAndThresholdBelowTheValue) {
  struct Case {
    const char* name;
    int timing, value;
    std::vector<std::pair<int, double>> hits;  // (tick, damage)
    Strings expected;
  } cases[] = {
      {"first hit only", Def::SKILL_CAST_TIMING_FIRST_HURT, 0, {{10, 5}, {20, 5}}, {"t@10"}},
      {"every 10 s on a hit", Def::SKILL_CAST_TIMING_EVERY_SEVERAL_SECONDS_FIRST_HURT, 10000, {{50, 5}, {300, 5}},
       {"t@300"}},
      // 100 HP, value 30: 60 left is not below; 20 left is; the third hit asks no more.
      {"below the value, once", Def::SKILL_CAST_TIMING_HP_LESS_THAN_VALUE, 30, {{10, 40}, {20, 40}, {30, 5}},
       {"t@20"}},
      {"at exactly the value: not yet", Def::SKILL_CAST_TIMING_HP_LESS_THAN_VALUE, 30, {{10, 70}, {20, 1}},
       {"t@20"}},
      {"the killing hit is asked before the death", Def::SKILL_CAST_TIMING_HP_LESS_THAN_VALUE, 30, {{10, 500}},
       {"t@10"}},
      {"death", Def::SKILL_CAST_TIMING_DEAD, 0, {{10, 50}, {20, 60}}, {"t@20"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    casts.clear();
    // The clock runs on from case to case, so each one keeps its own start, and the expected ticks
    // are shifted by it.
    const int start = tick();
    auto m = monster(0, 0, 100);
    addTask(*m, "t", skill(kInert, 0, 0, 0, 0, 0, c.timing, c.value));
    Strings expected;
    for (const auto& [at, damage] : c.hits) {
      while (tick() < start + at) ticks(1);
      m->hurt(nullptr, "u1", damage, 0);
    }
    for (const auto& e : c.expected) {
      // Skips the two characters "t@": with a start of 300, "t@20" becomes "t@320". Tags in this
      // table must therefore stay one letter long.
      const auto at = std::stoi(e.substr(2));
      expected.push_back("t@" + std::to_string(start + at));
    }
    EXPECT_EQ(casts, expected);
  }
}

TEST_F(MonsterSkillTimingTest, SerialListsTakeTurnsAndResetEveryCount) {
  // A value of 1 makes a monster's skills take turns, and 0 lets them run side by side. The row is
  // shared by the monsters of a test, so it is set before they are made.
  row->skill_relationship = 1;
  auto m = ticking();
  addTask(*m, "a", skill(kInert, 0, 0, 0, 0, 0, Def::SKILL_CAST_TIMING_EVERY_SEVERAL_SECONDS, 5000));
  addTask(*m, "b", skill(kInert, 0, 0, 0, 0, 0, Def::SKILL_CAST_TIMING_EVERY_SEVERAL_SECONDS, 5000));
  ticks(380);
  // Each cast passes the turn on and restarts both counts, so b waits a full 125 ticks after a.
  // With its own count kept, b would have been due right after a's first cast.
  EXPECT_EQ(casts, (Strings{"a@125", "b@250", "a@375"}));

  // An every-5-s skill, then a death skill: after one cast the turn waits for the death.
  casts.clear();
  auto dying = ticking(0, 0, 100);
  addTask(*dying, "x", skill(kInert, 0, 0, 0, 0, 0, Def::SKILL_CAST_TIMING_EVERY_SEVERAL_SECONDS, 5000));
  addTask(*dying, "d", skill(kInert, 0, 0, 0, 0, 0, Def::SKILL_CAST_TIMING_DEAD));
  ticks(300);
  dying->hurt(nullptr, "u1", 500, 0);
  // The clock stood at 380 after the first part. x casts at 505 and would be due again at 630, but
  // the turn now belongs to d, which waits for the kill at 680.
  const int born = 380;
  Strings dyingCasts;
  // The first monster is still on the clock and goes on logging a and b, so only this monster's
  // tags are kept.
  for (const auto& c : casts)
    if (c[0] == 'x' || c[0] == 'd') dyingCasts.push_back(c);
  EXPECT_EQ(dyingCasts, (Strings{"x@" + std::to_string(born + 125), "d@" + std::to_string(tick())}));

  // Parallel: each follows its own interval.
  row->skill_relationship = 0;
  casts.clear();
  const int start = tick();
  auto parallel = ticking();
  addTask(*parallel, "p", skill(kInert, 0, 0, 0, 0, 0, Def::SKILL_CAST_TIMING_EVERY_SEVERAL_SECONDS, 2000));
  addTask(*parallel, "q", skill(kInert, 0, 0, 0, 0, 0, Def::SKILL_CAST_TIMING_EVERY_SEVERAL_SECONDS, 3000));
  // 2000 ms is 50 ticks and 3000 ms is 75, so the two meet at tick 150, where p comes first
  // because it was added first.
  ticks(150);
  Strings mine;
  for (const auto& c : casts)
    if (c[0] == 'p' || c[0] == 'q') mine.push_back(c);
  const auto at = [&](int n) { return std::to_string(start + n); };
  EXPECT_EQ(mine, (Strings{"p@" + at(50), "q@" + at(75), "p@" + at(100), "p@" + at(150), "q@" + at(150)}))
      << "on one tick, in list order";
}

// A monster leaves out the every-tick offers while each of its tasks waits
// for its interval: whatever moves a wait earlier must bring the offers back
// in time (times from the monster's creation).
TEST_F(MonsterSkillTimingTest, WhatMovesAWaitingSkillEarlierBringsItsCastOnTime) {
  const auto every = [](int ms) {
    return skill(kInert, 0, 0, 0, 0, 0, Def::SKILL_CAST_TIMING_EVERY_SEVERAL_SECONDS, ms);
  };
  struct Case {
    const char* name;
    bool serial;
    std::function<void(QXMonster&)> at40;  // the change, after tick 40
    Strings expected;  // up to tick 200
  };
  // Restarting the count 200 ticks back makes the task overdue, so it casts on the next tick, 41,
  // and again at 166. The added task waits 25 ticks from tick 40, giving 65. In the serial case 60
  // damage leaves 40 of 100, below 50: h casts, a's count restarts at 40, and a follows at 65. The
  // turn then returns to h, whose threshold is spent, so a does not cast again.
  const Case cases[] = {
      {"nothing: every 5 s", false, nullptr, {"a@125"}},
      {"the count restarted 200 ticks back",
       false,
       [this](QXMonster& m) { m.skillTasks()[0]->resetLastActiveSkillTick(tick() - 200); },
       {"a@41", "a@166"}},
      {"an every-1-s task added",
       false,
       [this, every](QXMonster& m) { addTask(m, "b", every(1000)); },
       {"b@65", "b@90", "b@115", "a@125", "b@140", "b@165", "b@190"}},
      {"a serial turn moved on by a hit, from a task of no interval to one of 1 s",
       true,
       [](QXMonster& m) { m.hurt(nullptr, "u1", 60, 0); },
       {"h@40", "a@65"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    casts.clear();
    row->skill_relationship = c.serial ? 1 : 0;
    const int start = tick();
    auto m = ticking(0, 0, 100);
    // Added before a, so that it holds the first turn.
    if (c.serial) addTask(*m, "h", skill(kInert, 0, 0, 0, 0, 0, Def::SKILL_CAST_TIMING_HP_LESS_THAN_VALUE, 50));
    addTask(*m, "a", every(c.serial ? 1000 : 5000));
    ticks(40);
    if (c.at40) c.at40(*m);
    while (tick() < start + 200) ticks(1);
    Strings expected;
    for (const auto& e : c.expected) {
      const auto sign = e.find('@');
      expected.push_back(e.substr(0, sign + 1) + std::to_string(start + std::stoi(e.substr(sign + 1))));
    }
    EXPECT_EQ(casts, expected);
    // Without this the monster would keep casting into the log of the next case.
    battleClock().removeTask(*m);
  }
  row->skill_relationship = 0;
}

TEST_F(MonsterSkillTimingTest, PetrifiedOrSilencedDeathCastsNothing) {
  for (bool petrified : {true, false}) {
    casts.clear();
    auto m = monster(0, 0, 100);
    addTask(*m, "d", skill(kInert, 0, 0, 0, 0, 0, Def::SKILL_CAST_TIMING_DEAD));
    // Either state alone is enough to hold back the death skill, so each gets its own monster.
    if (petrified) m->setPetrifaction(true);
    else m->setCanActiveSkill(false);
    m->hurt(nullptr, "u1", 500, 0);
    EXPECT_TRUE(casts.empty());
    EXPECT_FALSE(m->activity()) << "the death itself still happens";
  }
}

TEST_F(MonsterSkillTimingTest, CellTimingCastsOnArrivingAtTheNamedCellNeverAtTheStart) {
  // Road from the end (18,17) back to the start (18,14).
  auto m = walker({{18, 17}, {18, 16}, {18, 15}, {18, 14}});
  // The value packs the cell as the first coordinate times 100 plus the second: 1817 is (18,17).
  // 1716 would be (17,16), which is not on this road.
  addTask(*m, "end", skill(kInert, 0, 0, 0, 0, 0, Def::SKILL_CAST_TIMING_SPECIFIED_GRID, 1817));
  addTask(*m, "mid", skill(kInert, 0, 0, 0, 0, 0, Def::SKILL_CAST_TIMING_SPECIFIED_GRID, 1815));
  // The monster is placed on its start cell and does not arrive there, so this task stays silent.
  addTask(*m, "start", skill(kInert, 0, 0, 0, 0, 0, Def::SKILL_CAST_TIMING_SPECIFIED_GRID, 1814));
  addTask(*m, "other", skill(kInert, 0, 0, 0, 0, 0, Def::SKILL_CAST_TIMING_SPECIFIED_GRID, 1716));
  m->endCreate(&battleClock());
  battleClock().addTask(*m);
  for (int i = 0; i < 400 && !m->isDisposed(); ++i) ticks(1);
  ASSERT_EQ(casts.size(), 2u);
  // Only tags and order are compared, as the arrival ticks depend on walking speed.
  EXPECT_EQ(casts[0].substr(0, 4), "mid@");
  EXPECT_EQ(casts[1].substr(0, 4), "end@");
}

TEST_F(MonsterSkillTimingTest, TheBattleStateTakesInEveryTasksCountAndTheSerialTurn) {
  row->skill_relationship = 1;
  auto m = monster(0, 0, 100);
  addTask(*m, "a", skill(kInert, 0, 0, 0, 0, 0, Def::SKILL_CAST_TIMING_HP_LESS_THAN_VALUE, 50));
  addTask(*m, "b", skill(kInert, 0, 0, 0, 0, 0, Def::SKILL_CAST_TIMING_EVERY_SEVERAL_SECONDS, 5000));
  const auto start = scene->stateHash();
  // Moving the last cast tick by 7 and back must change the hash and then restore it exactly, so
  // the hash depends on the present state and not on how it was reached.
  m->skillTasks()[1]->resetLastActiveSkillTick(tick() + 7);
  const auto reset = scene->stateHash();
  EXPECT_NE(reset, start) << "a task's last cast tick";
  m->skillTasks()[1]->resetLastActiveSkillTick(tick());
  EXPECT_EQ(scene->stateHash(), start);
  // 60 damage leaves 40, below the threshold of 50, so a casts and b, at index 1, gets the turn.
  m->hurt(nullptr, "u1", 60, 0);  // the threshold disarms, the turn moves on, both counts restart
  ASSERT_EQ(casts, (Strings{"a@" + std::to_string(tick())}));
  EXPECT_EQ(m->skillTaskIndex(), 1);
  EXPECT_NE(scene->stateHash(), start);
}

}  // namespace

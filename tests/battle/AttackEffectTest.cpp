// The hit-combo meter on the battle clock with the shipped skin: windows
// judged every 30 ticks, the running combo and its digits, the battle score.
#include <gtest/gtest.h>

#include <string>

#include "battle/scene/WarriorAttackEffect.h"
#include "tests/battle/BattleFixture.h"
#include "tests/battle/MapFixture.h"

namespace {

using runtime::display::Clip;

// The meter's state is static, so each test sets it up with a fresh skin at tick 0 and disposes of
// it afterwards.
class AttackEffectTest : public battletest::BattleFixture {
 protected:
  AttackEffectTest() {
    addClasses(battletest::readSourceFile("content/bundles/battle.json"));
    meter = instance("ComboMeter");
    battleClock().setCurrentTick(0);
    WarriorAttackEffect::init(meter);
  }
  // Runs before the base fixture's destructor, while the battle it set up still exists.
  ~AttackEffectTest() override { WarriorAttackEffect::dispose(); }

  void hits(int n) {
    for (int i = 0; i < n; ++i) WarriorAttackEffect::addAttackCount();
  }
  // Runs the battle clock until it shows tick t.
  void runTo(int t) {
    while (tick() < t) ticks(1);
  }
  // Gives "?" if the skin has no such clip, so the comparison fails with a readable value instead
  // of a crash.
  std::string judgement() {
    auto* commen = dynamic_cast<Clip*>(meter->childByName("mc_commen"));
    return commen ? std::string(commen->currentFrameLabel()) : "?";
  }
  // The counter as shown: a digit per visible clip, "." for a hidden one.
  std::string shown() {
    // Clip 0 is the leftmost digit. Frame 1 shows 0 and frame 10 shows 9, so frame 5 is read as
    // '4'. A hidden digit must also be back on frame 1, or it would keep an old value.
    auto* count = dynamic_cast<Clip*>(meter->childByName("mc_count"));
    std::string out;
    for (int i = 0; i < 4; ++i) {
      auto* digit = dynamic_cast<Clip*>(count->childByName("mc_count_" + std::to_string(i)));
      out += digit->visible() ? char('0' + digit->currentFrame() - 1) : '.';
      if (!digit->visible()) {
        EXPECT_EQ(digit->currentFrame(), 1);
      }
    }
    return out;
  }

  std::shared_ptr<Clip> meter;
};

// The rows sit on the limits: 12 after 10 is 1.2 times and just cool, 19 is still cool, 20 is
// double and perfect. With no hits before there is nothing to compare with, hence empty. The
// largest int twice catches a limit computed in 32 bits, where it would overflow.
TEST_F(AttackEffectTest, JudgementTable) {
  struct Case {
    int previous, current;
    const char* judged;
  };
  for (const Case& c : {Case{0, 50, "empty"}, Case{10, 12, "cool"}, Case{10, 19, "cool"}, Case{10, 20, "perfect"},
                        Case{10, 11, "empty"}, Case{10, 0, "empty"}, Case{5, 6, "cool"}, Case{2147483647, 2147483647, "empty"}})
    EXPECT_EQ(WarriorAttackEffect::judge(c.previous, c.current), c.judged) << c.previous << " then " << c.current;
}

TEST_F(AttackEffectTest, WindowsOnTheBattleClockJudgeCountAndEndTheCombo) {
  EXPECT_FALSE(meter->visible()) << "0 hides the meter";
  EXPECT_EQ(judgement(), "frame_empty");
  // The first window never judges well: the one before it had no hits.
  hits(10);
  EXPECT_TRUE(meter->visible());
  runTo(30);
  EXPECT_EQ(judgement(), "frame_empty");
  EXPECT_EQ(WarriorAttackEffect::attackCount(), 0) << "a new window";
  struct Step {
    int hits;
    const char* judged;
  };
  // 10 -> 12 cool, 12 -> 24 perfect, 24 -> 25 empty, 25 -> 30 cool.
  int combo = 10;
  // Each step fills exactly one window, as the clock stands at a window's end when it starts. The
  // combo grows 10, 22, 46, 71, 101, which is the 101 expected below.
  for (const Step& s : {Step{12, "frame_cool"}, Step{24, "frame_perfect"}, Step{25, "frame_empty"}, Step{30, "frame_cool"}}) {
    hits(s.hits);
    combo += s.hits;
    runTo(tick() + 30);
    EXPECT_EQ(judgement(), s.judged) << s.hits;
    EXPECT_EQ(battle_->accumulateAttackCount, combo) << "a combo survives windows with hits";
  }
  EXPECT_EQ(battle_->coolCount, 2);
  EXPECT_EQ(battle_->perfectCount, 1);
  EXPECT_EQ(shown(), ".101");
  // A window without hits ends the running combo, not its best.
  runTo(tick() + 30);
  EXPECT_EQ(judgement(), "frame_empty");
  EXPECT_EQ(battle_->accumulateAttackCount, 0);
  EXPECT_EQ(battle_->maxAccumulateAttackCount, 101);
  EXPECT_FALSE(meter->visible());
}

TEST_F(AttackEffectTest, AWindowEndsEveryThirtyTicksAlsoAfterTheClockWasSetBack) {
  hits(3);
  // A tick counts as 40 ms and a window as 1200 ms: 29 ticks make 1160, 30 make 1200.
  runTo(29);
  EXPECT_EQ(WarriorAttackEffect::attackCount(), 3) << "tick 29 is inside the first window";
  runTo(30);
  EXPECT_EQ(WarriorAttackEffect::attackCount(), 0);
  runTo(60);
  // Set back to 0 after the window of tick 60: the next ends once the clock is 30 past 60 again.
  battleClock().setCurrentTick(0);
  // From tick 0 to 59 the distance to tick 60 is negative, so no window ends and these hits stay
  // in one window for 90 ticks.
  hits(4);
  runTo(89);
  EXPECT_EQ(WarriorAttackEffect::attackCount(), 4) << "(tick - 60) * 40 is still below 1200";
  runTo(90);
  EXPECT_EQ(WarriorAttackEffect::attackCount(), 0);
}

TEST_F(AttackEffectTest, TheCounterShowsTheLastFourDigits) {
  struct Case {
    int combo;
    const char* shown;
  };
  for (const Case& c : {Case{1, "...1"}, Case{42, "..42"}, Case{999, ".999"}, Case{1000, "1000"}, Case{12345, "2345"}}) {
    // Starts one short and lets a real hit redraw the counter. The clock stands still, so no
    // window can end the combo; 12345 loses its leading 1.
    battle_->accumulateAttackCount = c.combo - 1;
    hits(1);
    EXPECT_EQ(shown(), c.shown) << c.combo;
    EXPECT_TRUE(meter->visible());
  }
}

TEST_F(AttackEffectTest, TheBattleScore) {
  struct Case {
    int best, critical, perfect, cool, left, max, score;
  };
  // With full lift and no extra counts the score is the best combo itself, 150. Nothing left gives
  // 0 whatever the counts, a maximum of 0 gives 0 without a division, and a negative rest does not
  // turn the score negative.
  for (const Case& c : {Case{150, 20, 3, 4, 15, 20, 141}, Case{150, 20, 3, 4, 0, 20, 0}, Case{150, 0, 0, 0, 20, 20, 150},
                        Case{150, 20, 3, 4, 15, 0, 0}, Case{150, 0, 0, 0, -3, 20, 0}}) {
    battle_->maxAccumulateAttackCount = c.best;
    battle_->comboCount = c.critical;
    battle_->perfectCount = c.perfect;
    battle_->coolCount = c.cool;
    WarriorAttackEffect::setTollgateLift(c.left, c.max);
    EXPECT_EQ(WarriorAttackEffect::getAttackEffect(), c.score) << c.best << " " << c.left << "/" << c.max;
  }
}

TEST_F(AttackEffectTest, InitKeepsTheCountersDisposeZeroesThemAndLeavesTheClock) {
  hits(7);
  WarriorAttackEffect::addComboCount();
  // A second init without a dispose between them: the 7 hits and the one combo count must survive
  // it.
  WarriorAttackEffect::init(instance("ComboMeter"));
  EXPECT_EQ(battle_->maxAccumulateAttackCount, 7);
  EXPECT_EQ(battle_->comboCount, 1);
  WarriorAttackEffect::dispose();
  EXPECT_EQ(WarriorAttackEffect::clip(), nullptr);
  EXPECT_EQ(battle_->maxAccumulateAttackCount, 0);
  EXPECT_EQ(battle_->comboCount, 0);
  hits(2);
  // 40 ticks are more than a window, so with a meter the 2 hits would have been cleared by now.
  runTo(tick() + 40);
  EXPECT_EQ(WarriorAttackEffect::attackCount(), 2) << "no meter: no windows";
}

}  // namespace

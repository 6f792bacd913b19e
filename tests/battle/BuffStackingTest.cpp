/*
 * Drives one scene object through short, exact timelines of buffs and checks who is in effect, how
 * many ticks are counted and in which order effects start and end. Probes write "+tag" when
 * applied and "-tag" when undone into a log shared by the test, so its order shows each handover.
 * Time moves only through ticks(), and lives are given in milliseconds at 40 to a tick. A buff's
 * life runs from the moment it is added, while its counted ticks come from its time in effect and
 * reach the object's total when it is removed or expires.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/skills/QXBuff.h"
#include "battle/skills/QXDebuff.h"
#include "core/QXGlobaldef.h"
#include "tests/battle/BattleFixture.h"

namespace {

using Row = QXBaseBuff::Row;

// Records what the object asks of a buff, in order.
template <class Base>
class Probe final : public Base {
 public:
  Probe(std::string tag, Row row, std::vector<std::string>& log) : Base(row), tag_(std::move(tag)), log_(&log) {}

 protected:
  void onActive(QXSceneObject&) override { log_->push_back("+" + tag_); }
  void onDisActive(QXSceneObject&) override { log_->push_back("-" + tag_); }

 private:
  std::string tag_;
  std::vector<std::string>* log_;
};

constexpr int COVER = QXGlobaldef::BUFF_OVERLAP_MODE_COVER;
constexpr int OVERLAP = QXGlobaldef::BUFF_OVERLAP_MODE_OVERLAP;

// The life is in milliseconds: 400 is 10 ticks, 4000 is 100. The fixed 0 is the row's fifth value,
// which these tests do not vary.
Row row(int type, int overlapType, int mode, int weight, double ms) { return Row{type, overlapType, mode, weight, 0, ms}; }

class BuffStackingTest : public battletest::BattleFixture {
 protected:
  std::shared_ptr<QXBaseBuff> debuff(const std::string& tag, Row r) {
    return std::make_shared<Probe<QXDebuff>>(tag, r, log);
  }
  std::shared_ptr<QXBaseBuff> buff(const std::string& tag, Row r) { return std::make_shared<Probe<QXBuff>>(tag, r, log); }
  // The object may have no list at all, which counts as zero here.
  std::size_t listed() const { return object->getBuffList() ? object->getBuffList()->size() : 0; }

  std::vector<std::string> log;
  std::shared_ptr<QXSceneObject> object = std::make_shared<QXSceneObject>();
};

TEST_F(BuffStackingTest, EqualCoverWaitsWithItsTimeRunningAndTakesOverForWhatIsLeft) {
  auto first = debuff("a", row(6, 1, COVER, 0, 400));   // 10 ticks
  auto second = debuff("b", row(6, 1, COVER, 0, 800));  // 20 ticks
  object->addBuff(first);
  ticks(4);
  // Added at tick 4 with 20 ticks to live, so it ends at tick 24. The six ticks it waits, from 4
  // to 10, use up its life but are not counted as effect.
  object->addBuff(second);
  EXPECT_TRUE(object->isBuffInEffect(first));
  EXPECT_FALSE(object->isBuffInEffect(second)) << "equal weight in front: it waits";
  ticks(6);  // first ends at its tenth tick
  EXPECT_FALSE(first->activity());
  EXPECT_TRUE(object->isBuffInEffect(second));
  EXPECT_EQ(object->getBuffEffectTick(6), 10);
  ticks(14);  // second's life: 20 ticks from when it was added
  EXPECT_EQ(listed(), 0u);
  EXPECT_EQ(object->getBuffEffectTick(6), 10 + 14) << "second: from the first's end (tick 10) to its own (tick 24)";
  EXPECT_EQ(log, (std::vector<std::string>{"+a", "-a", "+b", "-b"}));
}

TEST_F(BuffStackingTest, AWaitingBuffWhoseTimeEndsFirstAddsNoTicks) {
  auto first = debuff("a", row(6, 1, COVER, 0, 800));
  // 200 ms is 5 ticks, so it ends while the first, with 20, is still in effect. It was never
  // applied, so there is nothing to undo and the log has no "b".
  auto second = debuff("b", row(6, 1, COVER, 0, 200));
  object->addBuff(first);
  object->addBuff(second);
  ticks(5);
  EXPECT_EQ(listed(), 1u);
  EXPECT_EQ(object->getBuffEffectTick(6), 0);
  EXPECT_TRUE(object->isBuffInEffect(first));
  EXPECT_EQ(log, (std::vector<std::string>{"+a"}));
}

TEST_F(BuffStackingTest, HeavierTakesOverAndTheLighterComesBackWithItsStartRenewed) {
  auto light = buff("light", row(1, 1, COVER, 1, 2000));
  auto heavy = buff("heavy", row(1, 1, COVER, 2, 400));
  object->addBuff(light);
  ticks(10);
  object->addBuff(heavy);
  EXPECT_FALSE(object->isBuffInEffect(light));
  EXPECT_TRUE(object->isBuffInEffect(heavy));
  EXPECT_EQ(light->getEffectTickCount(), 10) << "its period in effect so far";
  ticks(10);
  EXPECT_TRUE(object->isBuffInEffect(light)) << "back after the heavier one ended";
  ticks(5);
  // Light was in effect from tick 0 to 10 and again from 20 to 25. Only the second period counts
  // on removal, since coming back starts the count afresh: the total is 15, not 25.
  object->removeBuff(light);
  EXPECT_EQ(object->getBuffEffectTick(1), 10 + 5) << "heavy's 10 plus light's renewed period of 5";
  EXPECT_EQ(log, (std::vector<std::string>{"+light", "-light", "+heavy", "-heavy", "+light", "-light"}));
}

TEST_F(BuffStackingTest, CoveredAfterTenTicksAndRemovedWhileWaitingAddsTen) {
  auto light = buff("light", row(1, 1, COVER, 1, 4000));
  auto heavy = buff("heavy", row(1, 1, COVER, 2, 4000));
  object->addBuff(light);
  ticks(10);
  object->addBuff(heavy);
  ticks(3);
  // Removed at tick 13 after three ticks of waiting. What it adds is the period that closed at
  // tick 10, so the wait makes no difference.
  object->removeBuff(light);
  EXPECT_EQ(object->getBuffEffectTick(1), 10);
  EXPECT_TRUE(object->isBuffInEffect(heavy));
  EXPECT_EQ(object->getBuffEffectTick(1), 10) << "the running buff's ticks are not counted yet";
}

TEST_F(BuffStackingTest, OverlapKeysKeepEveryBuffInEffect) {
  auto a = debuff("a", row(9, 2, OVERLAP, 0, 4000));
  auto b = debuff("b", row(9, 2, OVERLAP, 0, 4000));
  auto c = debuff("c", row(9, 2, OVERLAP, 0, 4000));
  for (const auto& x : {a, b, c}) object->addBuff(x);
  // The key joins the type and the overlap type, so buffs stack against each other only when both
  // are equal.
  EXPECT_EQ(a->getOverlapKey(), "9-2");
  for (const auto& x : {a, b, c}) EXPECT_TRUE(object->isBuffInEffect(x));
  // Takes the middle one out, to show that neither the earlier nor the later buff is disturbed.
  object->removeBuff(b);
  EXPECT_TRUE(object->isBuffInEffect(a));
  EXPECT_TRUE(object->isBuffInEffect(c));
  EXPECT_EQ(listed(), 2u);
}

TEST_F(BuffStackingTest, RefusedDebuffsLeaveNoTraceAndBuffsStillComeIn) {
  struct Case {
    bool invincible, noDebuff;
  };
  // Each flag is tried alone, so either one must be enough to refuse a debuff.
  for (const Case c : {Case{true, false}, Case{false, true}}) {
    auto target = std::make_shared<QXSceneObject>();
    target->setInvincible(c.invincible);
    target->setCanNotAddDebuff(c.noDebuff);
    auto refused = debuff("d", row(10, 1, COVER, 0, 400));
    target->addBuff(refused);
    EXPECT_EQ(target->getBuffList(), nullptr);
    EXPECT_EQ(refused->picture(), nullptr) << "no picture";
    // Twice the refused debuff's 10 ticks: had its timer started, it would have ended by now.
    ticks(20);
    EXPECT_TRUE(refused->activity()) << "its life never started";
    target->addBuff(buff("b", row(1, 1, COVER, 0, 400)));
    EXPECT_EQ(target->getBuffList()->size(), 1u);
  }
}

TEST_F(BuffStackingTest, GroupRemovalsTakeTheirKindOnly) {
  auto b1 = buff("b1", row(1, 1, COVER, 0, 4000));
  // Same overlap type as b1 but another type, hence another key: both are in effect, and the
  // removal has to reach across keys.
  auto b2 = buff("b2", row(2, 1, COVER, 0, 4000));
  auto d = debuff("d", row(6, 1, COVER, 0, 4000));
  for (const auto& x : {b1, b2, d}) object->addBuff(x);
  object->removeObjectAllBuff();
  ASSERT_EQ(listed(), 1u);
  EXPECT_EQ(object->getBuffList()->front(), d);
  // b1 now points to the new buff, so the last check compares with that one and not with the
  // removed b1.
  object->addBuff(b1 = buff("b3", row(1, 1, COVER, 0, 4000)));
  object->removeObjectAllDebuff();
  ASSERT_EQ(listed(), 1u);
  EXPECT_EQ(object->getBuffList()->front(), b1);
}

TEST_F(BuffStackingTest, RemovingByTypeAlsoRemovesTheBuffItBroughtBack) {
  auto first = debuff("a", row(16, 1, COVER, 0, 4000));
  auto second = debuff("b", row(16, 1, COVER, 0, 4000));
  object->addBuff(first);
  object->addBuff(second);
  // Removing "a" brings "b" into effect for a moment, and "b" is of the same type, so it goes as
  // well. That is why the log has "+b" right before "-b".
  object->removeBuffByType(16);
  EXPECT_EQ(listed(), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"+a", "-a", "+b", "-b"}));
  object->removeBuff(first);  // not held any more: nothing
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(BuffStackingTest, ABuffOnAnInactiveObjectIsListedAndTimedButNotApplied) {
  object->setDead(true);
  auto slow = debuff("slow", row(6, 1, COVER, 0, 400));
  object->addBuff(slow);
  EXPECT_EQ(listed(), 1u);
  // Being in effect is the object's own record of the key. It is set even though the dead object
  // never had the effect applied to it.
  EXPECT_TRUE(object->isBuffInEffect(slow));
  EXPECT_TRUE(log.empty());
  ticks(10);
  EXPECT_EQ(listed(), 0u) << "its time ran";
  EXPECT_TRUE(log.empty()) << "nothing to undo either";
}

TEST_F(BuffStackingTest, DisposingTheObjectDisposesItsBuffsWithoutUndoingOrCounting) {
  auto slow = debuff("slow", row(6, 1, COVER, 0, 4000));
  object->addBuff(slow);
  ticks(3);
  object->dispose();
  EXPECT_FALSE(slow->activity());
  EXPECT_EQ(object->getBuffList(), nullptr);
  // The three ticks in effect are dropped, whereas a removal would have added them. The log gets
  // no "-slow" for the same reason.
  EXPECT_EQ(object->getBuffEffectTick(6), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"+slow"}));
  // Well past the debuff's 100 ticks, so a timer left running would have shown itself.
  ticks(200);  // its timer is gone with it
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(BuffStackingTest, DurationBonusesAddUp) {
  // Amounts are signed and add to a running sum, 300 - 100 = 200. Buffs and debuffs have separate
  // sums.
  object->addBuffLastTimeEffect(300);
  object->addBuffLastTimeEffect(-100);
  object->addDeBuffLastTimeEffect(-50);
  EXPECT_EQ(object->getBuffLastTimeEffect(), 200);
  EXPECT_EQ(object->getDeBuffLastTimeEffect(), -50);
}

}  // namespace

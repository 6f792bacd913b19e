// The boss stage's wake-up control on a stunned tower of the shipped clip
// set: presses, swipe passes counted across presses, the wake-up.
#include <gtest/gtest.h>

#include "battle/objects/BaseAnimation.h"
#include "battle/objects/QXShakeOperator.h"
#include "battle/skills/QXDebuff.h"
#include "battle/skills/QXWakeUpTower.h"
#include "enum/BuffConst.h"
#include "tests/battle/MapFixture.h"
#include "tests/battle/TowerFixture.h"

namespace {

using runtime::display::Point;

// The control and a tower are shared by the tests, and stun() brings the tower into the state in
// which the control reacts. Pointer moves are passed in directly, with no real mouse events.
class WakeUpTowerTest : public battletest::TowerFixture {
 protected:
  WakeUpTowerTest() {
    addClasses(battletest::classes({figure(10001)}));
    addClasses(battletest::readSourceFile("content/bundles/common.json"));
    // Both this and the debuff's own life are ten minutes in milliseconds, so a stun ends by the
    // swipes and not by running out.
    results["debuff_time_add"] = 600000;
    control = QXWakeUpTower::make(*scene, "mouse_20068");
    t = tower(100, 100);  // centre (120, 120): passes below x 102.5 and above 137.5
  }
  void stun() {
    auto stop = std::make_shared<QXDebuff>(QXBaseBuff::Row{BuffConst::BUFF_TYPE_STOP_WARRIOR_ATTACK, 1, 1, 0, 0, 0});
    stop->setLastTime(600000);
    t->addBuff(stop);
    // A failed ASSERT leaves only this helper, which must therefore return void; the calling test
    // carries on.
    ASSERT_TRUE(t->isTowerCannotAttack());
  }
  // Alternate passes, left first, at height y.
  void swipe(int passes, double y = 120) {
    // The sides are 100, left of 102.5, and 140, right of 137.5. A pass on the side of the last
    // one does not count, so consecutive calls have to mind which side came last.
    for (int i = 0; i < passes; ++i) control->moveForWakeUpTower(t.get(), Point{i % 2 == 0 ? 100.0 : 140.0, y});
  }
  std::shared_ptr<QXWakeUpTower> control;
  std::shared_ptr<QXTower> t;
};

TEST_F(WakeUpTowerTest, ATowerThatCanAttackIsLeftAlone) {
  ASSERT_NE(control->overClip(), nullptr);
  ASSERT_NE(control->moveClip(), nullptr);
  control->moveForWakeUpTower(t.get(), Point{120, 120});
  EXPECT_FALSE(control->overClip()->visible()) << "no hover clip over a tower that can attack";
  // The press is refused as a whole: no tower is taken and no counter is created on it.
  control->onMouseDownTower(t);
  EXPECT_FALSE(control->mouseDownTower());
  EXPECT_EQ(t->getShankeOperatior(), nullptr);
}

TEST_F(WakeUpTowerTest, FiveAlternatePassesInOnePressWakeTheTower) {
  stun();
  control->moveForWakeUpTower(t.get(), Point{121, 122});
  ASSERT_TRUE(control->overClip()->visible());
  // The clip's gravity point sits on the pointer.
  const Point g = control->overClip()->getGravityPoint(false);
  EXPECT_DOUBLE_EQ(control->overClip()->x() + g.x, 121);
  EXPECT_DOUBLE_EQ(control->overClip()->y() + g.y, 122);

  control->onMouseDownTower(t);
  EXPECT_TRUE(control->mouseDownTower());
  EXPECT_FALSE(control->overClip()->visible()) << "a press hides the hover clip";
  auto counter = t->getShankeOperatior();
  ASSERT_NE(counter, nullptr);
  // The centre is at y 120, so 221 is one past the limit of 220 and the pass is not counted
  // although its x is far enough left.
  swipe(1, 221);  // outside centre y + 100
  EXPECT_EQ(counter->counter(), 0);
  control->moveForWakeUpTower(t.get(), Point{100, 120});
  control->moveForWakeUpTower(t.get(), Point{90, 120});  // the same side again
  EXPECT_EQ(counter->counter(), 1);
  EXPECT_TRUE(control->moveClip()->visible());
  EXPECT_FALSE(control->overClip()->visible()) << "the hover clip stays hidden while the press lasts";
  t->setX(104);  // the swipe shakes the tower; the wake-up puts it back
  // With the pass already counted these three make four, one short of waking the tower.
  for (double x : {140.0, 100.0, 140.0}) control->moveForWakeUpTower(t.get(), Point{x, 120});
  EXPECT_TRUE(t->isTowerCannotAttack()) << "four passes";
  control->moveForWakeUpTower(t.get(), Point{100, 120});
  EXPECT_FALSE(t->isTowerCannotAttack()) << "the fifth pass wakes it";
  EXPECT_FALSE(control->mouseDownTower());
  EXPECT_EQ(control->currentTower(), nullptr);
  EXPECT_DOUBLE_EQ(t->x(), 100);
  EXPECT_FALSE(control->moveClip()->visible());
  // The counter taken at the press is the one that is set back, so a later stun begins at 0.
  EXPECT_EQ(counter->counter(), 0);
}

TEST_F(WakeUpTowerTest, PassesAddUpOverPressesAndStartAgainAfterAWakeUp) {
  stun();
  control->onMouseDownTower(t);
  swipe(3);
  // Ending the press neither wakes the tower nor clears the passes, because the count belongs to
  // the tower and not to the press.
  control->stop();
  EXPECT_TRUE(t->isTowerCannotAttack());
  EXPECT_EQ(t->getShankeOperatior()->counter(), 3) << "the tower keeps its count";
  swipe(2);
  EXPECT_EQ(t->getShankeOperatior()->counter(), 3) << "no press: moves count nothing";
  control->onMouseDownTower(t);
  // The counter remembers its last side (left after three passes): right first now.
  for (double x : {140.0, 100.0}) control->moveForWakeUpTower(t.get(), Point{x, 120});
  EXPECT_FALSE(t->isTowerCannotAttack()) << "3 + 2 passes";

  stun();
  control->onMouseDownTower(t);
  // The wake-up ended on the left, so the right comes first again. These four count and the next
  // one on the right is the fifth.
  for (double x : {140.0, 100.0, 140.0, 100.0}) control->moveForWakeUpTower(t.get(), Point{x, 120});
  EXPECT_TRUE(t->isTowerCannotAttack()) << "stunned again: five new passes";
  control->moveForWakeUpTower(t.get(), Point{140, 120});
  EXPECT_FALSE(t->isTowerCannotAttack());
}

}  // namespace

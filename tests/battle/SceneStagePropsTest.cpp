// Which stages get the well and the wake-up control, and that the scene
// forgets both at its end.
#include <gtest/gtest.h>

#include "battle/skills/QXWakeUpTower.h"
#include "battle/skills/QXWell.h"
#include "tests/battle/MapFixture.h"
#include "tests/battle/SceneFixture.h"

namespace {

class SceneStagePropsTest : public battletest::SceneFixture {
 protected:
  SceneStagePropsTest() { addClasses(battletest::readSourceFile("content/bundles/common.json")); }
};

// The well follows the tollgate alone: tollgate 1 has it in a single fight and in a boss fight.
// The wake-up control needs both tollgate 6002 and the boss type, so 6002 as a single fight gets
// neither.
TEST_F(SceneStagePropsTest, TollgateOneHasTheWellAndTheBossStageTheWakeUpControl) {
  struct Case {
    int tollgate, type;
    bool well, wakeUp;
  };
  for (const Case& c : {Case{1, BattleSession::FIGHT_TYPE_SINGLE, true, false}, Case{2, BattleSession::FIGHT_TYPE_SINGLE, false, false},
                        Case{6002, BattleSession::FIGHT_TYPE_BOSS_FIGHT, false, true},
                        Case{6002, BattleSession::FIGHT_TYPE_SINGLE, false, false},
                        Case{1, BattleSession::FIGHT_TYPE_BOSS_FIGHT, true, false}}) {
    // The lambda holds c by reference, so it is only good within this pass of the loop, where
    // build uses it.
    shapeTollgate = [&](QXTollgateTemplate& t) { t.tollgate_id = c.tollgate; };
    build(600000, c.type);
    EXPECT_EQ(scene->getWellSummons() != nullptr, c.well) << c.tollgate << " type " << c.type;
    EXPECT_EQ(scene->getWakeUpTower() != nullptr, c.wakeUp) << c.tollgate << " type " << c.type;
    if (QXWell* well = scene->getWellSummons()) {
      EXPECT_FALSE(well->activity()) << "nothing makes the well ready";
      EXPECT_NE(well->parent(), nullptr) << "filed among the scene objects";
    }
    // The getters are asked between dispose and reset: the scene object must still exist to show
    // that it has let go of both.
    scene->dispose();
    EXPECT_EQ(scene->getWellSummons(), nullptr);
    EXPECT_EQ(scene->getWakeUpTower(), nullptr);
    scene.reset();
  }
}

}  // namespace

// The HUD controls of the shipped skin (content/bundles/battle.json), used as
// a player does: start now, then the next-wave face and friend help; pause
// and play; the focus button and a tap on a monster; the kill drawer; the
// energy counter's roll; the treasure-box counters of a random fight.
#include <gtest/gtest.h>

#include "battle/module/BattleHudLink.h"
#include "battle/module/BattleSession.h"
#include "battle/objects/QXMonster.h"
#include "battle/scene/UserOperation.h"
#include "runtime/display/Button.h"
#include "runtime/display/TextBox.h"
#include "tests/battle/FieldGesturesFixture.h"

namespace {

using runtime::display::Clip;
using runtime::display::Node;

// Drives the HUD by the names of its controls. Tests that read a face or label call link->update()
// after the change, because the link brings the skin in line with the scene only then.
class BattleHudControlsTest : public battletest::FieldGesturesFixture {
 protected:
  // The link takes the scene and the skin, so open() has to come first. As a member of the derived
  // class it is destroyed before the base fixture's own members.
  void openWithLink() {
    open();
    link = std::make_unique<BattleHudLink>(loop_, scene, *ui);
  }
  // A missing name throws, which GoogleTest reports as a failure carrying that name. Where a
  // control is expected to be absent, the tests use find and compare with null instead.
  Node& named(std::string_view name) {
    Node* node = find(ui.get(), name);
    if (!node) throw std::runtime_error("no " + std::string(name) + " in the skin");
    return *node;
  }
  // Taps the middle of the control as it is placed at that moment.
  void press(std::string_view name) { tapNode(named(name), centreOf(named(name))); }
  // The cast is to a reference, so a node of another type throws std::bad_cast rather than giving
  // a null pointer.
  Clip& clip(std::string_view name) { return dynamic_cast<Clip&>(named(name)); }
  std::string label(std::string_view name) { return std::string(clip(name).currentFrameLabel()); }
  std::unique_ptr<BattleHudLink> link;
};

TEST_F(BattleHudControlsTest, StartNowLeavesForTheNextWaveFaceAndTheBottomPanelForFriendHelp) {
  openWithLink();
  ASSERT_TRUE(place(0, 1));
  // The label is read after an update, here and after the wave has begun; without it the group
  // would still show its earlier face.
  link->update();
  EXPECT_EQ(label("mc_batchControlGroup"), "frame_startImmediate");
  EXPECT_TRUE(named("btn_startImmediate").visible());
  press("btn_startImmediate");
  runTo(tick() + 10);  // the operation, then the first wave
  ASSERT_TRUE(scene->startBornMonster);
  link->update();
  EXPECT_EQ(label("mc_batchControlGroup"), "frame_nextBatch");
  EXPECT_EQ(find(ui.get(), "btn_startImmediate"), nullptr) << "开始 leaves once monsters walk";
  EXPECT_FALSE(dynamic_cast<runtime::display::Button&>(named("btn_nextBatch")).enabled()) << "no kill yet";
  EXPECT_EQ(label("mc_fightInfo"), "frame_friendHelpInfo");
}

// The press changes the scene's paused flag directly, while the face follows at the next update.
// Hence the flag is checked before link->update() and the label after it.
TEST_F(BattleHudControlsTest, PauseAndPlayFromTheirButtons) {
  openWithLink();
  link->update();
  EXPECT_EQ(label("mc_pauseAndPlay"), "frame_pause");
  press("btn_pause");
  EXPECT_TRUE(scene->battleSceneData().paused);
  link->update();
  EXPECT_EQ(label("mc_pauseAndPlay"), "frame_play");
  press("btn_play");
  EXPECT_FALSE(scene->battleSceneData().paused);
  link->update();
  EXPECT_EQ(label("mc_pauseAndPlay"), "frame_pause");
}

TEST_F(BattleHudControlsTest, TheFocusButtonThenATapOnAMonsterQueuesItsFocusAndCoolsTheButton) {
  openWithLink();
  ASSERT_TRUE(place(0, 1));
  press("btn_startImmediate");
  // Long enough for the first wave to put a monster on the field, which the assertion below
  // confirms before front() is used.
  runTo(tick() + 40);
  ASSERT_FALSE(scene->monsterList().empty());
  QXMonster& monster = *scene->monsterList().front();
  // The monster's x and y are in its parent's coordinates, so it is the parent that converts them
  // to the global point a tap needs.
  const runtime::display::Point at = monster.parent()->localToGlobal({monster.x(), monster.y()});
  // Earlier operations, such as the start, may still be in the list, so the checks count from here
  // and not from zero.
  const std::size_t before = scene->userOperations().size();
  press("btn_focusMonster");
  tap({at.x + 10, at.y});  // near its foot
  ASSERT_EQ(scene->userOperations().size(), before + 1);
  EXPECT_EQ(scene->userOperations().back()->type, UserOperation::USER_OPERATION_TIYE_FOCUS_MONSTER);
  EXPECT_EQ(scene->userOperations().back()->monsterID, monster.getMonsterID());
  EXPECT_FALSE(dynamic_cast<runtime::display::Button&>(named("btn_focusMonster")).enabled());
  EXPECT_TRUE(scene->hud().clips().focusCoolingDown());
  tap({at.x + 10, at.y});  // the button is spent: a plain tap
  EXPECT_EQ(scene->userOperations().size(), before + 1);
}

// The two buttons take each other's place: the one that would do nothing is hidden. No update of
// the link lies between press and check, so the clips must change during the press itself.
TEST_F(BattleHudControlsTest, TheKillDrawerOpensAndClosesWithItsButtons) {
  openWithLink();
  EXPECT_FALSE(named("mc_monsterKillAnimation").visible());
  press("btn_monsterKillStatisticalOpenUp");
  EXPECT_TRUE(scene->hud().clips().killStatisticalOpen());
  EXPECT_TRUE(named("btn_monsterKillStatisticalShutDown").visible());
  EXPECT_FALSE(named("btn_monsterKillStatisticalOpenUp").visible());
  EXPECT_TRUE(named("mc_monsterKillAnimation").visible());
  press("btn_monsterKillStatisticalShutDown");
  EXPECT_FALSE(scene->hud().clips().killStatisticalOpen());
  EXPECT_TRUE(named("btn_monsterKillStatisticalOpenUp").visible());
}

// A rise is rolled in over several ticks and a fall is shown in one. The amounts are chosen to
// show a full step, a shortened last step and then rest.
TEST_F(BattleHudControlsTest, TheEnergyCounterRollsToEachNewEnergyOnTheBattleClock) {
  openWithLink();
  auto& food = dynamic_cast<runtime::display::TextBox&>(named("txt_food"));
  runTo(tick() + 1);
  const std::int32_t start = scene->shownFood();
  ASSERT_GT(start, 0);
  EXPECT_EQ(food.text(), std::to_string(start)) << "a counter at 0 shows the energy at the next tick";
  scene->battleSceneData().fightPowerData.setValue(scene->fightPower() + 15);
  // Hands over the new energy without touching the text; the number moves only when the battle
  // clock ticks.
  scene->updateFood();
  link->update();
  EXPECT_EQ(food.text(), std::to_string(start)) << "no jump";
  std::vector<std::string> shown;
  for (int i = 0; i < 3; ++i) {
    runTo(tick() + 1);
    link->update();
    shown.push_back(food.text());
  }
  // A rise of 15 is shown as a step of 10, then the remaining 5, and the third tick adds nothing:
  // the roll stops on the target and does not pass it.
  EXPECT_EQ(shown, (std::vector<std::string>{std::to_string(start + 10), std::to_string(start + 15),
                                             std::to_string(start + 15)}));
  scene->pause();
  // The counter stands at start + 15, so 40 less makes start - 25. While the scene is paused,
  // neither updateFood nor the link's update may show it.
  scene->battleSceneData().fightPowerData.setValue(scene->fightPower() - 40);
  scene->updateFood();
  link->update();
  EXPECT_EQ(food.text(), std::to_string(start + 15)) << "the roll waits for the battle clock";
  scene->play();
  // One tick covers the whole fall of 40, where a rise moved by 10 at most. The text is read
  // without link->update(), so the tick itself writes it.
  runTo(tick() + 1);
  EXPECT_EQ(food.text(), std::to_string(start - 25)) << "a lower energy shows at once";
}

}  // namespace

namespace {

TEST_F(BattleHudControlsTest, NoTreasureBoxDisplayOutsideARandomFight) {
  open();
  EXPECT_EQ(find(ui.get(), "mc_jew_box"), nullptr) << "no box display outside a random fight";
}

TEST_F(BattleHudControlsTest, ABoxKillWritesTheCountsAndPlaysThatKindsEffectOnce) {
  // The flag matters while open() sets up the HUD. It is cleared straight after, so that an
  // assertion failing further down cannot leave it set for the next test.
  BattleSession::isRandomFight() = true;
  open();
  BattleSession::isRandomFight() = false;
  TreasureBoxCounters& boxes = scene->hud().boxes();
  ASSERT_TRUE(boxes.shown());
  // The count boxes of the three kinds share the name txt_count, so the search goes through the
  // kind's own clip first.
  const auto countOf = [&](int kind) {
    return dynamic_cast<runtime::display::TextBox&>(
               *find(find(ui.get(), "mc_type_" + std::to_string(kind)), "txt_count"))
        .text();
  };
  // Found by the same two steps, as mc_effect too is a name used in each kind.
  const auto effectOf = [&](int kind) -> Clip& {
    return dynamic_cast<Clip&>(*find(find(ui.get(), "mc_type_" + std::to_string(kind)), "mc_effect"));
  };
  for (int kind = 0; kind < 3; ++kind) {
    EXPECT_EQ(countOf(kind), "X0") << kind;
    EXPECT_FALSE(effectOf(kind).visible()) << kind << ": reset at set-up";
  }
  // The first argument picks the effect, the list gives the counts for kinds 0, 1 and 2. Silver is
  // kind 1 and gold is kind 0.
  boxes.refresh(QXMonster::SILVER, {0, 1, 0});
  // The counts are totals and not additions: silver was 1 and is given as 1 again, so it stays X1
  // where adding would give X2. Kind 2 jumps to 2 without an effect, because only the killed kind
  // lights up.
  boxes.refresh(QXMonster::GOLD, {1, 1, 2});
  EXPECT_EQ(countOf(0), "X1");
  EXPECT_EQ(countOf(1), "X1");
  EXPECT_EQ(countOf(2), "X2");
  EXPECT_TRUE(effectOf(0).visible()) << "gold lights up";
  EXPECT_TRUE(effectOf(0).isPlaying());
  EXPECT_FALSE(effectOf(1).visible()) << "the silver effect gives way";
  boxes.refresh(QXMonster::NONE, {1, 1, 2});
  EXPECT_TRUE(effectOf(0).visible()) << "a plain kill changes no effect";
  // Steps the stage in frames of 40 ms, one more than the clip has, so that it passes its last
  // frame and gets the chance to hide and rewind.
  for (int frame = 1; frame <= effectOf(0).totalFrames() + 1; ++frame) stage_->enterFrame(40 * frame);
  EXPECT_FALSE(effectOf(0).visible()) << "played once, then hidden";
  EXPECT_FALSE(effectOf(0).isPlaying());
  EXPECT_EQ(effectOf(0).currentFrame(), 1) << "back on frame_start";
}

}  // namespace

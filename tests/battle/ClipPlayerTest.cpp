/*
 * Checks which frame a clip shows after a given number of battle clock ticks, for single clip
 * players and for a group player. A test makes an instance by class name, wraps it in a player,
 * starts it and moves the clock with ticks(). Frames and callbacks are thus tied to ticks, except
 * that play() shows its first frame at once.
 */
#include <gtest/gtest.h>

#include "battle/objects/QXClipGroupPlayer.h"
#include "battle/objects/QXClipPlayer.h"
#include "runtime/display/Stage.h"
#include "tests/battle/AnimationFixture.h"

namespace {

using battletest::classes;
using battletest::clipClass;

class ClipPlayerTest : public battletest::AnimationFixture {
 protected:
  ClipPlayerTest() {
    // "Three" has a label on frame 2. "Skin" holds the name mc_deep twice, once inside mc_a and
    // once directly, so a lookup by name has a duplicate to choose from.
    addClasses(classes({clipClass("Three", 3, 20, 20, "", R"({ "frame_mid": 2 })"),
                        R"({ "name": "Inner", "frames": 2, "children": [ { "name": "mc_deep", "class": "Three" } ] })",
                        R"({ "name": "Skin", "frames": 1, "children": [
                             { "name": "mc_a", "class": "Inner" }, { "name": "txt_x", "kind": "text" },
                             { "name": "mc_deep", "class": "Three" } ] })"}));
  }
};

TEST_F(ClipPlayerTest, PlayOnceShowsOneOneTwoThreeAndRunsTheLastScriptAfterItsFrame) {
  auto clip = instance("Three");
  QXClipPlayer player(clip);
  std::vector<std::string> log;
  player.addEnterFrame([&](QXClipPlayer& p) { log.push_back("frame " + std::to_string(p.contentClip()->currentFrame())); });
  player.addLastFrameScript([&](QXClipPlayer&) { log.push_back("last"); });
  player.play(true);
  // Sampled before the first tick, so four ticks give five entries. Frame 1 appears twice, but the
  // callback runs on ticks and logs it once.
  std::vector<int> shown{clip->currentFrame()};
  for (int i = 0; i < 4; ++i) {
    ticks(1);
    shown.push_back(clip->currentFrame());
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 1, 2, 3, 3}));
  EXPECT_EQ(log, (std::vector<std::string>{"frame 1", "frame 2", "frame 3", "last"}));
  EXPECT_FALSE(player.isPlaying());
}

TEST_F(ClipPlayerTest, LabelsStopAndPlayFromTheirFrame) {
  auto clip = instance("Three");
  QXClipPlayer player(clip);
  player.showFrame(std::string("frame_mid"));
  EXPECT_EQ(player.frameNumber(), 2);
  EXPECT_EQ(player.getFrameName(), "frame_mid");
  player.gotoPlayFromLast(std::string("frame_mid"));
  ticks(2);
  EXPECT_EQ(clip->currentFrame(), 3) << "plays on from the labelled frame";
  // The two ticks showed 2 and then 3, so the frame due at this stop is 1, after the wrap. The
  // idle tick that follows must not use it up.
  player.stop();
  ticks(1);
  player.playFromLast();
  ticks(1);
  EXPECT_EQ(clip->currentFrame(), 1) << "goes on with the frame that was due";
  player.play(true);  // while playing: nothing changes
  ticks(1);
  EXPECT_EQ(clip->currentFrame(), 2);
}

TEST_F(ClipPlayerTest, ARestartedClockResetsTheLastTick) {
  auto clip = instance("Three");
  QXClipPlayer player(clip);
  player.play();
  ticks(30);
  // At one frame per tick, tick 30 shows (30 - 1) % 3 + 1 = 3. A player still comparing with its
  // old tick 30 would stay there after the reset.
  const int before = clip->currentFrame();
  battleClock().resetTimer();  // tick 0 again, the player still registered
  ticks(1);
  EXPECT_NE(clip->currentFrame(), before) << "it steps at once, not after 30 more ticks";
}

TEST_F(ClipPlayerTest, LeavingTheStageStopsAndDropsTheCallbacks) {
  auto stage = runtime::display::Stage::make();
  auto clip = instance("Three");
  stage->application().addChild(clip);
  QXClipPlayer player(clip);
  int calls = 0;
  player.addEnterFrame([&](QXClipPlayer&) { ++calls; });
  player.play();
  ticks(1);
  stage->application().removeChild(*clip);
  EXPECT_FALSE(player.isPlaying());
  // A player can be started again off the stage, but whoever wants the callback has to add it
  // again.
  player.play();
  ticks(2);
  EXPECT_EQ(calls, 1) << "played again without its callbacks";
  EXPECT_EQ(clip->currentFrame(), 2) << "frame 1 at once and on the first tick, then frame 2";
}

TEST_F(ClipPlayerTest, GroupPlayersWrapNestedClipsDepthFirst) {
  QXClipGroupPlayer group(instance("Skin"));
  EXPECT_EQ(group.childLength(), 3u) << "mc_a, its mc_deep, then the second mc_deep; the text is skipped";
  QXClipPlayer* first = group.getChildByName("mc_deep");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->contentClip()->parent()->name(), "mc_a") << "the one met first in the walk";
  EXPECT_EQ(group.getChildByName("txt_x"), nullptr);
  group.play();
  ticks(2);
  EXPECT_EQ(first->contentClip()->currentFrame(), 2) << "each goes on from its stored frame 1";
  group.stop();
  EXPECT_FALSE(first->isPlaying());
  QXClipGroupPlayer lone(instance("Three"));
  EXPECT_EQ(lone.childLength(), 0u) << "the root itself is not wrapped";
}

}  // namespace

/*
 * Exercises timeline clips built from two small definitions: a three-frame skin and a three-frame
 * clip nested in it. Jumps with gotoAndStop show which child nodes are made, kept or dropped, and
 * whether values set by code win over the timeline. The last test puts a clip on a Stage, because
 * enterFrame on the stage is what moves a playing clip on.
 */
#include <gtest/gtest.h>

#include "runtime/display/Clip.h"
#include "tests/runtime/display/DisplayFixtures.h"
#include "tests/support/CaseName.h"

namespace {

using namespace displaytest;

class MakeShape : public NodeFactory {
 public:
  // Gives a new node per call, so mc_body and btn_only2, which use one factory, do not share
  // state.
  std::shared_ptr<Node> create() const override { return rectShape("", 0, 0, 10, 10); }
};

class MakeClip : public NodeFactory {
 public:
  explicit MakeClip(std::shared_ptr<const ClipDef> def) : def_(std::move(def)) {}
  std::shared_ptr<Node> create() const override { return std::make_shared<Clip>(def_); }

 private:
  std::shared_ptr<const ClipDef> def_;
};

// A three-frame inner clip, labelled, used as a nested instance.
std::shared_ptr<const ClipDef> innerDef() {
  auto shape = std::make_shared<MakeShape>();
  return std::make_shared<ClipDef>(std::vector<InstanceDef>{{1, "dot", shape}},
                                   std::vector<std::vector<Placement>>{{{0}}, {{0}}, {{0}}},
                                   std::map<std::string, int, std::less<>>{{"frame_over", 2}});
}

// Frames: 1 and 2 and 3 hold "mc_body" (which moves from frame 2 on) and the
// nested clip "mc_inner"; "btn_only2" exists on frame 2 only.
std::shared_ptr<const ClipDef> skinDef() {
  auto shape = std::make_shared<MakeShape>();
  auto inner = std::make_shared<MakeClip>(innerDef());
  std::vector<InstanceDef> instances{{10, "mc_body", shape}, {11, "btn_only2", shape}, {12, "mc_inner", inner}};
  // The first number is an index into instances, not the id: 0 is mc_body, 1 is btn_only2, 2 is
  // mc_inner. The other two are x and y.
  Placement body{0, 5, 5};
  Placement bodyMoved{0, 50, 5};
  Placement only2{1, 20, 20};
  Placement nested{2, 0, 30};
  // The order inside a frame sets the child index: on frame 2, btn_only2 comes out at 1, between
  // mc_body and mc_inner. Label bad names frame 9 of a three-frame clip, which a goto case uses as
  // a label that must not be kept.
  return std::make_shared<ClipDef>(
      instances, std::vector<std::vector<Placement>>{{body, nested}, {bodyMoved, only2, nested}, {bodyMoved, nested}},
      std::map<std::string, int, std::less<>>{{"frame_up", 1}, {"frame_down", 3}, {"bad", 9}});
}

TEST(Clip, AChildOfOneFrameIsFoundOnlyOnThatFrame) {
  Clip clip(skinDef());
  const bool expected[] = {false, true, false};
  for (int frame = 1; frame <= 3; ++frame) {
    clip.gotoAndStop(frame);
    EXPECT_EQ(clip.childByName("btn_only2") != nullptr, expected[frame - 1]) << "frame " << frame;
    EXPECT_NE(clip.childByName("mc_body"), nullptr);
  }
  clip.gotoAndStop(2);
  EXPECT_EQ(clip.childIndex(*clip.childByName("btn_only2")), 1) << "placed in depth order";
}

TEST(Clip, WhatCodeSetOnAContinuingInstanceSurvivesFrameChanges) {
  Clip clip(skinDef());
  auto* body = clip.childByName("mc_body");
  auto* inner = dynamic_cast<Clip*>(clip.childByName("mc_inner"));
  ASSERT_NE(inner, nullptr);
  body->setAlpha(0.25);
  // 77 matches neither timeline position of mc_body (5 and 50), so a frame change that wrote x
  // again would show.
  body->setX(77);
  inner->gotoAndStop(3);
  clip.gotoAndStop(2);
  clip.gotoAndStop(3);
  clip.gotoAndStop(1);
  EXPECT_EQ(clip.childByName("mc_body"), body) << "the same node continues";
  EXPECT_EQ(body->x(), 77);
  EXPECT_EQ(body->alpha(), 0.25);
  EXPECT_EQ(clip.childByName("mc_inner"), inner);
  EXPECT_EQ(inner->currentFrame(), 3);
}

TEST(Clip, AnUntouchedInstanceFollowsTheTimelineNewOnesStartStoppedAtFrameOne) {
  Clip clip(skinDef());
  auto* body = clip.childByName("mc_body");
  EXPECT_EQ(body->x(), 5);
  clip.gotoAndStop(2);
  EXPECT_EQ(body->x(), 50);
  EXPECT_EQ(clip.childByName("btn_only2")->x(), 20);
  auto* inner = dynamic_cast<Clip*>(clip.childByName("mc_inner"));
  EXPECT_EQ(inner->currentFrame(), 1);
  EXPECT_FALSE(inner->isPlaying());
}

TEST(Clip, EndedInstancesLeaveTheStageAndCodeChildrenStay) {
  auto stage = Stage::make();
  auto clip = std::make_shared<Clip>(skinDef());
  stage->application().addChild(clip);
  auto mine = group("mine");
  clip->addChild(mine);
  clip->gotoAndStop(2);
  // Holding a shared_ptr keeps the node alive after frame 3 drops it. Without that, the parent()
  // check would read a dead object, and the new node could get the old address and make the last
  // comparison fail.
  auto only2 = clip->childByName("btn_only2")->shared_from_this();
  int removed = 0;
  auto sub = only2->on(EventType::RemovedFromStage, [&](Event&) { ++removed; });
  clip->gotoAndStop(3);
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(only2->parent(), nullptr);
  EXPECT_EQ(clip->childByName("mine"), mine.get());
  clip->gotoAndStop(2);
  EXPECT_NE(clip->childByName("btn_only2"), only2.get()) << "a returning instance is made anew";
}

struct GotoCase {
  const char* what;
  int frame;          // used when label is null
  const char* label;  // null for a number
  bool accepted;
  int expectedFrame;
  const char* expectedLabel;
};
void PrintTo(const GotoCase& c, std::ostream* os) { *os << c.what; }

class ClipGoto : public ::testing::TestWithParam<GotoCase> {};

TEST_P(ClipGoto, FramesAndLabels) {
  const GotoCase& c = GetParam();
  Clip clip(skinDef());
  // Starts from frame 2, the one without a label, so a refused label (still 2, label empty) cannot
  // be mistaken for a jump to 1 or 3.
  clip.gotoAndStop(2);
  // Stays true for numbers, since that branch reads no result. Numbers out of range are clamped: 0
  // gives 1 and 99 gives 3.
  bool ok = true;
  if (c.label != nullptr) {
    ok = clip.gotoAndStop(std::string_view(c.label));
  } else {
    clip.gotoAndStop(c.frame);
  }
  EXPECT_EQ(ok, c.accepted) << c.what;
  EXPECT_EQ(clip.currentFrame(), c.expectedFrame) << c.what;
  EXPECT_EQ(clip.currentFrameLabel(), c.expectedLabel) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, ClipGoto,
                         ::testing::Values(GotoCase{"by label", 0, "frame_down", true, 3, "frame_down"},
                                           GotoCase{"unknown label stays", 0, "frame_none", false, 2, ""},
                                           GotoCase{"label beyond the last frame was dropped", 0, "bad", false, 2, ""},
                                           GotoCase{"frame 0 is frame 1", 0, nullptr, true, 1, "frame_up"},
                                           GotoCase{"past the end is the last", 99, nullptr, true, 3, "frame_down"}),
                         testsupport::CaseName());

// Frame 2 has no label of its own, so currentLabel reaches back to frame_up on frame 1 while
// currentFrameLabel is empty. Frames count from 1, which leaves 0 free to mean that a label is
// unknown.
TEST(Clip, CurrentLabelIsTheLatestAtOrBefore) {
  Clip clip(skinDef());
  clip.gotoAndStop(2);
  EXPECT_EQ(clip.currentLabel(), "frame_up");
  EXPECT_EQ(clip.currentFrameLabel(), "");
  EXPECT_EQ(clip.frameOfLabel("frame_down"), 3);
  EXPECT_EQ(clip.frameOfLabel("nope"), 0);
}

}  // namespace

TEST(Clip, APlayingClipAdvancesOneFramePerStageFrameAndWrapsUntilStopped) {
  auto stage = Stage::make();
  auto clip = std::make_shared<Clip>(skinDef());
  stage->application().addChild(clip);
  EXPECT_FALSE(clip->isPlaying());
  stage->enterFrame(40);
  EXPECT_EQ(clip->currentFrame(), 1) << "made stopped";
  clip->play();
  EXPECT_TRUE(clip->isPlaying());
  std::vector<int> seen;
  // Four steps for three frames: starting at 1, the clip shows 2, 3, 1, 2, so the wrap and the
  // step after it are both covered.
  for (int i = 0; i < clip->totalFrames() + 1; ++i) {
    stage->enterFrame(80 + 40 * i);
    seen.push_back(clip->currentFrame());
  }
  std::vector<int> expected;
  for (int f = 2; f <= clip->totalFrames(); ++f) expected.push_back(f);
  expected.push_back(1);
  expected.push_back(2);
  EXPECT_EQ(seen, expected);
  clip->stop();
  stage->enterFrame(1000);
  EXPECT_EQ(clip->currentFrame(), 2);
  EXPECT_TRUE(clip->gotoAndPlay(std::string_view("frame_down")));
  EXPECT_EQ(clip->currentFrame(), 3);
  // Only 20 ms after the previous frame, where the loop used 40: the clip moves one frame per
  // enterFrame call, whatever time has passed.
  stage->enterFrame(1020);
  EXPECT_EQ(clip->currentFrame(), 1) << "from the last frame to the first";
  clip->gotoAndStop(1);
  EXPECT_FALSE(clip->isPlaying()) << "gotoAndStop stops";
  stage->enterFrame(1040);
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_FALSE(clip->gotoAndPlay(std::string_view("no such label")));
  EXPECT_FALSE(clip->isPlaying());
}

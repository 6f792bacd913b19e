/*
 * Plays fading notices on a test stage and watches them frame by frame. A call such as normMsg
 * queues a notice, running frames shows the queued ones in turn over a shared background, and
 * infos() becomes empty when the last has ended. The tests look at the stage's own children to
 * tell notice boxes from backgrounds. The skin must have arrived before a box can appear, so most
 * tests go through start() first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/display/TextBox.h"
#include "tests/ui/UiFixture.h"
#include "ui/QXFadeMsgTip.h"

namespace {

using runtime::display::Node;
using uitest::find;

// The sizes matter to the expected values: the 200 wide mc_top_layer is a full progress bar, and
// the 50 x 50 loader is the holder an award picture is fitted into.
constexpr const char* kFadeSkin = R"({"classes":[
 {"name":"FadeBG","size":[500,120],"color":"#000000","alpha":0.5},
 {"name":"SingleTxtMC","size":[400,40],"alpha":0,"children":[{"name":"txt_0","kind":"text","size":[400,40]}]},
 {"name":"DoubleTxtMC","size":[400,60],"alpha":0,"children":[
   {"name":"txt_0","kind":"text","size":[400,30]},{"name":"txt_1","kind":"text","y":30,"size":[400,30]}]},
 {"name":"Prog","size":[200,20],"alpha":0,"children":[
   {"name":"mc_bottom_layer","kind":"clip","size":[200,12],"color":"#333333"},
   {"name":"mc_top_layer","kind":"clip","size":[200,12],"color":"#33cc33"},
   {"name":"txt_value","kind":"text","x":60,"size":[80,20]}]},
 {"name":"TxtProgMC","size":[420,60],"alpha":0,"children":[
   {"name":"loader","kind":"clip","size":[50,50],"alpha":0},
   {"name":"txt_0","kind":"text","x":60,"size":[300,30]},
   {"name":"prog_0","class":"Prog","x":60,"y":35}]},
 {"name":"PicDoubleTxtMC","size":[400,60],"alpha":0,"children":[
   {"name":"loader","kind":"clip","size":[50,50],"alpha":0},
   {"name":"txt_0","kind":"text","size":[400,30]},{"name":"txt_1","kind":"text","y":30,"size":[400,30]}]},
 {"name":"LootWarriorMC","size":[400,60],"alpha":0,"children":[
   {"name":"txt_0","kind":"text","size":[400,30]},{"name":"txt_1","kind":"text","y":30,"size":[400,30]}]}]})";

class FadeNotices : public uitest::UiFixture {
 protected:
  FadeNotices() {
    setPreloadRows("FadeMsg\tfade.zip\t1\t2\n");
    writeSkin("fade.zip", kFadeSkin);
  }
  // Kept out of the constructor because some tests must first resize the stage, add shared
  // pictures or queue a notice before the skin is there.
  void start() {
    QXFadeMsgTip::init(*stage);
    settle();
  }
  // Notice boxes and backgrounds on the stage itself.
  std::vector<Node*> boxes() {
    // A child that is neither the game area nor named "bg" counts as a box. The pointers are not
    // owning, so fetch them again after running frames, which may remove a box.
    std::vector<Node*> out;
    for (const auto& child : stage->children())
      if (child.get() != &stage->gameArea() && child->name() != "bg") out.push_back(child.get());
    return out;
  }
  // A count and not a yes or no, because a fading background and a fresh one can be on the stage
  // together.
  int backgrounds() {
    int n = 0;
    for (const auto& child : stage->children()) n += child->name() == "bg" ? 1 : 0;
    return n;
  }
  static std::string firstText(Node& box) { return dynamic_cast<runtime::display::TextBox&>(*find(box, "txt_0")).htmlText(); }
};

TEST_F(FadeNotices, ThreeNoticesOneAfterAnotherOverOneBackground) {
  start();
  QXFadeMsgTip::normMsg("一");
  QXFadeMsgTip::normMsg("二");
  QXFadeMsgTip::normMsg("三");
  std::vector<std::string> order;
  int framesRun = 0;
  // The limit of 400 frames ends the loop if the queue never empties; the bounds after the loop
  // then fail.
  while (!QXFadeMsgTip::infos().empty() && framesRun < 400) {
    const auto shown = boxes();
    ASSERT_LE(shown.size(), 1u);
    ASSERT_EQ(backgrounds(), 1);
    if (!shown.empty()) {
      const std::string text = firstText(*shown[0]);
      // The same box is seen over many frames, so its text is noted only when it differs from the
      // last one.
      if (order.empty() || order.back() != text) order.push_back(text);
      EXPECT_EQ(shown[0]->x(), 175);
      EXPECT_EQ(shown[0]->y(), 105);
    }
    frames(1);
    ++framesRun;
  }
  ASSERT_EQ(order.size(), 3u);
  EXPECT_NE(order[0].find("一"), std::string::npos);
  EXPECT_NE(order[1].find("二"), std::string::npos);
  EXPECT_NE(order[2].find("三"), std::string::npos);
  // About 1.35 s a notice at 25 frames a second.
  EXPECT_GT(framesRun, 90);
  // Three notices of 1.35 s at 25 frames a second take about 101 frames, which lies between the
  // two bounds.
  EXPECT_LT(framesRun, 115);
  EXPECT_EQ(QXFadeMsgTip::currentIndex(), 0);
  frames(30);
  EXPECT_EQ(backgrounds(), 0);  // the background faded by itself
}

TEST_F(FadeNotices, ANoticeDuringTheBackgroundsFadeGetsAFreshOne) {
  start();
  QXFadeMsgTip::normMsg("一");
  while (!QXFadeMsgTip::infos().empty()) frames(1);
  // Three frames are enough to be inside the fade but not past it, as the next check confirms.
  frames(3);
  ASSERT_EQ(backgrounds(), 1);
  QXFadeMsgTip::normMsg("二");
  // The fading background is not reused: it goes on fading while the new notice brings its own.
  EXPECT_EQ(backgrounds(), 2);
  frames(30);
  // The old background is gone by now, while the second notice, at about 34 frames, still holds
  // the new one.
  EXPECT_EQ(backgrounds(), 1);
}

TEST_F(FadeNotices, ProgressBarAndMarkup) {
  start();
  struct Case {
    int cur, max;
    double width;
    const char* text;
  };
  // The width is cur / max of the 200 wide track: 5/5 gives 200 and 0/5 gives 0. A maximum of 0
  // gives an empty bar, while the text still reads "3/0".
  for (const Case& c : {Case{5, 5, 200, "5/5"}, Case{0, 5, 0, "0/5"}, Case{3, 0, 0, "3/0"}}) {
    SCOPED_TRACE(c.text);
    QXFadeMsgTip::princessImpressionUp("p.png", "<b>好感</b>", c.cur, c.max);
    // The loop at the end of each case drains the queue, so the first box belongs to this case.
    Node& box = *boxes().at(0);
    EXPECT_DOUBLE_EQ(find(box, "mc_top_layer")->width(), c.width);
    EXPECT_EQ(dynamic_cast<runtime::display::TextBox&>(*find(box, "txt_value")).text(), c.text);
    EXPECT_NE(firstText(box).find("<b>好感</b>"), std::string::npos);  // markup is not escaped
    while (!QXFadeMsgTip::infos().empty()) frames(1);
  }
}

TEST_F(FadeNotices, LetterboxScaleGrowsTheBoxFromItsCorner) {
  stage->resize(1600, 960);
  start();
  QXFadeMsgTip::doubleLineMsg("失败", "再试一次", false);
  Node& box = *boxes().at(0);
  EXPECT_EQ(box.x(), 175);
  EXPECT_EQ(box.y(), 105);
  // On the enlarged stage the box doubles in size, yet its corner stays at the 175, 105 seen at
  // the normal size.
  EXPECT_EQ(box.scaleX(), 2);
  // With false as the last argument the first line is marked up in red.
  EXPECT_NE(firstText(box).find("#ff0000"), std::string::npos);
}

TEST_F(FadeNotices, AnAwardShowsItsPictureFittedIntoTheHolderOrLeavesItEmpty) {
  addShared(R"({"classes":[{"name":"item_1001","kind":"picture","size":[100,80],"color":"#ff0000"}]})");
  start();
  struct Case {
    const char* path;
    double scale;  // 0: no picture
  };
  // The first path ends in the name of the shared picture added above; the second names one that
  // does not exist. The scale is the smaller of 50 / 100 and 50 / 80, so 0.5, which keeps the
  // whole picture inside the holder.
  const Case cases[] = {{"rsc/res/items/item_1001.png", 0.5}, {"rsc/res/items/item_9999.png", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    QXFadeMsgTip::normalAwardMsg(c.path, "金币", "+100");
    ASSERT_FALSE(boxes().empty());
    Node* holder = find(*boxes().back(), "loader");
    ASSERT_NE(holder, nullptr);
    Node* picture = find(*holder, "picture");
    if (c.scale == 0) {
      EXPECT_EQ(picture, nullptr) << "a picture nobody has leaves the holder empty";
    } else {
      ASSERT_NE(picture, nullptr);
      EXPECT_DOUBLE_EQ(picture->scaleX(), c.scale) << "100 x 80 into 50 x 50";
    }
    // Far longer than one notice lasts, so the next case starts without a box.
    frames(1000);  // the notice runs its course
    EXPECT_TRUE(boxes().empty());
  }
}

TEST_F(FadeNotices, NoticesBeforeTheSkinWaitForIt) {
  QXFadeMsgTip::init(*stage);
  // Queued before the skin has arrived: nothing can be drawn yet, but the notice must be kept and
  // shown once settle() has let the skin load.
  QXFadeMsgTip::normalAwardMsg("a.png", "金币", "+100");
  EXPECT_TRUE(boxes().empty());
  settle();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(backgrounds(), 1);
}

}  // namespace

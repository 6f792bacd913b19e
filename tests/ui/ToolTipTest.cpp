/*
 * Drives the tooltip layer from a request to the pixels' positions and texts it ends up with. The
 * two plain tests call placement and line cutting as pure functions, while the others use a
 * fixture that writes a small skin bundle to disk and registers it in the preload table. There a
 * show call starts the load, settle() runs the posted arrival, and the test then reads the tip
 * back by its child names. The tip on show is reached through static calls, so within a test it
 * stays until it is hidden or replaced.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/QXCountDownTimer.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "tests/ui/UiFixture.h"
#include "ui/QXToolTip.h"
#include "ui/QXUiContext.h"

namespace {

using runtime::amf::Value;
using runtime::display::Point;
using runtime::display::TextBox;

// Tip_Box is 150 by 80, the size most placement cases use, so the pointer test can expect the same
// numbers. Its first two fields carry "skin text" so that a test can tell an untouched field from
// an emptied one. SingleTextTip holds a background and no text fields; the txt_ children read from
// it later are created by showTextTip.
constexpr const char* kTipSkin = R"({"classes":[
 {"name":"SingleTextTip","size":[40,20],"children":[
  {"name":"mc_tip_bg","kind":"clip","size":[40,20],"color":"#202020"}]},
 {"name":"Tip_Box","size":[150,80],"color":"#303030","children":[
  {"name":"txt_0","kind":"text","x":5,"y":5,"size":[140,20],"text":"skin text"},
  {"name":"txt_1","kind":"text","x":5,"y":30,"size":[140,20],"text":"skin text"},
  {"name":"txt_time","kind":"text","x":5,"y":55,"size":[140,20]},
  {"name":"loader_pic","kind":"clip","x":110,"y":40,"size":[30,30]},
  {"name":"mc_num_stepper","class":"Stepper","x":100,"y":5}]},
 {"name":"Stepper","size":[50,10],"alpha":0,"children":[
  {"name":"mc_star_bottomt_0","kind":"clip","size":[8,8]},{"name":"mc_star_bottomt_1","kind":"clip","x":10,"size":[8,8]},
  {"name":"mc_star_bottomt_2","kind":"clip","x":20,"size":[8,8]},{"name":"mc_star_bottomt_3","kind":"clip","x":30,"size":[8,8]},
  {"name":"mc_star_bottomt_4","kind":"clip","x":40,"size":[8,8]},
  {"name":"mc_stepper_0","kind":"clip","size":[8,8]},{"name":"mc_stepper_1","kind":"clip","x":10,"size":[8,8]},
  {"name":"mc_stepper_2","kind":"clip","x":20,"size":[8,8]},{"name":"mc_stepper_3","kind":"clip","x":30,"size":[8,8]},
  {"name":"mc_stepper_4","kind":"clip","x":40,"size":[8,8]}]},
 {"name":"Tip_Tall","size":[100,400],"color":"#303030"}]})";

class ToolTip : public uitest::UiFixture {
 protected:
  // The base constructor has already installed an empty preload table, so this row replaces it.
  // The file name in the row must match the one passed to writeSkin.
  ToolTip() {
    setPreloadRows("ToolTipAsset\ttooltip.zip\t1\t2\n");
    writeSkin("tooltip.zip", kTipSkin);
  }
  static QXToolTipData text(const char* child, Value v) { return QXToolTipData(QXToolTipData::TEXT, std::move(v), child); }
  // An empty name means that no tip is on show.
  static std::string tipName() { return QXToolTip::currentTip() ? QXToolTip::currentTip()->name() : ""; }
  // Needs a tip on show that has this child. The cast is to a reference, so a child that is not a
  // text box throws std::bad_cast.
  static TextBox& field(const char* name) { return dynamic_cast<TextBox&>(*QXToolTip::getCurrentSubChild(name)); }
  void pointerAt(double x, double y) { stage->pointerMove(x, y); }
};

// A tip normally sits 5 right of and 5 below the pointer. On a flip its far edge lies 5 before the
// pointer instead: 700 - 5 - 150 = 545 across, 450 - 5 - 80 = 365 down. The tall tip would land at
// 300 - 5 - 400 = -105, so it is held at 0.
TEST(ToolTipPlacement, FlipsAtTheRightAndBottomEdgesAndPinsTallTips) {
  struct Case {
    double px, py, w, h;
    Point expected;
  };
  const Case cases[] = {
      {700, 100, 150, 80, {545, 105}},  // right edge: to the left
      {100, 450, 150, 80, {105, 365}},  // bottom edge: above
      {790, 470, 150, 80, {635, 385}},  // the corner: above and to the left
      {100, 300, 100, 400, {105, 0}},   // too tall for either side: pinned to the top
      {650, 100, 150, 80, {495, 105}},  // right side exactly on 800 counts as the edge
      {100, 100, 150, 80, {105, 105}},  // plenty of room: below right
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.px) + "," + std::to_string(c.py));
    const Point at = QXToolTip::placeNextToPointer(c.px, c.py, c.w, c.h);
    EXPECT_EQ(at.x, c.expected.x);
    EXPECT_EQ(at.y, c.expected.y);
  }
}

// In mode 3 a text of more than 20 characters is cut into thirds rounded up, and the last line
// takes what is left: 22 gives 8, 8 and 6. Mode 1 leaves even 40 characters on one line.
TEST(ToolTipLines, SimpleTextTipsAreCutIntoThirdsWhenLong) {
  struct Case {
    int length, lineMode;
    std::vector<std::size_t> lines;
  };
  const Case cases[] = {{20, 3, {20}}, {21, 3, {7, 7, 7}}, {22, 3, {8, 8, 6}}, {40, 1, {40}}, {5, 3, {5}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + "/" + std::to_string(c.lineMode));
    std::string text;
    for (int i = 0; i < c.length; ++i) text += "字";  // three bytes, one UTF-16 unit
    const auto lines = QXToolTip::simpleTextLines(text, c.lineMode);
    ASSERT_EQ(lines.size(), c.lines.size());
    // size() counts bytes, so a line of 8 characters measures 24.
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].size(), 3 * c.lines[i]);
  }
}

TEST_F(ToolTip, ShowsOnTheStageFollowingThePointer) {
  pointerAt(100, 100);
  QXToolTip::show("Tip_Box", {text("txt_0", Value("名字")), text("txt_1", Value::null())});
  settle();
  // Stops the test here if no tip came up, since the lines below dereference it.
  ASSERT_EQ(tipName(), "Tip_Box");
  EXPECT_EQ(QXToolTip::currentTip()->parent(), stage.get());  // above every layer
  EXPECT_FALSE(QXToolTip::currentTip()->mouseEnabled());
  EXPECT_EQ(field("txt_0").htmlText(), "名字");
  EXPECT_EQ(field("txt_1").text(), "skin text");  // null leaves the skin's own text
  EXPECT_EQ(QXToolTip::currentTip()->x(), 105);
  // The tip moves with the pointer alone, without another show call, and flips to 700 - 5 - 150 =
  // 545.
  pointerAt(700, 100);
  EXPECT_EQ(QXToolTip::currentTip()->x(), 545);
  EXPECT_EQ(QXToolTip::currentTip()->y(), 105);
  QXToolTip::hide();
  EXPECT_EQ(QXToolTip::currentTip(), nullptr);
  QXToolTip::hide();  // nothing on show: nothing happens
}

TEST_F(ToolTip, FillsTextsNumbersAndSteppers) {
  QXToolTip::show("Tip_Box", {text("txt_0", Value("")), text("txt_1", Value(2.5)),
                              QXToolTipData(QXToolTipData::NUM_STEPPER,
                                            Value::object({{"curValue", 2}, {"maxValue", 3}}), "mc_num_stepper")});
  settle();
  EXPECT_EQ(field("txt_0").text(), "");  // the empty text empties the child
  EXPECT_EQ(field("txt_1").htmlText(), "2.5");
  auto& stepper = *QXToolTip::getCurrentSubChild("mc_num_stepper")->asGroup();
  // curValue 2 lights steppers 0 and 1, and maxValue 3 shows stars 0 to 2; the rest of the five in
  // the skin are hidden.
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(stepper.childByName("mc_stepper_" + std::to_string(i))->visible(), i < 2);
    EXPECT_EQ(stepper.childByName("mc_star_bottomt_" + std::to_string(i))->visible(), i < 3);
  }
}

TEST_F(ToolTip, APictureComesFromTheInterfacePictureCacheByItsAddress) {
  std::vector<std::string> asked;
  // Replaces the picture loading hook, so the test needs no image and records just the holder and
  // the address it was given.
  QXUiContext::current().loadPicture = [&](runtime::display::Group& holder, const std::string& path) {
    EXPECT_EQ(holder.name(), "loader_pic");
    asked.push_back(path);
  };
  QXToolTip::show("Tip_Box", {QXToolTipData(QXToolTipData::PICTURE, Value("warriorsImages/10001.gif?v=1"), "loader_pic")});
  settle();
  EXPECT_EQ(asked, (std::vector<std::string>{"warriorsImages/10001.gif?v=1"})) << "the whole address, not its file name";
}

TEST_F(ToolTip, AMissingChildIsLoggedAndTheRestFilled) {
  // The unknown child comes first, so txt_0 is filled only if the failure does not end the pass
  // over the list. settle() is inside the guard because the filling can happen when the movie
  // arrives.
  EXPECT_NO_THROW({
    QXToolTip::show("Tip_Box", {text("txt_nowhere", Value("x")), text("txt_0", Value("filled"))});
    settle();
  });
  EXPECT_EQ(field("txt_0").htmlText(), "filled");
}

TEST_F(ToolTip, DelayHideAndReplace) {
  struct Case {
    const char* what;
    bool hideInTime;
    bool replace;
    std::string shown;
  };
  const Case cases[] = {{"delay runs out", false, false, "Tip_Box"},
                        {"hidden within the delay", true, false, ""},
                        {"replaced within the delay", false, true, "Tip_Tall"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the tip left by the previous case, which would otherwise spoil the empty name
    // expected below.
    QXToolTip::hide();
    // The last argument is the delay in milliseconds.
    QXToolTip::show("Tip_Box", {}, false, std::nullopt, 1000);
    settle();
    EXPECT_EQ(tipName(), "");
    EXPECT_TRUE(QXToolTip::delayed());
    loop.advance(500);
    if (c.hideInTime) QXToolTip::hide();
    if (c.replace) QXToolTip::show("Tip_Tall", {});
    // Takes the clock to 1500, past the 1000 delay. A delayed tip that had survived hide or the
    // replacement would appear by now and change the name.
    loop.advance(1000);
    settle();
    EXPECT_EQ(tipName(), c.shown);
  }
}

TEST_F(ToolTip, OneLoadInFlightShowsOnlyTheLatestRequestAndNothingAfterHide) {
  QXToolTip::show("Tip_Box", {});
  QXToolTip::show("Tip_Tall", {});  // before the movie has arrived
  settle();
  EXPECT_EQ(tipName(), "Tip_Tall");
  EXPECT_EQ(stage->numChildren(), 2u);  // the game area and one tip
}

TEST_F(ToolTip, HideBeforeTheMovieArrivesShowsNothing) {
  QXToolTip::show("Tip_Box", {});
  QXToolTip::hide();  // the pointer left while the movie loads
  settle();
  EXPECT_EQ(tipName(), "");
  QXToolTip::show("Tip_Box", {});  // the movie is there now
  // No settle() in between: once the movie is loaded, show puts the tip up within the call.
  EXPECT_EQ(tipName(), "Tip_Box");
}

TEST_F(ToolTip, AnUnknownSkinKeepsTheTipOnShow) {
  QXToolTip::show("Tip_Box", {});
  settle();
  // No class of this name is in the skin, so there is nothing to replace the current tip with.
  QXToolTip::show("Tip_Nothing", {});
  settle();
  EXPECT_EQ(tipName(), "Tip_Box");
}

// 3725 seconds are 3600 + 2 * 60 + 5, hence 01:02:05. The clock moves only 250 ms, so the first
// second has not yet run off. The list of running timers is shared, and hiding the tip must take
// its entry out.
TEST_F(ToolTip, ACountDownStopsWithItsTip) {
  QXToolTip::show("Tip_Box", {QXToolTipData(QXToolTipData::TIME,
                                            Value::object({{"time", 3725}, {"format", std::string("hh:mm:ss")}}),
                                            "txt_time")});
  settle();
  loop.advance(250);
  EXPECT_EQ(field("txt_time").text(), "01:02:05");
  EXPECT_EQ(QXCountDownTimer::runningObjects().size(), 1u);
  QXToolTip::hide();
  EXPECT_TRUE(QXCountDownTimer::runningObjects().empty());
}

// The 400 letters reach the 250 limit and wrap, which sets the width for both lines. The
// background adds 10 on each side, 250 + 20 = 270, and 5 above and below the stacked lines.
TEST_F(ToolTip, TextTipsWrapAt250AndSizeTheirBackground) {
  const std::string longLine(400, 'w');
  QXToolTip::showTextTip({"<b>short</b>", longLine});
  settle();
  ASSERT_EQ(tipName(), "SingleTextTip");
  auto& first = field("txt_0");
  auto& second = field("txt_1");
  EXPECT_EQ(second.boxWidth(), 250);
  EXPECT_EQ(first.boxWidth(), 250);  // every line takes the widest width
  EXPECT_EQ(first.x(), 10);
  EXPECT_EQ(first.y(), 5);
  EXPECT_EQ(second.y(), 5 + first.boxHeight());
  EXPECT_GT(second.boxHeight(), first.boxHeight());  // wrapped onto several lines
  auto* bg = QXToolTip::getCurrentSubChild("mc_tip_bg");
  EXPECT_EQ(bg->width(), 270);
  EXPECT_EQ(bg->height(), first.boxHeight() + second.boxHeight() + 10);
  QXToolTip::showTextTip({});  // an empty list keeps the tip on show
  EXPECT_EQ(tipName(), "SingleTextTip");
}

}  // namespace

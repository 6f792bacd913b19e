/*
 * Exercises the two guide overlays: an arrow that points at a supplied area of the screen, and a
 * passive one that plays a list of hints on a timer. Both take their pictures from one small skin,
 * whose sizes feed the expected positions. The arrow asks a callback for its area when told to
 * move, so tests set the area first and then call moveToCurrent(). The passive overlay reports its
 * end through the function manager, where the fixture counts it. Time is a simulated loop, which
 * lets the tests stop one millisecond before a change.
 */
#include <gtest/gtest.h>

#include <iostream>

#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "runtime/numbers.h"
#include "runtime/display/TextBox.h"
#include "runtime/render/Canvas.h"
#include "runtime/render/Renderer.h"
#include "tests/support/TestPicture.h"
#include "tests/ui/UiFixture.h"
#include "ui/QXBaseComponent.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXGuideArrowComponent.h"
#include "ui/QXGuidePassiveComponent.h"

namespace {

using runtime::display::PopUpChildList;
using runtime::display::TextBox;

// The position checks build on these sizes: the pointing arrow is 40 x 30 and the passive one 30 x
// 20. Both have one labelled frame per direction.
constexpr const char* kGuideSkin = R"({"classes":[
 {"name":"ArrowIcon","size":[40,30],"color":"#ff5a1f","frames":4,"labels":{"left":1,"right":2,"up":3,"down":4}},
 {"name":"ClickMe","size":[60,30],"alpha":0,"children":[
   {"name":"mc_bg","kind":"clip","size":[60,30],"color":"#fff4c0"},
   {"name":"txt_input","kind":"text","size":[50,20],"fontSize":14,"color":"#5a3a10"}]},
 {"name":"PassiveGuideArrow","size":[30,20],"color":"#30a0ff","frames":4,"labels":{"left":1,"right":2,"up":3,"down":4}},
 {"name":"PassiveGuideText","size":[60,30],"alpha":0,"children":[
   {"name":"mc_bg","kind":"clip","size":[60,30],"color":"#e0f0ff"},
   {"name":"txt_input","kind":"text","size":[50,20],"fontSize":14,"color":"#103050"}]}]})";

class GuideOverlays : public uitest::UiFixture {
 protected:
  GuideOverlays() {
    setPreloadRows("GuideArrow\tguide.zip\t1\t2\n");
    writeSkin("guide.zip", kGuideSkin);
    // The address of the counter serves as the id of this registration. The handler writes to the
    // fixture, so it must not be called after the fixture is gone.
    QXFunctionManager::instance().registerFunction(QXGuidePassiveComponent::PASSIVE_GUIDE_COMPLETE,
                                                   QXFunctionId{&completions, &completions},
                                                   [this](const QXFunctionArgs&) { ++completions; });
  }
  std::shared_ptr<QXGuideArrowComponent> addArrow() {
    auto arrow = QXComponent::create<QXGuideArrowComponent>();
    // The overlay holds the callback, not a copy of the area, so a test can change the member
    // later. An empty optional means there is nothing to point at.
    arrow->setAreaSource([this] { return area; });
    stage->popUpManager().addPopUp(arrow, false, PopUpChildList::PopUp);
    settle();
    return arrow;
  }
  // Without load the skin is still pending on return, which lets a test start a sequence too early
  // on purpose.
  std::shared_ptr<QXGuidePassiveComponent> addPassive(bool load = true) {
    auto passive = QXComponent::create<QXGuidePassiveComponent>();
    stage->popUpManager().addPopUp(passive, false, PopUpChildList::PopUp);
    if (load) settle();
    return passive;
  }
  // The area is 80 x 40 unless a test changes it afterwards.
  static QXGuideAreaInfo at(double x, double y, const char* direction, std::string text = "点这里") {
    return {x, y, 80, 40, direction, std::move(text), {}, {}, {}};
  }

  std::optional<QXGuideAreaInfo> area;
  int completions = 0;
};

TEST_F(GuideOverlays, ArrowStandsBesideTheAreaByDirection) {
  auto overlay = addArrow();
  ASSERT_TRUE(overlay->isLoadComplete());
  EXPECT_EQ(overlay->name(), "guideArrow");
  EXPECT_FALSE(overlay->visible());  // no area yet
  struct Case {
    const char* direction;
    double ax, ay;
  };
  // The area (100, 200, 80, 40); the arrow is 40 x 30.
  const Case cases[] = {{"left", 180, 205}, {"right", 60, 205}, {"up", 120, 240}, {"down", 120, 170}};
  for (const auto& c : cases) {
    area = at(100, 200, c.direction);
    overlay->moveToCurrent();
    EXPECT_TRUE(overlay->visible());
    auto* arrow = overlay->arrow();
    auto& bubble = *overlay->bubble();
    EXPECT_EQ(arrow->x(), c.ax) << c.direction;
    EXPECT_EQ(arrow->y(), c.ay) << c.direction;
    EXPECT_EQ(arrow->currentFrameLabel(), c.direction);
    // The bubble fits itself to its text, so its size is read after the move and not written down
    // as a number.
    const double bw = bubble.width(), bh = bubble.height();
    const double bx = bubble.clip()->x(), by = bubble.clip()->y();
    const std::string d = c.direction;
    const bool across = d == "left" || d == "right";
    // The bubble stands on the far side of the arrow with a gap of 2: for "left", 180 + 40 + 2 =
    // 222; for "up", 240 + 30 + 2 = 272. On the other axis it is centred on the arrow.
    const double wantX = d == "left"    ? 222
                         : d == "right" ? runtime::cutInt32(60 - bw - 2)
                                        : runtime::cutInt32(120 + (40 - bw) / 2);
    const double wantY = across ? runtime::cutInt32(205 + (30 - bh) / 2)
                         : d == "up" ? 272
                                     : runtime::cutInt32(170 - bh - 2);
    EXPECT_EQ(bx, wantX) << d;
    EXPECT_EQ(by, wantY) << d;
    auto* text = dynamic_cast<TextBox*>(uitest::find(*bubble.clip(), "txt_input"));
    // The text starts 12 in from the left, and the background is 25 wider than it, which leaves 13
    // on the right.
    EXPECT_EQ(text->x(), 12);
    EXPECT_EQ(text->y(), 12);
    EXPECT_EQ(bubble.background()->width(), text->width() + 25);
  }
  // Two "#" give three lines; an empty text hides the background and still points.
  area = at(100, 200, "left", "第一行#第二行#第三行");
  overlay->moveToCurrent();
  auto* text = dynamic_cast<TextBox*>(uitest::find(*overlay->bubble()->clip(), "txt_input"));
  EXPECT_EQ(text->text(), "第一行\n第二行\n第三行");
  area = at(300, 100, "up", "");
  overlay->moveToCurrent();
  EXPECT_FALSE(overlay->bubble()->background()->visible());
  EXPECT_EQ(overlay->arrow()->x(), 320);
  // The overlay lies above the screen it explains, so clicks must go through to the button below.
  EXPECT_FALSE(overlay->mouseEnabled());
  EXPECT_FALSE(overlay->mouseChildren());
  // Another manor on show: hidden, whatever the area.
  QXSession::sceneState() = std::string(QXGlobaldef::FRIEND);
  overlay->moveToCurrent();
  EXPECT_FALSE(overlay->visible());
}

// Has no content of its own; it is only something added to the layer after the overlay.
class LaterBackdrop : public QXBaseComponent {};

TEST_F(GuideOverlays, VisibleArrowIsPushedBackOnTopWithin200ms) {
  auto overlay = addArrow();
  area = at(100, 200, "left");
  overlay->moveToCurrent();
  auto later = QXComponent::create<LaterBackdrop>();
  stage->popUpManager().addPopUp(later, false, PopUpChildList::PopUp);
  auto& layer = stage->popUps();
  EXPECT_EQ(layer.childAt(layer.numChildren() - 1), later.get());
  // The clock has not moved since the arrow was shown, so the two advances reach 199 and then 200
  // ms.
  loop.advance(199);
  EXPECT_EQ(layer.childAt(layer.numChildren() - 1), later.get());
  loop.advance(1);
  EXPECT_EQ(layer.childAt(layer.numChildren() - 1), overlay.get());
  // Hidden, it leaves the order alone.
  overlay->hideArrow();
  stage->popUpManager().bringToFront(*later);
  // Two full periods, enough for a timer that still ran to move the overlay up.
  loop.advance(400);
  EXPECT_EQ(layer.childAt(layer.numChildren() - 1), later.get());
  // Off the stage its timer is gone.
  stage->popUpManager().removePopUp(*overlay);
  // Showing an overlay that has left the stage must not bring its arrow back.
  overlay->showArrow();
  loop.advance(400);
  EXPECT_EQ(overlay->arrow(), nullptr);
}

TEST_F(GuideOverlays, PassiveSequenceShowsEachStepForFourSeconds) {
  auto passive = addPassive();
  auto steps = std::make_shared<std::vector<QXGuideAreaInfo>>(std::vector<QXGuideAreaInfo>{
      at(300, 100, "left", "一"), at(400, 200, "right", "二"), at(200, 300, "down", "三")});
  passive->show();
  passive->startShowStep(steps);
  EXPECT_TRUE(passive->isProcessing());
  auto* arrow = passive->arrow();
  auto& bubble = *passive->bubble();
  struct Step {
    std::int64_t at;
    const char* direction;
    double x, y;
  };
  // Start times in ms: every step stays for 4000, so the third one ends at 12000.
  const Step shown[] = {{0, "left", 300, 100}, {4000, "right", 400, 200}, {8000, "down", 200, 300}};
  std::int64_t now = 0;
  for (const auto& s : shown) {
    // The loop advances by a difference, so now keeps the absolute time: 0, then 4000, then 4000
    // again.
    loop.advance(s.at - now);
    now = s.at;
    const double bw = bubble.width(), bh = bubble.height();
    // The bubble is centred in a 120 x 50 box whose corner is the step's x and y; the 80 x 40 of
    // the area plays no part. A bubble 60 wide at x = 300 would start at 330.
    const double bx = runtime::cutInt32(s.x + (120 - bw) / 2), by = runtime::cutInt32(s.y + (50 - bh) / 2);
    EXPECT_EQ(bubble.clip()->x(), bx) << s.at;
    EXPECT_EQ(bubble.clip()->y(), by) << s.at;
    EXPECT_EQ(arrow->currentFrameLabel(), s.direction);
    const std::string d = s.direction;
    // Here the direction is the side of the bubble on which the 30 x 20 arrow stands. On the left
    // it touches the edge, on the right it overlaps by 5, and below by 3.
    const double wantX = d == "left" ? bx - 30 : d == "right" ? runtime::cutInt32(bx + bw - 5) : runtime::cutInt32(bx + (bw - 30) / 2);
    const double wantY = d == "down" ? runtime::cutInt32(by + bh - 3) : runtime::cutInt32(by + (bh - 20) / 2);
    EXPECT_EQ(arrow->x(), wantX) << d;
    EXPECT_EQ(arrow->y(), wantY) << d;
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(passive->visible());
  }
  // The list is already empty while the last step is still on show, so an empty list does not mean
  // that the sequence has ended.
  EXPECT_TRUE(steps->empty());  // taken out of the caller's own list
  // The clock stands at 8000, so this goes to 11999 and the next millisecond ends the last step.
  loop.advance(12000 - now - 1);
  EXPECT_EQ(completions, 0);
  loop.advance(1);
  EXPECT_EQ(completions, 1);  // 12 s after the start
  EXPECT_FALSE(passive->isProcessing());
  EXPECT_FALSE(passive->visible());

  // An empty list ends at once.
  passive->startShowStep(std::make_shared<std::vector<QXGuideAreaInfo>>());
  // Counted without advancing the clock: the end is reported inside the call itself.
  EXPECT_EQ(completions, 2);
  EXPECT_FALSE(passive->visible());
}

TEST_F(GuideOverlays, PassiveSequenceStops) {
  // Builds a new list for every start, because a sequence uses up the one it is given.
  auto steps = [] {
    return std::make_shared<std::vector<QXGuideAreaInfo>>(
        std::vector<QXGuideAreaInfo>{at(300, 100, "up", "一"), at(400, 200, "down", "二")});
  };
  // Asked for before the skin has loaded: starts, shown, once it has.
  auto passive = addPassive(false);
  // No show() call comes first; the pending start has to make the overlay visible by itself.
  passive->startShowStep(steps());
  EXPECT_FALSE(passive->isProcessing());
  settle();
  EXPECT_TRUE(passive->isProcessing());
  EXPECT_TRUE(passive->visible());
  // dispose: no key, and the mark is cleared.
  loop.advance(1000);
  passive->dispose();
  EXPECT_FALSE(passive->isProcessing());
  // Two steps would take 8 s, so after 20 s a timer left running would have reported the end.
  loop.advance(20000);
  EXPECT_EQ(completions, 0);
  // Leaving the stage stops a running sequence the same way.
  passive->startShowStep(steps());
  EXPECT_TRUE(passive->isProcessing());
  stage->popUpManager().removePopUp(*passive);
  EXPECT_FALSE(passive->isProcessing());
  loop.advance(20000);
  EXPECT_EQ(completions, 0);
}

// A screen with the pointing arrow over its button, rendered headless.
class MailScreen : public QXBaseComponent {
 public:
  // Names the skin file and the class in it before the screen is opened, so the load knows what to
  // fetch.
  MailScreen() {
    setAssetUrl("screen.zip");
    setAssetName("ManorPanel");
  }

 protected:
  // Centres the 640 x 400 panel on the 800 x 480 stage, which puts its corner at (80, 40).
  void initializeView() override { QXCompomentManager::adjustComponentPosition(*this); }
};

TEST_F(GuideOverlays, Screenshot) {
  writeSkin("screen.zip", R"({"classes":[{"name":"ManorPanel","size":[640,400],"color":"#3a6ea5","children":[
    {"name":"txt_title","kind":"text","x":20,"y":12,"size":[300,30],"fontSize":20,"text":"庄园"},
    {"name":"btn_task","kind":"button","x":80,"y":300,"size":[120,50],"color":"#2e8b57"},
    {"name":"btn_close","kind":"button","x":596,"y":10,"size":[32,32],"color":"#c0392b"}]}]})");
  QXCompomentManager::open<MailScreen>("manor", runtime::amf::Value::null(), false);
  settle();
  auto overlay = addArrow();
  // The task button at (80 + 80, 300 + 40) of the application area.
  area = at(160, 340, "left", "点击这里#领取任务奖励");
  // Replaces the default size with that of the button. Pointing left, the arrow then stands at x =
  // 160 + 120 = 280, y = 340 + (50 - 30) / 2 = 350.
  area->width = 120;
  area->height = 50;
  overlay->moveToCurrent();
  loop.advance(200);
  runtime::render::Canvas canvas(800, 480);
  runtime::render::Renderer().renderStage(*stage, canvas, runtime::render::Quality::High);
  const auto path = testsupport::testPicturePath("guide_screenshot.png");
  ASSERT_TRUE(canvas.writePng(path.string()));
  // The middle of the 40 x 30 arrow. The bubble begins 2 beyond the arrow's right edge, so the
  // pixel shows the plain arrow colour from the skin.
  const auto tip = overlay->arrow()->localToGlobal({20, 15});
  EXPECT_EQ(canvas.pixel(static_cast<int>(tip.x), static_cast<int>(tip.y)) & 0xFFFFFF, 0xFF5A1Fu);
  std::cout << "screenshot: " << path << "\n";
}

}  // namespace

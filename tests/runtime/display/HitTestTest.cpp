/*
 * Checks which node the Stage picks as target for a point. Each table row builds a scene in a
 * fresh application layer and names the node that should win; the parameterised test then asks
 * targetAt. The rows cover input switches, visibility, masks, mirroring, shape outlines and
 * stacking. The last test sends real pointer events to show that press and release within one
 * click look up their targets separately.
 */
#include <gtest/gtest.h>

#include <functional>

#include "runtime/display/BitmapView.h"
#include "runtime/display/Button.h"
#include "runtime/display/TextBox.h"
#include "tests/runtime/display/DisplayFixtures.h"
#include "tests/support/CaseName.h"

namespace {

using namespace displaytest;

struct HitCase {
  const char* what;
  // Builds the scene inside the application layer.
  std::function<void(Group& app)> build;
  Point at;
  const char* expected;  // name of the target ("stage" when nothing takes it)
};

// GoogleTest finds this by argument-dependent lookup and prints the row's text instead of its raw
// bytes.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.what; }

class HitRule : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitRule, TargetFollowsTheOneRule) {
  const HitCase& c = GetParam();
  auto stage = Stage::make();
  c.build(stage->application());
  EXPECT_EQ(stage->targetAt(c.at).name(), c.expected) << c.what;
}

const HitCase kHitCases[] = {
    {"a container without input for its children takes hits on them as its own",
     [](Group& app) {
       // On the stage the boxes start at 10, 30 and 30, so (35, 35) lies in deep, two levels down,
       // and still counts for panel.
       auto panel = box("panel", 10, 10, 200, 100);
       panel->setMouseChildren(false);
       auto inner = box("inner", 20, 20, 50, 50);
       inner->addChild(box("deep", 0, 0, 10, 10));
       panel->addChild(inner);
       app.addChild(panel);
     },
     {35, 35}, "panel"},
    {"a hit on a shape goes to the nearest ancestor that takes input",
     [](Group& app) {
       auto page = group("page");
       auto holder = group("holder");
       // Switches off holder alone. art is a Shape and no target itself, so the search climbs past
       // holder to page.
       holder->setMouseEnabled(false);
       holder->addChild(rectShape("art", 0, 0, 100, 100));
       page->addChild(holder);
       app.addChild(page);
     },
     {50, 50}, "page"},
    {"a hit on a picture goes to the nearest ancestor that takes input",
     [](Group& app) {
       // Places the 40 x 30 picture at x 100..140 and y 100..130, around the tested (130, 120).
       auto slot = group("slot", 100, 100);
       slot->addChild(std::make_shared<BitmapView>(std::make_shared<Pixmap>(40, 30)));
       app.addChild(slot);
     },
     {130, 120}, "slot"},
    {"a node with input off for itself and its children lets the pointer through",
     [](Group& app) {
       app.addChild(box("below", 0, 0, 300, 300));
       auto overlay = box("overlay", 0, 0, 300, 300);
       overlay->addChild(box("overlayChild", 0, 0, 300, 300));
       // Both switches are needed to let the point through: with children left on, overlayChild
       // would take it, as tab does in the last row.
       overlay->setMouseEnabled(false);
       overlay->setMouseChildren(false);
       app.addChild(overlay);
     },
     {150, 150}, "below"},
    {"a text box with input off lets a press through to the button beneath",
     [](Group& app) {
       auto panel = group("panel");
       auto button = std::make_shared<Button>(rectShape("up", 0, 0, 80, 30));
       button->setName("btn_func");
       panel->addChild(button);
       auto label = std::make_shared<TextBox>();
       label->setName("txt_func");
       label->setWidth(80);
       label->setHeight(30);
       // The label goes on top of the button and covers the same 80 x 30 area; this switch is what
       // leaves (40, 15) to the button.
       label->setMouseEnabled(false);
       panel->addChild(label);
       app.addChild(panel);
     },
     {40, 15}, "btn_func"},
    {"a shape of alpha 0 still takes the pointer",
     [](Group& app) { app.addChild(box("ghost", 0, 0, 100, 100, 0.0)); }, {10, 10}, "ghost"},
    {"an invisible node takes nothing",
     [](Group& app) {
       app.addChild(box("below", 0, 0, 100, 100));
       auto hidden = box("hidden", 0, 0, 100, 100);
       hidden->setVisible(false);
       app.addChild(hidden);
     },
     {10, 10}, "below"},
    {"the topmost child wins",
     [](Group& app) {
       app.addChild(box("first", 0, 0, 100, 100));
       // Spans 50..150 both ways, so (60, 60) is in both boxes, and the child added later lies on
       // top.
       app.addChild(box("second", 50, 50, 100, 100));
     },
     {60, 60}, "second"},
    {"a mirrored node is hit where it is drawn",
     [](Group& app) {
       auto m = box("mirrored", 200, 0, 100, 50);
       m->setScaleX(-1);  // now covers x 100..200
       app.addChild(m);
     },
     {150, 25}, "mirrored"},
    {"outside a mask nothing is hit",
     [](Group& app) {
       app.addChild(box("below", 0, 0, 200, 200));
       auto masked = box("masked", 0, 0, 200, 200);
       // Leaves only x and y 0..50 of masked open to hits; (100, 100) is inside its rectangle but
       // outside the mask.
       masked->setMask(rectShape("mask", 0, 0, 50, 50));
       app.addChild(masked);
     },
     {100, 100}, "below"},
    {"inside a mask the masked node is hit",
     [](Group& app) {
       auto masked = box("masked", 0, 0, 200, 200);
       masked->setMask(rectShape("mask", 0, 0, 50, 50));
       app.addChild(masked);
     },
     {20, 20}, "masked"},
    {"the corner of a rounded rectangle is not part of it",
     [](Group& app) {
       auto r = group("round");
       r->graphics().beginFill(0xFFFFFF);
       // (1, 1) is within the 100 x 100 bounds but outside the curve of the corner, so a test on
       // bounds alone would give round.
       r->graphics().drawRoundRect(0, 0, 100, 100, 40);
       app.addChild(r);
     },
     {1, 1}, "stage"},
    {"the stage takes what nothing else takes",
     [](Group& app) { app.addChild(box("far", 500, 300, 10, 10)); }, {5, 5}, "stage"},
    {"a container with input off but children on passes hits on its children through",
     [](Group& app) {
       auto bar = group("bar");
       bar->setMouseEnabled(false);
       bar->addChild(box("tab", 0, 0, 50, 20));
       app.addChild(bar);
     },
     {10, 10}, "tab"},
};

INSTANTIATE_TEST_SUITE_P(Cases, HitRule, ::testing::ValuesIn(kHitCases), testsupport::CaseName());

TEST(HitRule, TargetIsFoundWhenEachEventIsSent) {
  auto stage = Stage::make();
  auto below = box("below", 0, 0, 100, 100);
  auto top = box("top", 0, 0, 100, 100);
  stage->application().addChild(below);
  stage->application().addChild(top);
  std::vector<std::string> clicks;
  auto s1 = stage->on(EventType::Click, [&](Event& e) { clicks.push_back(e.target()->name()); });
  // The press removes the top box, so the release and any click find what is below.
  auto s2 = top->on(EventType::MouseDown, [&](Event&) { stage->application().removeChild(*top); });
  std::string upTarget;
  auto s3 = stage->on(EventType::MouseUp, [&](Event& e) { upTarget = e.target()->name(); });
  // The press hits top, whose listener removes it, and the release finds below. The second click
  // meets below both times, so it counts.
  click(*stage, 50, 50);
  EXPECT_EQ(upTarget, "below");
  EXPECT_TRUE(clicks.empty()) << "press and release on different nodes make no click";
  click(*stage, 50, 50);
  EXPECT_EQ(clicks, std::vector<std::string>{"below"});
}

}  // namespace

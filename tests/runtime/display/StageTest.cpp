/*
 * Covers what a Stage does around the game's own display tree: fitting the game area to the
 * device, stacking the layers, managing pop-ups with their modal veils, and routing typing to a
 * focused input field. The tests drive it from outside with sizes, pointer and key calls, then
 * read back positions, child order and the node that targetAt finds. Pop-up tests share VeilScene,
 * which puts a full-screen click counter under a dialog so that input leaking through a veil shows
 * up as a count.
 */
#include <gtest/gtest.h>

#include "runtime/display/Stage.h"
#include "runtime/display/TextBox.h"
#include "tests/runtime/display/DisplayFixtures.h"
#include "tests/support/CaseName.h"

namespace {

using namespace displaytest;

struct LetterboxCase {
  int w, h;
  double scale, x, y;
};
void PrintTo(const LetterboxCase& c, std::ostream* os) { *os << c.w << 'x' << c.h; }

class Letterbox : public ::testing::TestWithParam<LetterboxCase> {};

// The scale is the smaller of w / 800 and h / 480, and what is left over is split evenly on both
// sides. For 1280 x 800 that is min(1.6, 1.667) = 1.6; the area is then 768 high, leaving (800 -
// 768) / 2 = 16 above it.
TEST_P(Letterbox, ScalesAndCentresTheGameArea) {
  const auto& c = GetParam();
  auto stage = Stage::make(c.w, c.h);
  EXPECT_DOUBLE_EQ(stage->stageScale(), c.scale);
  EXPECT_DOUBLE_EQ(stage->gameArea().x(), c.x);
  EXPECT_DOUBLE_EQ(stage->gameArea().y(), c.y);
  EXPECT_DOUBLE_EQ(stage->gameArea().scaleX(), c.scale);
  EXPECT_DOUBLE_EQ(stage->gameArea().scaleY(), c.scale);
  // The middle of the device is the middle of the game area.
  const Point mid = stage->application().globalToLocal({c.w / 2.0, c.h / 2.0});
  EXPECT_NEAR(mid.x, 400, 1e-9);
  EXPECT_NEAR(mid.y, 240, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Examples, Letterbox,
                         ::testing::Values(LetterboxCase{800, 480, 1, 0, 0}, LetterboxCase{854, 480, 1, 27, 0},
                                           LetterboxCase{1280, 800, 1.6, 0, 16},
                                           LetterboxCase{1920, 1080, 2.25, 60, 0}), testsupport::CaseName());

TEST(Letterbox, NothingOfTheGameShowsOrTakesInputInTheBars) {
  auto stage = Stage::make(854, 480);
  // Reaches past both sides of the 800-wide game area, so without clipping it would cover the
  // 27-pixel bars and be hit at x = 10.
  auto wide = box("wide", -100, 0, 1000, 480);
  stage->application().addChild(wide);
  EXPECT_EQ(&stage->targetAt({10, 100}), stage.get()) << "left bar";
  EXPECT_EQ(&stage->targetAt({40, 100}), wide.get());
  // The bounds are cut to the game area too: 800 wide from x = 27, not the box's 1000.
  EXPECT_EQ(stage->gameArea().bounds(stage.get()), (Rect{27, 0, 800, 480}));
  // A resize has to recompute scale and offset together: the old 27 at the side must go back to 0.
  stage->resize(1280, 800);
  EXPECT_DOUBLE_EQ(stage->stageScale(), 1.6);
  EXPECT_DOUBLE_EQ(stage->gameArea().x(), 0);
}

TEST(Layers, StackFromApplicationToStageTop) {
  auto stage = Stage::make();
  auto app = box("app", 0, 0, 100, 100);
  auto parentPop = box("parentPop", 0, 0, 100, 100);
  auto pop = box("pop", 0, 0, 100, 100);
  auto tip = box("tip", 0, 0, 100, 100);
  auto top = box("top", 0, 0, 100, 100);
  stage->application().addChild(app);
  stage->parentPopUps().addChild(parentPop);
  stage->popUps().addChild(pop);
  stage->toolTips().addChild(tip);
  stage->addChild(top);
  const char* order[] = {"top", "tip", "pop", "parentPop", "app"};
  std::shared_ptr<Node> nodes[] = {top, tip, pop, parentPop, app};
  // All five boxes cover the same point, so hiding the topmost after each check uncovers the next
  // layer down.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(stage->targetAt({50, 50}).name(), order[i]);
    nodes[i]->setVisible(false);
  }
}

// Member order matters: below must exist before sub subscribes to it, and sub is destroyed before
// the counter its handler writes. The handler captures this, so a scene must stay where it was
// built and not be copied.
struct VeilScene {
  std::shared_ptr<Stage> stage = Stage::make();
  std::shared_ptr<Group> below = box("btn_below", 0, 0, 800, 480);
  std::shared_ptr<Group> dialog = box("dialog", 0, 0, 200, 100);
  std::shared_ptr<Group> yes = box("btn_yes", 10, 10, 50, 20);
  int belowClicks = 0;
  runtime::Subscription sub = below->on(EventType::Click, [this](Event&) { ++belowClicks; });
  VeilScene() {
    stage->application().addChild(below);
    dialog->addChild(yes);
  }
};

TEST(PopUps, ModalVeilTakesAllInputBelowIt) {
  VeilScene s;
  s.stage->popUpManager().addPopUp(s.dialog, true);
  s.stage->popUpManager().centerPopUp(*s.dialog);
  // Centred in the 800 x 480 game area: (800 - 200) / 2 = 300 and (480 - 100) / 2 = 190.
  EXPECT_EQ(s.dialog->x(), 300);
  EXPECT_EQ(s.dialog->y(), 190);
  EXPECT_EQ(s.stage->popUpManager().modalCount(), 1u);
  const Group& layer = s.stage->popUps();
  // The veil is a child of the same layer, directly below its dialog, so a modal pop-up takes up
  // two places in the child list.
  ASSERT_EQ(layer.numChildren(), 2u);
  const auto* veil = layer.childAt(0)->asGroup();
  ASSERT_NE(veil, nullptr);
  ASSERT_EQ(veil->graphics().fills().size(), 1u);
  EXPECT_EQ(veil->graphics().fills()[0].color, 0x000000u);
  EXPECT_EQ(veil->graphics().fills()[0].alpha, 0.7);
  EXPECT_EQ(veil->graphics().fills()[0].rect, (Rect{0, 0, 800, 480}));

  // All three points lie outside the dialog, which covers x 300 to 500 and y 190 to 290.
  for (Point p : {Point{5, 5}, Point{799, 479}, Point{400, 100}}) {
    click(*s.stage, p.x, p.y);
    EXPECT_EQ(s.stage->targetAt(p).name(), "modalWindow");
  }
  EXPECT_EQ(s.belowClicks, 0);
  // The button sits at (10, 10) in the dialog, so on the stage it starts at (310, 200).
  EXPECT_EQ(s.stage->targetAt({315, 205}).name(), "btn_yes") << "the dialog itself still works";

  s.stage->popUpManager().removePopUp(*s.dialog);
  EXPECT_EQ(layer.numChildren(), 0u);
  // The veil went with its dialog, so the same click that was swallowed before now reaches the box
  // below.
  click(*s.stage, 5, 5);
  EXPECT_EQ(s.belowClicks, 1);
}

TEST(PopUps, NonModalBlocksOnlyWhereItLies) {
  VeilScene s;
  s.stage->popUpManager().addPopUp(s.dialog, false, PopUpChildList::Parent);
  EXPECT_EQ(s.dialog->parent(), &s.stage->parentPopUps());
  // Outside the dialog, which was not centred and covers only (0, 0) to (200, 100).
  click(*s.stage, 500, 400);
  EXPECT_EQ(s.belowClicks, 1);
  EXPECT_EQ(s.stage->popUpManager().modalCount(), 0u);
}

TEST(PopUps, BringToFrontRaisesTheVeilWithItAndRemovalElsewhereTakesTheVeil) {
  VeilScene s;
  auto other = box("other", 0, 0, 50, 50);
  auto& pm = s.stage->popUpManager();
  pm.addPopUp(s.dialog, true);
  pm.addPopUp(other, false);
  // The list goes from veil, dialog, other to other, veil, dialog. A veil left behind at the
  // bottom would let clicks through to the pop-up it should cover.
  pm.bringToFront(*s.dialog);
  const Group& layer = s.stage->popUps();
  ASSERT_EQ(layer.numChildren(), 3u);
  EXPECT_EQ(layer.childAt(0), other.get());
  EXPECT_EQ(layer.childAt(1)->name(), "modalWindow");
  EXPECT_EQ(layer.childAt(2), s.dialog.get());
  // Taken off directly, not through the manager: the veil goes too.
  s.stage->popUps().removeChild(*s.dialog);
  EXPECT_EQ(layer.numChildren(), 1u);
  EXPECT_FALSE(pm.contains(*s.dialog));
  EXPECT_EQ(pm.modalCount(), 0u);
}

TEST(PopUps, SwappedPopUpsTradePlacesAndAModalOnesVeilFollowsIt) {
  // Order of a list as names, bottom first.
  const auto names = [](const Group& layer) {
    std::string out;
    for (const auto& child : layer.children()) out += (out.empty() ? "" : " ") + child->name();
    return out;
  };
  // Expected lists are written bottom first. In every case a is added before b, and the swap
  // leaves a above b.
  struct Case {
    const char* what;
    bool modalA, modalB;
    PopUpChildList listA, listB;
    const char* parentAfter;
    const char* popUpAfter;
    const char* atB;  // what a click on b's place reaches (a, on top, is always reached)
  };
  const Case cases[] = {
      {"one list, A modal", true, false, PopUpChildList::PopUp, PopUpChildList::PopUp, "", "b modalWindow a", "modalWindow"},
      {"one list, both modal", true, true, PopUpChildList::PopUp, PopUpChildList::PopUp, "",
       "modalWindow b modalWindow a", "modalWindow"},
      {"across, modal A goes up", true, false, PopUpChildList::Parent, PopUpChildList::PopUp, "b", "modalWindow a", "modalWindow"},
      {"across, modal B goes down", false, true, PopUpChildList::Parent, PopUpChildList::PopUp, "modalWindow b", "a", "b"},
  };
  for (const Case& c : cases) {
    VeilScene s;
    auto a = box("a", 0, 0, 100, 100);
    auto b = box("b", 200, 0, 100, 100);
    // Counts departures of either pop-up. A swap done by removing and adding again would raise it,
    // and listeners would take the pop-up for closed.
    int leftStage = 0;
    const runtime::Subscription offA = a->on(EventType::RemovedFromStage, [&](Event&) { ++leftStage; });
    const runtime::Subscription offB = b->on(EventType::RemovedFromStage, [&](Event&) { ++leftStage; });
    auto& pm = s.stage->popUpManager();
    pm.addPopUp(a, c.modalA, c.listA);
    pm.addPopUp(b, c.modalB, c.listB);
    // In the first case the list goes from "modalWindow a b" to "b modalWindow a": the veil moves
    // up with a and now covers b.
    ASSERT_TRUE(pm.swapPopUps(*a, *b)) << c.what;
    EXPECT_EQ(names(s.stage->parentPopUps()), c.parentAfter) << c.what;
    EXPECT_EQ(names(s.stage->popUps()), c.popUpAfter) << c.what;
    EXPECT_EQ(leftStage, 0) << c.what << ": a swap takes nobody off the stage";
    EXPECT_TRUE(pm.contains(*a) && pm.contains(*b)) << c.what;
    // What lies below a modal pop-up in its new place is veiled.
    EXPECT_EQ(s.stage->targetAt({50, 50}).name(), "a") << c.what;
    // When modal b goes down to the parent list, its veil lies below it and a covers only x 0 to
    // 100, so b itself is still reached.
    EXPECT_EQ(s.stage->targetAt({250, 50}).name(), c.atB) << c.what;
    // Removed later, each still takes its own veil.
    pm.removePopUp(*a);
    pm.removePopUp(*b);
    // Both layers must end up empty; a veil tied to the old place rather than to its pop-up would
    // remain here.
    EXPECT_EQ(s.stage->parentPopUps().numChildren() + s.stage->popUps().numChildren(), 0u) << c.what;
  }
  VeilScene s;
  auto loose = box("loose", 0, 0, 10, 10);
  s.stage->popUpManager().addPopUp(s.dialog, true);
  EXPECT_FALSE(s.stage->popUpManager().swapPopUps(*s.dialog, *loose)) << "one of them is not on the stage";
  // A refused swap must change nothing: the dialog is still in its layer.
  EXPECT_EQ(s.dialog->parent(), &s.stage->popUps());
}

}  // namespace

// Stands after the unnamed namespace closes, yet still sees the displaytest names, because the
// using directive inside it carries through to the enclosing scope.
TEST(Stage, AFocusedInputFieldTakesTypingAndEditingKeys) {
  auto stage = Stage::make();
  auto field = std::make_shared<TextBox>();
  field->setWidth(200);
  field->setHeight(30);
  field->setInput(true);
  field->setText("old");
  field->setRestrict("0-9a-z");
  field->setMaxChars(6);
  stage->application().addChild(field);
  auto label = std::make_shared<TextBox>();  // not an input field
  label->setY(100);
  label->setWidth(200);
  label->setHeight(30);
  label->setText("label");
  stage->application().addChild(label);
  int changes = 0;
  std::string typed;
  auto onChange = stage->on(EventType::Change, [&](Event&) { ++changes; });
  // Listens on the stage and collects the text as sent, before the field's restriction or length
  // limit and even when nothing has the focus. That is why the "x" refused below still shows up in
  // it.
  auto onText = stage->on(EventType::TextInput, [&](Event& e) { typed += e.text(); });

  stage->textInput("x");
  EXPECT_EQ(field->text(), "old") << "no focus, no typing";
  stage->pointerDown(10, 10);
  stage->pointerUp(10, 10);
  ASSERT_TRUE(field->focused());
  EXPECT_TRUE(field->allSelected()) << "taking the focus selects the whole text";
  // A window sends the key-down of a typed character before its text: the
  // selection stays for the text to replace.
  stage->keyDown('A');
  EXPECT_TRUE(field->allSelected());
  // The restriction is case-sensitive: A, C and the exclamation mark are dropped, which leaves
  // "b1". Replacing the selection and inserting count as one change.
  stage->textInput("AbC1!");  // over the selection; the rule drops what it refuses
  EXPECT_EQ(field->text(), "b1");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(typed, "xAbC1!");
  // Text that is too long is cut, not refused whole: "b1" has room for four more characters, so
  // 2345 go in and 6789 are lost.
  stage->textInput("23456789");
  EXPECT_EQ(field->text(), "b12345") << "six at most";
  // Two steps left from the end put the caret between 3 and 4, so backspace takes the 3 and the
  // caret stays after "b12".
  stage->keyDown(kKeyLeft);
  stage->keyDown(kKeyLeft);
  stage->keyDown(kKeyBackspace);
  EXPECT_EQ(field->text(), "b1245");
  stage->textInput("z");
  EXPECT_EQ(field->text(), "b12z45") << "typed at the caret";
  stage->keyDown(kKeyHome);
  stage->keyDown(kKeyDelete);
  EXPECT_EQ(field->text(), "12z45");
  stage->keyDown(kKeyHome);
  stage->keyDown(kKeyBackspace);
  EXPECT_EQ(field->text(), "12z45") << "nothing before the start";
  field->selectAll();
  stage->keyDown('7');
  stage->textInput("7");
  EXPECT_EQ(field->text(), "7") << "a selection made by the program is replaced alike";
  field->selectAll();
  // Without the caret key the 8 would replace the selected 7.
  stage->keyDown(kKeyEnd);
  stage->textInput("8");
  EXPECT_EQ(field->text(), "78") << "a caret key ends the selection";
  const int before = changes;
  // Lands on the label, which starts at y = 100. It takes the focus from the field without
  // becoming editable, so neither text may change from here on.
  stage->pointerDown(10, 110);
  stage->pointerUp(10, 110);
  EXPECT_FALSE(field->focused());
  stage->textInput("q");
  stage->keyDown(kKeyBackspace);
  EXPECT_EQ(label->text(), "label") << "a plain field is not edited";
  EXPECT_EQ(changes, before);
}

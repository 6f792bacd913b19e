/*
 * Runs short-lived battle effects one tick at a time and compares what the display nodes then show
 * with exact sequences and positions. The first fixture supplies an open battle and one drawable
 * object. Hit blinks sit in that battle's active and spare lists, so the test that closes the
 * battle opens another before blinking again. Floating text, number rolls and shake counting use
 * the same fixture with their own layer, field or pointer positions. The second fixture passes
 * loop frames to a stage, which is what moves the rising words.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/objects/NumberRollEffect.h"
#include "battle/objects/QXNumberAnimation.h"
#include "battle/objects/QXSceneObject.h"
#include "battle/objects/QXSceneObjectBitmapColorChange.h"
#include "battle/objects/QXRiseWord.h"
#include "battle/objects/QXShakeOperator.h"
#include "core/QXCoreServices.h"
#include "core/QXProxyTimerManager.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextBox.h"
#include "tests/battle/BattleFixture.h"

namespace {

using battletest::classes;

// The centre point lies in the middle of the 20 by 20 box, so an object at (290, 290) has its
// centre at (300, 300), which the shake test relies on.
const char* const kEffectsUnit = R"({ "name": "Unit", "size": [20, 20], "children": [
  { "name": "mc_centerPoint", "kind": "point", "x": 10, "y": 10 } ] })";

class BattleEffectsTest : public battletest::BattleFixture {
 protected:
  // The class goes in first because the movie is then built from it by name. The object needs that
  // movie under the default name so that there are pixels for a blink to filter.
  BattleEffectsTest() {
    addClasses(classes({kEffectsUnit}));
    object->addBitmapMovie(AbstractAnimation::DEFAULT_NAME, cache().createByDefinition("Unit"));
  }
  // A lit blink is a filter on the object's pixels; an empty filter list means dark.
  bool lit() const { return !object->getPixels()->filters().empty(); }
  std::shared_ptr<QXSceneObject> object = std::make_shared<QXSceneObject>();
};

TEST_F(BattleEffectsTest, BlinkTogglesEveryThreeTicksFourTimes) {
  ticks(5);
  ASSERT_FALSE(battle_->spareBlinks().empty()) << "the battle makes blinks ahead";
  const std::size_t spares = battle_->spareBlinks().size();
  // Kept to follow one blink through its life: taken from the back of the spares, run, put back at
  // the same end and taken again.
  const auto madeAhead = battle_->spareBlinks().back();
  QXSceneObjectBitmapColorChange::colorTrancsform(object);
  EXPECT_EQ(battle_->blinks().front(), madeAhead) << "the first hit takes a blink made ahead";
  EXPECT_TRUE(QXSceneObjectBitmapColorChange::isBlinking(*object));
  QXSceneObjectBitmapColorChange::colorTrancsform(object);  // a second hit: still one blink
  EXPECT_EQ(battle_->blinks().size(), 1u);
  std::string shown;
  // Fourteen ticks cover the toggles on ticks 1, 4, 7 and 10 and leave four more to show that no
  // fifth toggle lights the object on tick 13.
  for (int i = 0; i < 14; ++i) {
    ticks(1);
    shown += lit() ? 'L' : '.';
  }
  // Lit on its first tick, dark 3 ticks later, lit, then dark for good.
  EXPECT_EQ(shown, "LLL...LLL.....");
  EXPECT_FALSE(QXSceneObjectBitmapColorChange::isBlinking(*object));
  // The count is back to its value before the hit, so the blink was returned and not replaced by a
  // further one.
  ASSERT_EQ(battle_->spareBlinks().size(), spares);
  EXPECT_EQ(battle_->spareBlinks().back(), madeAhead);
  EXPECT_TRUE(QXProxyTimerManager::defaultInstance().hasTask(*madeAhead))
      << "an ended blink waits on the clock, so that the next hit takes no new clock entry";
  QXSceneObjectBitmapColorChange::colorTrancsform(object);
  shown.clear();
  for (int i = 0; i < 14; ++i) {
    ticks(1);
    shown += lit() ? 'L' : '.';
  }
  // The ended blink serves again, from its start.
  EXPECT_EQ(shown, "LLL...LLL.....") << "a hit after the fourth toggle starts a new blink";
}

TEST_F(BattleEffectsTest, AnObjectThatDiesFromTheHitIsNeverLit) {
  ticks(5);
  QXSceneObjectBitmapColorChange::colorTrancsform(object);
  // Death comes after the hit but before the blink's first tick, the one that would light the
  // object. That tick has to drop the blink instead.
  object->setDead(true);
  ticks(1);
  EXPECT_FALSE(lit());
  EXPECT_FALSE(QXSceneObjectBitmapColorChange::isBlinking(*object));
}

TEST_F(BattleEffectsTest, ClosingTheBattleEndsBlinks) {
  ticks(5);
  QXSceneObjectBitmapColorChange::colorTrancsform(object);
  ticks(1);
  ASSERT_TRUE(lit());
  // Closed in the lit phase on purpose: the filter must come off here, since no later tick of the
  // blink will remove it.
  BattleContext::close();
  EXPECT_FALSE(lit());
  EXPECT_FALSE(QXSceneObjectBitmapColorChange::isBlinking(*object));
  ticks(10);
  // The fixture's pointer still refers to the closed battle, so it is set to the new one before
  // the blink lists are read again.
  battle_ = &BattleContext::open(scene, seed);
  // The object blinks again in the next battle: the closed one left it no blink.
  QXSceneObjectBitmapColorChange::colorTrancsform(object);
  EXPECT_EQ(battle_->blinks().size(), 1u);
  ticks(1);
  EXPECT_TRUE(lit());
}

TEST_F(BattleEffectsTest, FloatingTextRisesTwoPixelsATickAndIsRemovedAtTickFifteen) {
  auto layer = std::make_shared<runtime::display::Group>();
  auto text = QXNumberAnimation::play(*layer, 100, 200, "<font color='#ff0000'>-35</font>");
  std::weak_ptr<QXNumberAnimation> watch = text;
  EXPECT_EQ(text->textField()->htmlText(), "<font color='#ff0000'>-35</font>");
  EXPECT_FALSE(text->mouseEnabled());
  // Gives up the test's own reference, so that the weak pointer at the end can tell whether the
  // layer and the clock have let the text go.
  text = nullptr;
  double lastY = 200;
  for (int i = 1; i <= 15; ++i) {
    ASSERT_EQ(layer->numChildren(), 1u) << "still shown before tick " << i;
    // Read before the tick, because on the fifteenth tick the child is gone. The last value read
    // is therefore the height after 14 ticks: 200 - 14 * 2 = 172.
    lastY = layer->childAt(0)->y();
    ticks(1);
  }
  EXPECT_EQ(lastY, 172);
  EXPECT_EQ(layer->numChildren(), 0u) << "removed on its fifteenth tick";
  EXPECT_TRUE(watch.expired());
}

TEST_F(BattleEffectsTest, FloatingTextEndsAtYMinusThirty) {
  auto layer = std::make_shared<runtime::display::Group>();
  // The reference is kept this time, so the final position can still be read after the text has
  // left its layer: the last tick goes from 172 to 170, which is 200 - 30.
  auto text = QXNumberAnimation::play(*layer, 0, 200, "9");
  ticks(14);
  EXPECT_EQ(text->y(), 172);
  ticks(1);
  EXPECT_EQ(text->y(), 170);
  EXPECT_EQ(text->parent(), nullptr);
}

// Going up from a non-zero number, a tick adds the largest of 1000, 500, 100, 50, 10, 5 and 1 that
// fits the remaining gap. From 120 to 135 the gap of 15 gives 10, then 5 gives 5. A field showing
// "0" or nothing, or a number above the target, goes to the target in one tick.
TEST_F(BattleEffectsTest, NumberRollReachesItsTargetForAnyGap) {
  struct Case {
    std::string shown;
    double target;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"120", 135, {"130", "135"}},
      {"0", 350, {"350"}},
      {"120", 80, {"80"}},
      {"", 42, {"42"}},
      {"1", 2000, {"1001", "1501", "1601", "1701", "1801", "1901", "1951", "1961", "1971", "1981", "1991", "1996",
                   "1997", "1998", "1999", "2000"}},
      {"1", 12000, {"1001", "2001", "3001", "4001", "5001", "6001", "7001", "8001", "9001", "10001", "11001", "11501",
                    "11601", "11701", "11801", "11901", "11951", "11961", "11971", "11981", "11991", "11996", "11997",
                    "11998", "11999", "12000"}},
  };
  for (const auto& c : cases) {
    auto field = std::make_shared<runtime::display::TextBox>();
    field->setText(c.shown);
    NumberRollEffect::textNumRoll(field, c.target);
    std::vector<std::string> seen;
    // The longest list, from 1 to 12000, has 26 values, so 40 ticks let a roll finish and also
    // show that it stays on its target.
    for (int i = 0; i < 40; ++i) {
      const std::string before = field->text();
      ticks(1);
      if (field->text() != before) seen.push_back(field->text());
    }
    EXPECT_EQ(seen, c.expected) << c.shown << " -> " << c.target;
  }
}

TEST_F(BattleEffectsTest, ASecondRollGoesOnFromWhatTheFieldShows) {
  auto field = std::make_shared<runtime::display::TextBox>();
  field->setText("100");
  NumberRollEffect::textNumRoll(field, 700);
  ticks(1);
  // The gap is 600, so the first step is 500.
  EXPECT_EQ(field->text(), "600");
  // The new roll must replace the first one. Left running, that one would see a gap of 100 and
  // write 700 on the next tick.
  NumberRollEffect::textNumRoll(field, 650);
  ticks(1);
  EXPECT_EQ(field->text(), "650") << "a new roll from 600: step 50";
  NumberRollEffect::dispose();
  // Set by hand after dispose: a roll still on the clock would overwrite it within the three
  // ticks.
  field->setText("1");
  ticks(3);
  EXPECT_EQ(field->text(), "1");
}

TEST_F(BattleEffectsTest, SwipeThresholdAndAlternatingPasses) {
  object->setPosition(290, 290);  // centre (300, 300)
  int completed = 0;
  QXShakeOperator shake(object, 5, [&](QXSprite&) { ++completed; });
  // The left border is the centre's x less the 5 passed in, and the top border lies 100 above the
  // centre.
  EXPECT_EQ(shake.leftBorder, 295);
  EXPECT_EQ(shake.topBorder, 200);
  struct Case {
    int x;
    int counted;
  };
  QXShakeOperator probe(object, 5);
  // A pass counts from 18 pixels off the centre at x = 300: 283 is 17 away and does not count, 282
  // does. A fresh operator per position keeps an earlier count out of the result.
  for (const Case c : {Case{283, 0}, Case{282, 1}}) {
    QXShakeOperator fresh(object, 5);
    fresh.moveTest(c.x, 300);
    EXPECT_EQ(fresh.counter(), c.counted) << c.x;
  }
  shake.moveTest(282, 999);  // out of the band: ignored
  EXPECT_EQ(shake.counter(), 0);
  // The counts run 1, 1, 2, 2, 3, because a move to the side counted last adds nothing.
  for (int x : {282, 200, 318, 400, 282}) shake.moveTest(x, 300);  // left, left again, right, right again, left
  EXPECT_EQ(shake.counter(), 3);
  // Passes four and five. The fifth calls the callback once and sets the counter back to 0.
  for (int x : {318, 282}) shake.moveTest(x, 300);
  EXPECT_EQ(completed, 1) << "five alternating passes";
  EXPECT_EQ(shake.counter(), 0);
  shake.dispose();
  for (int x : {318, 282, 318, 282, 318}) shake.moveTest(x, 300);
  EXPECT_EQ(completed, 1) << "a disposed counter calls nothing";
  object->setX(250);
  // Puts the object back at the x it had when the operator was made, even after dispose.
  shake.relocate();
  EXPECT_EQ(object->x(), 290);
}

}  // namespace

namespace {

// Rising words on a stage driven by the loop's frames.
class RiseWordTest : public battletest::AnimationFixture {
 protected:
  RiseWordTest() {
    QXCoreServices::installLoop(&loop_);
    // The handler uses the stage, and the subscription is declared after it, so the subscription
    // is destroyed first.
    frame_ = loop_.onFrame([this] { stage->enterFrame(loop_.nowMs()); });
    QXRiseWord::init(*stage);
  }
  // The pointers are borrowed from the tool tip layer and last only as long as the words do, so
  // the tests call this again after ticks instead of keeping the list.
  std::vector<const runtime::display::TextBox*> shown() const {
    std::vector<const runtime::display::TextBox*> out;
    for (const auto& child : stage->toolTips().children())
      if (auto* box = dynamic_cast<const runtime::display::TextBox*>(child.get())) out.push_back(box);
    return out;
  }
  std::shared_ptr<runtime::display::Stage> stage = runtime::display::Stage::make();
  runtime::Subscription frame_;
};

TEST_F(RiseWordTest, WordsOfOneCallRiseOneAfterAnotherAndAreGoneAfterFourSeconds) {
  QXRiseWord::show({400, 300}, {"一", "二<b>", "三"});
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_NE(shown()[0]->htmlText().find("color = '#ffc051' size = '16'"), std::string::npos);
  const double height = shown()[0]->boxHeight();
  EXPECT_DOUBLE_EQ(shown()[0]->y(), 300 - height) << "its bottom on the point";
  EXPECT_DOUBLE_EQ(shown()[0]->x() + shown()[0]->boxWidth() / 2, 400) << "centred on the point";
  EXPECT_TRUE(QXRiseWord::runFlag());
  int waited = 0;
  // The limit of 60 ticks makes a second word that does not come fail the next assertion instead
  // of hanging the test.
  while (shown().size() < 2 && waited < 60) {
    ticks(1);
    ++waited;
  }
  ASSERT_EQ(shown().size(), 2u) << "the second starts once there is room below the first";
  EXPECT_GT(waited, 1) << "not at once";
  // The distance risen is the start, 300 - height, less the current y. The 2.5 pixels allow for
  // the last frame's movement.
  EXPECT_GE(300 - shown()[0]->y() - height, height - 2.5) << "the first has risen about its own height";
  EXPECT_NE(shown()[1]->htmlText().find("二&lt;b&gt;"), std::string::npos) << "words are escaped";
  ticks(40);
  ASSERT_EQ(shown().size(), 3u);
  ticks(200);  // 8 s: each word lives 4 s from its start
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(QXRiseWord::textCount(), 0);
  EXPECT_EQ(QXRiseWord::taskCount(), 0u);
  EXPECT_FALSE(QXRiseWord::runFlag()) << "the frame handler is detached when idle";
  QXRiseWord::show({0, 0}, {});
  EXPECT_FALSE(QXRiseWord::runFlag()) << "an empty list shows nothing";
}

}  // namespace

/*
 * Exercises a battle object built from small clip descriptions: pointer hits, key points, child
 * layers, selection, its skill clip, its companion and the swapping of its clips. The fixture
 * registers the clip classes and gives one shared object the Body clip, and the tests then change
 * that object and read the result back. Flips, clips and positions feed the same key points, so
 * several expected values are sums over the sizes and points in the descriptions. Changes of frame
 * or flip are followed by playAinmation before anything is checked, and the timed effects need
 * clock ticks to finish.
 */
#include <gtest/gtest.h>

#include "battle/objects/QXSceneObject.h"
#include "battle/objects/QXSceneObjectBitmapColorChange.h"
#include "core/QXSession.h"
#include "tests/battle/BattleFixture.h"

namespace {

using battletest::classes;
using runtime::display::Group;
using runtime::display::Node;
using runtime::display::Point;

// A body 40 x 20: the left half at alpha 127, the right half at alpha 128,
// with key points off the middle so that mirroring shows.
const char* const kBody = R"({ "name": "Body", "size": [40, 20], "alpha": 0, "frames": 2, "children": [
  { "name": "faint", "kind": "shape", "size": [20, 20], "color": "#00ff00", "alpha": 0.4980392156862745 },
  { "name": "solid", "kind": "shape", "x": 20, "size": [20, 20], "color": "#00ff00", "alpha": 0.5019607843137255 },
  { "name": "mc_gravityPoint", "kind": "point", "x": 10, "y": 18 },
  { "name": "mc_headPoint", "kind": "point", "x": 12, "y": 2 },
  { "name": "mc_centerPoint", "kind": "point", "x": 14, "y": 9 },
  { "name": "mc_skillPoint", "kind": "point", "x": 30, "y": 5 } ] })";
// Its gravity point is what gets laid on the body's skill point, and its three frames set how many
// ticks pass before it hides.
const char* const kSkill = R"({ "name": "Skill", "size": [10, 10], "frames": 3, "children": [
  { "name": "mc_gravityPoint", "kind": "point", "x": 5, "y": 10 } ] })";
// Has no key points at all, so it serves the fallback to the middle, and its name tells it apart
// from the other clips.
const char* const kOther = R"({ "name": "Other", "size": [10, 10], "frames": 5 })";

// The object is made by its member initialiser, which runs before the constructor body, so the
// body can already use it although it is declared further down.
class SceneObjectTest : public battletest::BattleFixture {
 protected:
  SceneObjectTest() {
    addClasses(classes({kBody, kSkill, kOther}));
    object->addBitmapMovie(AbstractAnimation::DEFAULT_NAME, cache().createByDefinition("Body"));
    object->playFrame();
    object->playAinmation();
  }
  std::shared_ptr<QXSceneObject> object = std::make_shared<QXSceneObject>();
};

// The object stands at 50,60, so its picture covers x 50 to 90 and y 60 to 80. The point 55,70 is
// 5 into the picture, in the faint half, while 75,70 is 25 in, in the solid half. Mirrored, the
// same 5 reads the pixel at about 35, which is solid. A miss has to fall through to the group
// beneath, not end in no target.
TEST_F(SceneObjectTest, PixelHitRoutesToTheObjectOnlyOnOpaqueEnoughPixels) {
  // Beneath: a plain group that takes every point of the field.
  auto root = std::make_shared<Group>();
  auto beneath = std::make_shared<Group>();
  beneath->graphics().beginFill(0x000000, 1);
  beneath->graphics().drawRect(0, 0, 200, 200);
  root->addChild(beneath);
  root->addChild(object);
  object->setPosition(50, 60);
  struct Case {
    Point at;
    bool mirrored;
    const Node* expected;
    const char* why;
  };
  const Case cases[] = {
      {{55, 70}, false, beneath.get(), "alpha 127 lets the pointer through"},
      {{75, 70}, false, object.get(), "alpha 128 takes it"},
      {{95, 70}, false, beneath.get(), "right of the picture: outside fails"},
      {{55, 70}, true, object.get(), "mirrored: the solid half is on the left"},
      {{75, 70}, true, beneath.get(), "mirrored: the faint half is on the right"},
  };
  for (const auto& c : cases) {
    object->playFrame(AbstractAnimation::DEFAULT_NAME, c.mirrored ? 1 : 0);
    object->playAinmation();
    const auto hit = root->hit(c.at, c.at);
    EXPECT_EQ(hit.target, c.expected) << c.why;
  }
  // The flip goes back to 0 first, so 75,70 lies over the solid half again and the switched-off
  // input is the one reason for the miss.
  object->mouseEnabled(false);
  object->playFrame(AbstractAnimation::DEFAULT_NAME, 0);
  object->playAinmation();
  EXPECT_EQ(root->hit({75, 70}, {75, 70}).target, beneath.get()) << "input off: not even opaque pixels";
}

// A mirrored x is the clip's width less the x: with width 40, 10 becomes 30 and 12 becomes 28,
// while y stays. The unflipped case comes again after the mirrored one to show that the mirroring
// is not applied to already mirrored values.
TEST_F(SceneObjectTest, KeyPointsFollowTheFlipAndGlobalAddsThePosition) {
  object->setPosition(100, 200);
  struct Case {
    int flip;
    Point gravity, head, centre, skill;
  };
  const Case cases[] = {
      {0, {10, 18}, {12, 2}, {14, 9}, {30, 5}},
      {1, {30, 18}, {28, 2}, {26, 9}, {10, 5}},
      {0, {10, 18}, {12, 2}, {14, 9}, {30, 5}},
      {2, {10, 18}, {12, 2}, {14, 9}, {30, 5}},  // only a horizontal flip mirrors the points
  };
  for (const auto& c : cases) {
    object->playFrame(AbstractAnimation::DEFAULT_NAME, c.flip);
    object->playAinmation();
    EXPECT_EQ(object->getGravityPoint(false), c.gravity) << c.flip;
    EXPECT_EQ(object->getHeadPoint(false), c.head) << c.flip;
    EXPECT_EQ(object->getCenterPoint(false), c.centre) << c.flip;
    EXPECT_EQ(object->getSkillPoint(false), c.skill) << c.flip;
    EXPECT_EQ(object->getGravityPoint(true), (Point{c.gravity.x + 100, c.gravity.y + 200})) << c.flip;
  }
  // The points answered are the clip's in force: a swapped clip's, then the own again.
  auto swapped = std::make_shared<BitmapClipManager::Bucket>();
  (*swapped)[AbstractAnimation::DEFAULT_NAME] = cache().createByDefinition("Skill");
  // The position is still 100,200, so the Skill clip's point 5,10 reads 105,210 globally.
  object->changeBitmapMovie(swapped);
  EXPECT_EQ(object->getGravityPoint(false), (Point{5, 10}));
  EXPECT_EQ(object->getGravityPoint(true), (Point{105, 210}));
  object->restoreBitmapMovie();
  EXPECT_EQ(object->getGravityPoint(false), (Point{10, 18}));
  // A clip without the point: its middle, never a crash.
  auto bare = std::make_shared<QXSceneObject>();
  // Other measures 10 by 10, hence the middle 5,5.
  bare->addBitmapMovie(AbstractAnimation::DEFAULT_NAME, cache().createByDefinition("Other"));
  EXPECT_EQ(bare->getHeadPoint(false), (Point{5, 5}));
}

TEST_F(SceneObjectTest, LayersSitUnderAndOverTheBodyAndTakeNoInput) {
  // A tower puts its range and stand area under everything before the layers exist.
  auto under = std::make_shared<runtime::display::Group>();
  // With this child at index 0 and the body above it, the lower layer must go in directly under
  // the body and not at the bottom, or it would slip beneath the tower's areas. The upper layer is
  // asked for first, which shows that the order of creation does not decide the stacking.
  object->addChildAt(under, 0);
  auto& above = object->aboveLayer();
  auto& below = object->belowLayer();
  ASSERT_EQ(object->numChildren(), 4u);
  EXPECT_EQ(object->childAt(0), under.get());
  EXPECT_EQ(object->childAt(1), &below);
  EXPECT_EQ(object->childAt(2), &object->innerSprite());
  EXPECT_EQ(object->childAt(3), &above);
  EXPECT_FALSE(object->belowLayer().mouseEnabled());
  EXPECT_FALSE(object->aboveLayer().mouseChildren());
  EXPECT_EQ(object->name(), QXSceneObject::SCENE_OBJECT_NAME);
}

TEST_F(SceneObjectTest, DeadAndActivityAndSelectionTellTheScene) {
  object->setDead(true);
  EXPECT_FALSE(object->activity());
  object->setDead(false);
  EXPECT_TRUE(object->activity());
  // Selecting also registers the object with the scene. Without that the scene would have nothing
  // to deselect two lines on.
  object->select(true);
  EXPECT_TRUE(object->isSelect());
  scene->unSelectSceneObject();
  EXPECT_FALSE(object->isSelect()) << "the scene remembered it and deselected it";
}

// The clip is placed so that its own gravity point falls on the body's skill point: 30,5 less 5,10
// gives 25,-5. Later calls keep the clip of the first one, whatever clip they pass, and make it
// visible again.
TEST_F(SceneObjectTest, SkillClipIsMadeOnceOnItsPointAndHidesAfterItsLastFrame) {
  object->playSkillAnimation(cache().createByDefinition("Skill"));
  const auto skill = object->skillAnimation();
  ASSERT_TRUE(skill);
  EXPECT_EQ(skill->parent(), &object->belowLayer()) << "no logic above point: below the body";
  EXPECT_EQ((Point{skill->x(), skill->y()}), (Point{30 - 5, 5 - 10}));
  ticks(3);
  EXPECT_FALSE(skill->visible()) << "hidden after its third frame";
  object->playSkillAnimation(cache().createByDefinition("Other"));
  EXPECT_EQ(object->skillAnimation(), skill);
  EXPECT_EQ(skill->clip()->source(), "Skill") << "a second call replays the first clip";
  EXPECT_TRUE(skill->visible());
}

TEST_F(SceneObjectTest, DisposeEndsCompanionSkillAndBuffsAndLeavesTheObjectInactive) {
  auto companion = std::make_shared<QXSceneObject>();
  object->setSummons(companion);
  object->playSkillAnimation(cache().createByDefinition("Skill"));
  // Fetched before dispose, because the check below asks this very clip whether it is still
  // playing.
  const auto skill = object->skillAnimation();
  object->dispose();
  EXPECT_TRUE(companion->isDisposed());
  EXPECT_FALSE(companion->activity());
  EXPECT_FALSE(object->getSummons());
  EXPECT_FALSE(skill->isPlaying());
  EXPECT_FALSE(object->activity());
  EXPECT_TRUE(object->isDisposed());
  // Replacing or emptying the slot never disposes.
  auto other = std::make_shared<QXSceneObject>();
  auto holder = std::make_shared<QXSceneObject>();
  // Here other is pushed out by companion, and then the slot is emptied. Ending a companion is
  // tied to dispose of its owner, so whoever replaces one keeps the duty of disposing the old one.
  holder->setSummons(other);
  holder->setSummons(companion);
  holder->removeSummons();
  EXPECT_FALSE(other->isDisposed());
}

// A restore with no swap before it must leave the map as it was, and a restore after a swap must
// bring back the same map that was in force before.
TEST_F(SceneObjectTest, ImageSwapKeepsTheClipsInForceUntilRestored) {
  const auto before = object->clipMap();
  auto swapped = std::make_shared<BitmapClipManager::Bucket>();
  (*swapped)[AbstractAnimation::DEFAULT_NAME] = cache().createByDefinition("Other");
  object->restoreBitmapMovie();
  EXPECT_EQ(object->clipMap(), before) << "no swap in force: nothing changes";
  object->changeBitmapMovie(swapped);
  EXPECT_EQ(object->getMovie()->source(), "Other");
  object->restoreBitmapMovie();
  EXPECT_EQ(object->clipMap(), before);
}

TEST_F(SceneObjectTest, BlinkEndRestoresTheFocusHighlight) {
  object->setFocus(true);
  const auto focused = object->getPixels()->filters().size();
  ASSERT_EQ(focused, 1u);
  // The matrix is copied by value, so it still holds the highlight's numbers after the blink has
  // worked on the filters.
  const auto focusFilter = std::get<runtime::display::ColorMatrixFilter>(object->getPixels()->filters()[0]).matrix;
  QXSceneObjectBitmapColorChange::colorTrancsform(object);
  ticks(20);
  ASSERT_EQ(object->getPixels()->filters().size(), 1u) << "sound form: the focus highlight stays";
  EXPECT_EQ(std::get<runtime::display::ColorMatrixFilter>(object->getPixels()->filters()[0]).matrix, focusFilter);
  // Taking the focus away must leave no filter, which also shows that the blink left none of its
  // own behind.
  object->setFocus(false);
  EXPECT_TRUE(object->getPixels()->filters().empty());
}

}  // namespace

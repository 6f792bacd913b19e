/*
 * Checks the objects that stand on a battle map, from decorations and end point figures to
 * obstacles and the princess, against small made-up clip classes. The fixture registers those
 * classes first, because the objects are then built from them by name. Most tests move the battle
 * clock on by ticks or call the object directly, then read back its frame, clip name or position,
 * which follow from the sizes and key points declared here. The obstacle selection test sends
 * clicks instead and reads the selection state kept in the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/objects/QXBattleEndPointMovie.h"
#include "battle/objects/QXDecorator.h"
#include "battle/objects/QXObstacle.h"
#include "battle/objects/QXPrincess.h"
#include "battle/objects/QXSurfaceElement.h"
#include "core/QXSession.h"
#include "tests/battle/BattleFixture.h"

namespace {

using battletest::classes;
using runtime::display::Point;

class MapObjectsTest : public battletest::BattleFixture {
 protected:
  MapObjectsTest() {
    // P_stand and P_skill have different gravity points, (10, 30) and (20, 40), so a change of
    // clip has to move the princess's picture. Frame counts matter too: an object whose class
    // gives no "frames" stays off the battle clock.
    addClasses(classes({
        R"({ "name": "deco.House", "size": [96, 120] })",
        R"({ "name": "deco.Mill", "size": [48, 48], "frames": 2 })",
        R"({ "name": "Obstacle", "size": [40, 30], "children": [
             { "name": "mc_gravityPoint", "kind": "point", "x": 20, "y": 24 } ] })",
        R"({ "name": "ObjectStandArea", "size": [48, 24], "frames": 2 })",
        R"({ "name": "common.SurfaceElement", "size": [30, 20], "frames": 4 })",
        R"({ "name": "EP_idle", "size": [40, 40], "frames": 3 })",
        R"({ "name": "EP_knee", "size": [40, 40], "frames": 5 })",
        R"({ "name": "deco.EndPoint", "size": [40, 40], "children": [
             { "name": "idle", "class": "EP_idle" }, { "name": "breath", "class": "EP_idle" },
             { "name": "knee", "class": "EP_knee" } ] })",
        R"({ "name": "P_stand", "size": [40, 60], "frames": 3, "children": [
             { "name": "mc_gravityPoint", "kind": "point", "x": 10, "y": 30 } ] })",
        R"({ "name": "P_skill", "size": [60, 80], "frames": 4, "children": [
             { "name": "mc_gravityPoint", "kind": "point", "x": 20, "y": 40 } ] })",
        R"({ "name": "princess_image_7", "size": [10, 10], "children": [
             { "name": "mc_stand", "class": "P_stand" }, { "name": "mc_initiativeSkill", "class": "P_skill" },
             { "name": "mc_passiveSkill", "class": "P_skill" } ] })",
    }));
  }
  // Only row_col is filled, as "3_9" for row 3 and column 9; the other fields keep their defaults.
  static std::shared_ptr<QXGridTemplate> cell(int row, int col) {
    auto t = std::make_shared<QXGridTemplate>();
    t->row_col = std::to_string(row) + "_" + std::to_string(col);
    return t;
  }
};

TEST_F(MapObjectsTest, DecorationOffsetStandsOnTheCellCentre) {
  auto house = std::make_shared<QXDecorator>("deco.House");
  // Half of the 96 pixel width, and 24 pixels above the bottom of the 120 pixel height.
  EXPECT_EQ(house->getOffsetPoint(), (Point{48, 96}));
  const Point centre{500, 300};
  house->setPosition(centre.x - 48, centre.y - 96);
  EXPECT_EQ((Point{house->x(), house->y()}), (Point{452, 204}));
  EXPECT_EQ(house->getGravityPoint(false), centre) << "in the parent's coordinates whatever the flag";
  EXPECT_EQ(house->name(), "decorator");
  EXPECT_FALSE(battleClock().hasTask(*house)) << "one frame: never on the clock";
  auto mill = std::make_shared<QXDecorator>("deco.Mill");
  EXPECT_TRUE(battleClock().hasTask(*mill));
  std::vector<int> frames;
  // Frame 0 is already shown before the first tick, so that tick gives 1 and the second wraps back
  // to 0.
  for (int i = 0; i < 4; ++i) {
    ticks(1);
    frames.push_back(mill->getCurrentFrame()->frameIndex());
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 0, 1, 0})) << "loops on battle ticks";
}

TEST_F(MapObjectsTest, EndPointFigureFacesTheEndCell) {
  struct Case {
    int row, col, endRow, endCol, flip;
  };
  // The figure is mirrored where its column lies beyond the end's (6 or 9 against 5) and not where
  // it lies before it (4 or 1). The row differs in the last two cases without changing this.
  const Case cases[] = {{4, 6, 4, 5, 1}, {4, 4, 4, 5, 0}, {3, 9, 4, 5, 1}, {5, 1, 4, 5, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(QXBattleEndPointMovie::flipFor(c.row, c.col, c.endRow, c.endCol), c.flip)
        << c.row << "," << c.col << " to " << c.endRow << "," << c.endCol;
  }
  auto figure = std::make_shared<QXBattleEndPointMovie>("deco.EndPoint", cell(3, 9), cell(4, 5));
  EXPECT_EQ(figure->currentFlipType(), 1);
  EXPECT_EQ(figure->type(), 1) << "the first frame is mirrored too";
  EXPECT_EQ(figure->name(), QXSceneObject::SCENE_OBJECT_NAME);
  EXPECT_TRUE(battleClock().hasTask(*figure));
  ticks(1);
  figure->playKnee();
  EXPECT_EQ(figure->getCurrentMovieName(), "idle") << "the switch shows from the next tick";
  ticks(1);
  EXPECT_EQ(figure->getCurrentMovieName(), "knee");
  EXPECT_EQ(figure->getCurrentFrame()->frameIndex(), 0) << "from its first frame";
}

TEST_F(MapObjectsTest, SurfaceElementLoopsWithoutInput) {
  auto mark = std::make_shared<QXSurfaceElement>();
  EXPECT_EQ(mark->name(), "surfaceElement");
  EXPECT_FALSE(mark->canMouseEnabled());
  EXPECT_TRUE(battleClock().hasTask(*mark));
}

TEST_F(MapObjectsTest, ObstacleStandMarkShowsFrameByCellAtOnePlace) {
  auto stone = std::make_shared<QXObstacle>("42");
  EXPECT_EQ(stone->getOffset(), (Point{20, 24}));
  EXPECT_FALSE(battleClock().hasTask(*stone));
  stone->showObstacleStandArea(false);
  ASSERT_TRUE(stone->standArea());
  EXPECT_EQ(stone->childAt(0), stone->standArea().get()) << "at the very bottom";
  EXPECT_EQ(stone->standAreaFrame(), 1);
  const Point place{stone->standArea()->x(), stone->standArea()->y()};
  // The 48 x 24 mark is centred on the gravity point (20, 24) and set 2 pixels lower, which gives
  // (-4, 14).
  EXPECT_EQ(place, (Point{20 - 24, 24 - 12 + 2}));
  stone->showObstacleStandArea(true);
  EXPECT_EQ(stone->standAreaFrame(), 0);
  EXPECT_EQ((Point{stone->standArea()->x(), stone->standArea()->y()}), place);
  // The mark's clip is shared through the cache, so an obstacle that disposed the clip along with
  // itself would break its next user.
  stone->dispose();
  auto mark = cache().createByDefinition("ObjectStandArea");
  EXPECT_FALSE(mark->disposed()) << "the cached mark stays usable for towers";
  EXPECT_EQ(mark->getBitmapData(1)->frameIndex(), 1);
}

TEST_F(MapObjectsTest, ObstacleSelectionRules) {
  QXSession::localUserID() = "42";
  struct Case {
    const char* owner;
    bool spawning;
    bool selected, removeButton, deleteButton, current;
  };
  // The local user's own obstacle gets both buttons and becomes the scene's current selection.
  // Somebody else's can be selected but offers only the delete button. While startBornMonster is
  // set, a click changes nothing, even on an own obstacle.
  const Case cases[] = {
      {"42", false, true, true, true, true},
      {"7", false, true, false, true, false},
      {"42", true, false, false, false, false},
  };
  for (const auto& c : cases) {
    // One scene serves all the cases, so whatever the previous click left behind is wiped first.
    scene->startBornMonster = c.spawning;
    scene->deleteBtnVisible = false;
    scene->hideObstacleRemoveButton();
    scene->currentSelectObject.reset();
    auto stone = std::make_shared<QXObstacle>(c.owner);
    runtime::display::Event click(runtime::display::EventType::Click);
    // The listeners are invoked directly below, without a dispatch through the display tree, so
    // the current target has to be set by hand.
    click.setCurrentTarget(stone.get());
    stone->invokeListeners(click);
    EXPECT_EQ(stone->isSelect(), c.selected) << c.owner << c.spawning;
    EXPECT_EQ(scene->obstacleRemoveButtonVisible(), c.removeButton) << c.owner << c.spawning;
    EXPECT_EQ(scene->deleteBtnVisible, c.deleteButton) << c.owner << c.spawning;
    EXPECT_EQ(scene->currentSelectObject.lock() == stone, c.current) << c.owner << c.spawning;
    if (c.selected) {
      stone->select(false);
      EXPECT_FALSE(scene->deleteBtnVisible);
      EXPECT_FALSE(scene->obstacleRemoveButtonVisible());
      // Selected again, so that dispose meets a selected obstacle and not one already cleared.
      stone->select(true);
    }
    stone->dispose();
    // stone still owns the object here, so the scene's weak pointer would lock successfully if
    // dispose did not reset it.
    EXPECT_FALSE(scene->currentSelectObject.lock()) << "dispose clears the scene's selection";
  }
}

TEST_F(MapObjectsTest, PrincessReturnsToStandingOnTheSamePointAfterHerSkillClip) {
  auto princess = std::make_shared<QXPrincess>(7, 200, 300);
  princess->playStandAnimation();
  // The point (200, 300) less the standing clip's gravity point (10, 30).
  EXPECT_EQ((Point{princess->x(), princess->y()}), (Point{190, 270}));
  ticks(2);
  princess->playInitiativeSkillAnimation();
  // The position moves at once, to 200 - 20 and 300 - 40, while the frames of the new clip show
  // from the next tick.
  EXPECT_EQ((Point{princess->x(), princess->y()}), (Point{180, 260})) << "the skill clip's own gravity point";
  std::vector<std::string> names;
  // Four ticks play the skill clip's frames 0 to 3; the other two show standing resumed from its
  // own frame 0.
  for (int i = 0; i < 6; ++i) {
    ticks(1);
    names.push_back(princess->getCurrentMovieName() + ":" + std::to_string(princess->getCurrentFrame()->frameIndex()));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"mc_initiativeSkill:0", "mc_initiativeSkill:1", "mc_initiativeSkill:2",
                                             "mc_initiativeSkill:3", "mc_stand:0", "mc_stand:1"}));
  EXPECT_EQ((Point{princess->x(), princess->y()}), (Point{190, 270}));
  EXPECT_EQ(princess->getGravityPoint(true), (Point{200, 300}));
  princess->stop();
  EXPECT_FALSE(battleClock().hasTask(*princess));
}

}  // namespace

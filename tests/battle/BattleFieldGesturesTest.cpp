// The field gestures through the real stage: the ring of warrior icons, the
// bottom-list drag with its three states, tower taps and the trials double
// tap, the press-and-hold move, obstacles and the paused field.
#include <gtest/gtest.h>

#include "battle/module/BattleObstacleDrag.h"
#include "battle/objects/QXObstacle.h"
#include "battle/objects/QXTower.h"
#include "core/QXGlobaldef.h"
#include "runtime/display/TextBox.h"
#include "tests/battle/FieldGesturesFixture.h"
#include "tests/support/CaseName.h"

namespace {

using Op = UserOperation;
using Queue = std::vector<std::pair<int, int>>;
using runtime::display::Node;

// Finds the icons and list buttons by the names they have in the interface tree. The tests press
// these nodes through the stage and then read the queued operations, the guide steps and the
// gesture state.
class BattleFieldGesturesTest : public battletest::FieldGesturesFixture {
 protected:
  Node* icon(int i) const { return circle()->childByName("mc_warrior_icon_" + std::to_string(i)); }
  // Walks from the bottom bar to the button of entry i. The steps are cast without a check, so the
  // entry must exist.
  Node* listButton(int i) const {
    auto* bottom = static_cast<Group*>(ui->childByName("mc_bottom"));
    auto* list = static_cast<Group*>(bottom->childByName("mc_towerList"));
    auto* entry = static_cast<Group*>(list->childByName("mc_tower_" + std::to_string(i)));
    return entry->childByName("btn_tower");
  }
  // A tower of the local warrior placed on (r, c) and joined.
  std::shared_ptr<QXTower> placed(int r, int c) { return place(r, c); }
};

TEST_F(BattleFieldGesturesTest, TapOnAFreeTowerCellShowsTheRingAndAnIconQueuesThePlacement) {
  open();
  const auto standing = placed(2, 1);
  ASSERT_TRUE(standing);
  // Placing the first tower is only preparation, so guide steps reported up to here are dropped
  // before the tap under test.
  guides.clear();
  tap(pointOf(0, 1));
  ASSERT_TRUE(circle()->visible());
  // The press on the bare map hid the ring and failed the choice step first.
  EXPECT_EQ(guides, (std::vector<std::pair<int, bool>>{{21, false}, {4, true}}));
  // A tap on a cell that takes no tower (it holds one) leaves the ring open.
  tapNode(*standing, standOf(*standing));
  EXPECT_TRUE(circle()->visible());
  tap(centreOf(*static_cast<Group*>(icon(0))->childByName("mc_quality_circle")));
  EXPECT_FALSE(circle()->visible());
  EXPECT_EQ(queued(), (Queue{{Op::USER_OPERATION_TIYE_ADD_TOWER, 8}}));
  // The cell already holds the tower while the operation is still in the queue.
  EXPECT_EQ(cell(0, 1)->tower != nullptr, true) << "the placement is on the tapped cell";
}

TEST_F(BattleFieldGesturesTest, APausedFieldIgnoresTaps) {
  open();
  scene->pause();
  tap(pointOf(0, 1));
  EXPECT_FALSE(circle()->visible());
  scene->play();
  // The same point as before, so the pause and not the cell was what held the first tap back.
  tap(pointOf(0, 1));
  EXPECT_TRUE(circle()->visible());
}

// The drag state goes from 0 to 1 on the press, to 2 on the quick release and back to 0 when the
// tower is placed. The ghost and the scene drag lock last from the press until the placement.
TEST_F(BattleFieldGesturesTest, AQuickTapOnABottomListEntryLeavesTheGhostAndTheNextReleasePlacesIt) {
  open();
  const auto tower = placed(0, 1);
  ASSERT_TRUE(tower);
  scene->hud().updateBottomWarriorList();
  // Sold: the tower leaves the field now and its entry offers the warrior
  // again until the sale runs.
  scene->removeTower(tower->getCurrentGrid());
  ASSERT_EQ(scene->hud().bottomListTower(0), tower);
  // The sale is already queued. Its count is the baseline that shows the quick release below
  // adding nothing.
  const std::size_t sale = scene->userOperations().size();
  ASSERT_EQ(sale, 1u);
  guides.clear();
  const Point button = centreOf(*listButton(0));
  press(button);
  EXPECT_EQ(gestures->createTowerState, 1);
  ASSERT_NE(gestures->moveTowerHolder(), nullptr);
  EXPECT_TRUE(gestures->sceneDragLock);
  stage_->pointerUp(button.x, button.y);  // a quick tap: swallowed, the ghost stays on the pointer
  EXPECT_EQ(gestures->createTowerState, 2);
  ASSERT_NE(gestures->moveTowerHolder(), nullptr);
  EXPECT_EQ(scene->userOperations().size(), sale);
  const Point target = pointOf(2, 1);
  // The ghost follows the pointer, so the pointer goes to the target cell before the press and
  // release that place the tower there.
  stage_->pointerMove(target.x, target.y);
  press(target);
  release(target);
  EXPECT_EQ(gestures->moveTowerHolder(), nullptr);
  EXPECT_FALSE(gestures->sceneDragLock);
  EXPECT_EQ(gestures->createTowerState, 0);
  // The sale stays ahead of the new placement, so the warrior is taken off the field before it is
  // added again.
  EXPECT_EQ(queued(), (Queue{{Op::USER_OPERATION_TIYE_REMOVE_TOWER, 8}, {Op::USER_OPERATION_TIYE_ADD_TOWER, 8}}));
  EXPECT_EQ(guides, (std::vector<std::pair<int, bool>>{{3, true}, {4, true}}));
}

TEST_F(BattleFieldGesturesTest, APressOnTheEntryOfAPlacedTowerUpgradesAndSelectsIt) {
  open();
  const auto tower = placed(0, 1);
  ASSERT_TRUE(tower);
  scene->hud().updateBottomWarriorList();
  scene->hud().enabledTowerList();
  ASSERT_EQ(scene->hud().bottomListTower(0), tower);
  const Point button = centreOf(*listButton(0));
  // Checks first that the hit test finds the button, so that a failure further down is not caused
  // by something lying over it.
  ASSERT_EQ(stage_->targetAt(button).name(), "btn_tower");
  press(button);
  // No drag begins here: the state stays 0 and there is no ghost, because this entry's tower
  // already stands on the field.
  EXPECT_EQ(gestures->createTowerState, 0);
  EXPECT_EQ(gestures->moveTowerHolder(), nullptr);
  EXPECT_EQ(queued(), (Queue{{Op::USER_OPERATION_TIYE_TOWER_LEVEL_UP, 2}}));
  // The lock is set while the upgrade is still waiting in the queue.
  EXPECT_TRUE(tower->towerLevelUpLock());
  EXPECT_TRUE(tower->isSelect());
}

struct DoubleTapCase {
  const char* what;
  int type;
  // Wall-clock time between the two taps, in milliseconds.
  std::int64_t gapMs;
  bool upgraded;
};
// GoogleTest finds this by the parameter's type and prints the case's text instead of its raw
// bytes.
void PrintTo(const DoubleTapCase& c, std::ostream* os) { *os << c.what; }

class DoubleTap : public BattleFieldGesturesTest, public ::testing::WithParamInterface<DoubleTapCase> {};

// The first tap selects the tower and stores the time. A second one at most 200 ms later queues
// the upgrade and sets the stored time to 0, so a third tap would not pair with the second. A
// later one is stored as a new first tap.
TEST_P(DoubleTap, TwoTapsOnOneTowerUpgradeItToTheTopOnlyInTheTrialsWithin200Ms) {
  const auto& c = GetParam();
  open(c.type);
  const auto tower = placed(0, 1);
  ASSERT_TRUE(tower);
  const Point at = standOf(*tower);
  tapNode(*tower, at);
  EXPECT_TRUE(tower->isSelect()) << c.what;
  // Only the wall clock moves and no tick runs, so the gap is measured in real time and not in
  // battle ticks.
  wallMs += c.gapMs;
  tapNode(*tower, at);
  Queue expected;
  if (c.upgraded) expected.push_back({Op::USER_OPERATION_TIYE_TOWER_LEVEL_UP, 2});
  EXPECT_EQ(queued(), expected) << c.what;
  if (c.type == BattleSession::FIGHT_TYPE_TRIALS_FIGHT) {
    EXPECT_EQ(tower->getLastClickTime(), c.upgraded ? 0 : wallMs) << c.what;
  }
}

// 200 and 201 ms stand on either side of the limit. The 100 ms case is well within it, so there it
// is the kind of fight that prevents the upgrade.
INSTANTIATE_TEST_SUITE_P(
    Gaps, DoubleTap,
    ::testing::Values(DoubleTapCase{"trials, 200 ms", BattleSession::FIGHT_TYPE_TRIALS_FIGHT, 200, true},
                      DoubleTapCase{"trials, 201 ms", BattleSession::FIGHT_TYPE_TRIALS_FIGHT, 201, false},
                      DoubleTapCase{"single tollgate, 100 ms", BattleSession::FIGHT_TYPE_SINGLE, 100, false}),
    testsupport::CaseName());

TEST_F(BattleFieldGesturesTest, PressAndHoldMovesATrialsTowerAndAReleaseBeforeTheLiftKeepsTheGhost) {
  open(BattleSession::FIGHT_TYPE_TRIALS_FIGHT);
  const auto tower = placed(0, 1);
  ASSERT_TRUE(tower);
  const Point at = standOf(*tower);
  // Sends the press alone, without a release, so that the hold timer keeps running.
  sendAt(*tower, runtime::display::EventType::MouseDown, at);
  EXPECT_TRUE(gestures->mouseDownTowerTimerRunning());
  runTo(tick() + BattleFieldGestures::MOUSE_DOWN_TOWER_TICKS);
  ASSERT_NE(gestures->moveTowerHolder(), nullptr) << "the hold started a move";
  EXPECT_TRUE(tower->isStartMoving());
  EXPECT_EQ(queued(), (Queue{{Op::USER_OPERATION_TIYE_START_MOVE_TOWER, 3}}));
  // Released within the three ticks: the ghost stays.
  const Point target = pointOf(2, 1);
  release(target);
  ASSERT_NE(gestures->moveTowerHolder(), nullptr);
  // Lets the queued start of the move run. This clears the moving flag, and from then on a tap can
  // drop the tower.
  runTo(tick() + 3);
  EXPECT_FALSE(tower->isStartMoving());
  tap(target);
  EXPECT_EQ(gestures->moveTowerHolder(), nullptr);
  // The start of the move has run and left the queue, so only the end remains.
  EXPECT_EQ(queued(), (Queue{{Op::USER_OPERATION_TIYE_END_MOVE_TOWER, 8}}));
  EXPECT_EQ(tower->getLastMoveTime(), wallMs) << "a valid cell starts the cool-down";
}

TEST_F(BattleFieldGesturesTest, AMovedTowerDroppedOnACellThatTakesNoTowerGoesHomeWithoutCoolDown) {
  open(BattleSession::FIGHT_TYPE_TRIALS_FIGHT);
  const auto tower = placed(0, 1);
  ASSERT_TRUE(tower);
  // Starts the move directly, without the press and hold.
  gestures->moveTower(tower.get());
  ASSERT_NE(gestures->moveTowerHolder(), nullptr);
  runTo(tick() + 3);
  tap(pointOf(3, 3));  // a road
  ASSERT_EQ(scene->userOperations().size(), 1u);
  EXPECT_EQ(scene->userOperations()[0]->type, Op::USER_OPERATION_TIYE_END_MOVE_TOWER);
  // The end of the move carries the tower's own cell, row 0 in y and column 1 in x, and not the
  // road cell that was tapped.
  EXPECT_EQ(scene->userOperations()[0]->y, 0);
  EXPECT_EQ(scene->userOperations()[0]->x, 1);
  // Still 0: a move that ends at home starts no cool-down.
  EXPECT_EQ(tower->getLastMoveTime(), 0);
  // Within the cool-down a second move does nothing.
  runTo(tick() + 9);
  tower->setLastMoveTime(static_cast<double>(wallMs));
  // Moves the clock by exactly the cool-down time. The move is still refused, so the limit itself
  // belongs to the cool-down and a move needs a longer wait.
  wallMs += BattleFieldGestures::TOWER_MOVE_COOL_TIME;
  gestures->moveTower(tower.get());
  EXPECT_EQ(gestures->moveTowerHolder(), nullptr);
}

struct ObstacleCase {
  const char* what;
  // The number of obstacles the player may still place before the drop.
  int left;
  bool ghostStays;
};
void PrintTo(const ObstacleCase& c, std::ostream* os) { *os << c.what; }

class ObstacleDrop : public BattleFieldGesturesTest, public ::testing::WithParamInterface<ObstacleCase> {};

// With three left, a drop leaves two, and the ghost and the drag lock stay for the next one. With
// one left, the drop uses it up and both end.
TEST_P(ObstacleDrop, AValidDropQueuesTheObstacleAndKeepsTheGhostOnlyWithMoreLeft) {
  const auto& c = GetParam();
  useWideRoad();
  // The row is shaped before open, which starts the battle from it.
  alsoShape([&](QXTollgateTemplate& row) { row.obstacle_num = c.left; });
  open();
  const Point road = pointOf(0, 1);
  stage_->pointerMove(road.x, road.y);
  gestures->obstacles().startDrag(road);
  ASSERT_NE(gestures->obstacles().holder(), nullptr);
  EXPECT_TRUE(gestures->sceneDragLock);
  tap(road);
  EXPECT_EQ(queued(), (Queue{{Op::USER_OPERATION_TIYE_ADD_OBSTACLE, 1}})) << c.what;
  EXPECT_EQ(gestures->obstacles().holder() != nullptr, c.ghostStays) << c.what;
  EXPECT_EQ(gestures->sceneDragLock, c.ghostStays) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Counts, ObstacleDrop,
                         ::testing::Values(ObstacleCase{"three left", 3, true}, ObstacleCase{"one left", 1, false}),
                         testsupport::CaseName());

TEST_F(BattleFieldGesturesTest, AnObstacleDroppedOffTheRoadsEndsTheDragAndFailsTheStep) {
  useWideRoad();
  open();
  // The row and column still name a road cell, so being on a road is not enough for a drop to
  // count.
  const Point end = pointOf(0, 3);  // the road's end takes no obstacle
  stage_->pointerMove(end.x, end.y);
  gestures->obstacles().startDrag(end);
  tap(end);
  EXPECT_TRUE(queued().empty());
  EXPECT_EQ(gestures->obstacles().holder(), nullptr);
  EXPECT_FALSE(gestures->sceneDragLock);
  EXPECT_EQ(guides.back(), (std::pair<int, bool>{14, false}));
}

TEST_F(BattleFieldGesturesTest, OnlyTheLeaderOfATeamBattleDragsObstaclesAndSetsStones) {
  useWideRoad();
  // Each pair is row then column, so "0,1" means row 0, column 1.
  alsoShape([](QXTollgateTemplate& row) { row.stone_coordinate = "0,1;1,1"; });
  open();
  BattleSession::isOnlineFight() = true;
  scene->battleSceneData().fightLeaderUserID = "20002";
  ASSERT_FALSE(scene->isLeader());
  const Point road = pointOf(0, 1);
  stage_->pointerMove(road.x, road.y);
  gestures->obstacles().startDrag(road);
  EXPECT_EQ(gestures->obstacles().holder(), nullptr);
  gestures->obstacles().setPresetStones();
  EXPECT_TRUE(sent.empty());
  // The leader sends both, column first.
  scene->battleSceneData().fightLeaderUserID = "10001";
  gestures->obstacles().setPresetStones();
  // The same pairs with the order turned round: "0,1" goes out as column 1, row 0.
  EXPECT_EQ(sent, (std::vector<Sent>{{11011, 1, 0}, {11011, 1, 1}}));
  EXPECT_TRUE(queued().empty()) << "a team battle queues only the server's echo";
  // The flag belongs to the session and not to this fixture, so it is put back for the tests that
  // follow.
  BattleSession::isOnlineFight() = false;
}

TEST_F(BattleFieldGesturesTest, PresetStonesAreQueuedOfflineAsColumnAndRow) {
  // The middle entry is no pair of numbers. It is skipped without stopping the one after it, so
  // two operations come out of three entries.
  alsoShape([](QXTollgateTemplate& row) { row.stone_coordinate = "3,3;bad;1,4"; });
  open();
  gestures->obstacles().setPresetStones();
  ASSERT_EQ(scene->userOperations().size(), 2u);
  EXPECT_EQ(scene->userOperations()[0]->y, 3);
  EXPECT_EQ(scene->userOperations()[0]->x, 3);
  // "1,4" becomes y = 1 for the row and x = 4 for the column.
  EXPECT_EQ(scene->userOperations()[1]->y, 1);
  EXPECT_EQ(scene->userOperations()[1]->x, 4);
  EXPECT_EQ(guides.back(), (std::pair<int, bool>{20, true}));
}

TEST_F(BattleFieldGesturesTest, ADraggedMapStaysWithinTheSceneBounds) {
  open();
  const Point from = pointOf(2, 1);
  const auto bounds = scene->getCenterRect();
  press(from);
  // A move much larger than the map, so the position has to be held at the right and bottom
  // bounds.
  stage_->pointerMove(from.x + 5000, from.y + 5000);
  EXPECT_LE(scene->x(), bounds.right());
  EXPECT_LE(scene->y(), bounds.bottom());
  release({from.x + 5000, from.y + 5000});
  const double x = scene->x();
  // Moves the pointer back with no button down. A drag still active would take the scene along.
  stage_->pointerMove(from.x, from.y);
  EXPECT_EQ(scene->x(), x) << "the release ended the drag";
}

}  // namespace

namespace {

using runtime::display::Clip;
using runtime::display::Group;

// Gives "?" for a missing parent or text box, so a wrong name does not look like an empty text. An
// HTML box returns its markup as well.
std::string shownText(Group* parent, const std::string& name) {
  auto* box = parent ? dynamic_cast<runtime::display::TextBox*>(parent->childByName(name)) : nullptr;
  return box ? (box->isHtml() ? box->htmlText() : box->text()) : "?";
}

// The parts over a selected tower are controls in the scene: a tap on the
// remove button under the tower sells it and opens no ring on the cell below.
TEST_F(BattleFieldGesturesTest, TheRemoveButtonOfTheTowerPartsSellsTheTowerAndOpensNoRing) {
  open();
  const auto tower = placed(0, 1);
  ASSERT_TRUE(tower);
  // The parts over the tower appear because this tap selects it.
  tapNode(*tower, standOf(*tower));
  Clip* parts = scene->hud().towerCompoments();
  ASSERT_TRUE(parts && parts->visible());
  auto* remove = static_cast<Group*>(parts->childByName("mc_remove"));
  ASSERT_TRUE(remove && remove->visible());
  Node* button = remove->childByName("btn_remove");
  const Point at = centreOf(*button);
  ASSERT_EQ(&stage_->targetAt(at), button) << "nothing lies over the button";
  tap(at);
  EXPECT_EQ(queued(), (Queue{{Op::USER_OPERATION_TIYE_REMOVE_TOWER, 8}}));
  // The button took the tap. Had it gone through to the map, the free cell below would have opened
  // the ring.
  EXPECT_FALSE(circle()->visible());
}

// An obstacle of the player's shows its remove button above it; the panel's
// count follows every add and remove.
TEST_F(BattleFieldGesturesTest, AnObstacleShowsItsRemoveButtonAndThePanelCountsEveryChange) {
  addClasses(battletest::readSourceFile("content/bundles/common.json"));
  useWideRoad();
  alsoShape([](QXTollgateTemplate& row) { row.obstacle_num = 3; });
  open();
  auto* panel = static_cast<Group*>(static_cast<Group*>(ui->childByName("mc_bottom"))->childByName("mc_fightInfo"));
  ASSERT_EQ(shownText(panel, "txt_obstacleNum"), "3");
  UserOperation add;
  add.x = 1;  // column
  add.y = 0;
  // Queues the obstacle directly, without a drag, since only the display after it is tested.
  scene->addAddObstacleUserOperationData(add);
  // The add has to run before the cell holds an obstacle and the panel counts down from 3 to 2.
  runTo(tick() + 2);
  const auto obstacle = cell(0, 1)->obstacle;
  ASSERT_TRUE(obstacle);
  EXPECT_EQ(shownText(panel, "txt_obstacleNum"), "2");
  // A tap selects it: its own click comes before the field's, whose unselect spares it.
  tapNode(*obstacle, obstacle->localToGlobal({0, 0}));
  Clip* button = scene->hud().obstacleRemoveButton();
  ASSERT_TRUE(button && button->visible());
  EXPECT_EQ(button->name(), "mc_removeObstacle");
  EXPECT_DOUBLE_EQ(button->y(), obstacle->y() - button->height()) << "above the obstacle";
  tapNode(*button, centreOf(*button));
  EXPECT_EQ(queued(), (Queue{{Op::USER_OPERATION_TIYE_REMOVE_OBSTACLE, 1}}));
  // The button goes at once, while the obstacle itself stays until the queued removal has run two
  // ticks later.
  EXPECT_FALSE(button->visible()) << "the tap deselected the obstacle";
  runTo(tick() + 2);
  EXPECT_EQ(cell(0, 1)->obstacle, nullptr);
  EXPECT_EQ(shownText(panel, "txt_obstacleNum"), "3");
}

// Trials: the pointer over a start-point marker shows the monster tip of its
// born row in the scene, above the marker; leaving it hides the tip.
TEST_F(BattleFieldGesturesTest, TheTrialsStartPointMarkerShowsItsMonsterTipWhileThePointerIsOverIt) {
  open(BattleSession::FIGHT_TYPE_TRIALS_FIGHT);
  Node* marker = find(scene.get(), QXGlobaldef::MONSTER_START_POINT_GUIDE);
  ASSERT_NE(marker, nullptr) << "the first wave's start has its marker";
  // Looked up in the interface before the hover, because showing the tip moves it into the scene.
  // The pointer stays good for the checks after that.
  Node* tip = ui->childByName("mc_trialsMonsterTip");
  ASSERT_TRUE(tip && !tip->visible());
  const Point at = marker->localToGlobal({0, 0});
  sendAt(*marker, runtime::display::EventType::MouseOver, at);
  EXPECT_TRUE(tip->visible());
  EXPECT_EQ(tip->parent(), scene.get()) << "the scene's top child";
  EXPECT_EQ(scene->childAt(scene->numChildren() - 1), tip);
  // The tip's y is in scene coordinates once it is a child of the scene, so the marker's stage
  // position is converted before the two are compared.
  const Point markerInScene = scene->globalToLocal(at);
  EXPECT_DOUBLE_EQ(tip->y(), markerInScene.y - tip->height()) << "above its marker";
  sendAt(*marker, runtime::display::EventType::MouseMove, at);
  EXPECT_TRUE(tip->visible());
  sendAt(*marker, runtime::display::EventType::MouseOut, at);
  EXPECT_FALSE(tip->visible());
}

}  // namespace

// Towers after they joined: star-ups reserved then charged (the copy
// following), sales refunded 8 ticks after the request by the star level at
// that moment, the strike of a monster skill, trials moves, and the delete
// button only for the owner.
#include <gtest/gtest.h>

#include "battle/scene/UserOperation.h"
#include "core/QXFunctionManager.h"
#include "core/QXSession.h"
#include "network/QXConnectionManager.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXLinkServices.h"
#include "network/QXLocalMessageTexts.h"
#include "network/QXNetworkContext.h"
#include "tests/battle/ScenePlacementFixture.h"

namespace {

using Op = UserOperation;

// Drives a scene tick by tick and checks which effects of a tower operation come when it is asked
// for and which come only when it runs. Offline cases call the scene, look at the queued operation
// and advance with runTo to its tick. Online cases feed the server's answer through the function
// manager, since a request alone changes only reservations and the list of own towers. Two lists
// matter throughout: towerList holds the towers in the fight, sceneTowerList the player's own.
// Cells are given as row and column, while operations and broadcasts carry the column as x and the
// row as y.
class SceneTowerUpgradeTest : public battletest::ScenePlacementFixture {
 protected:
  // Compares pointers, so a different tower standing on the same cell does not count as this one.
  bool inTowerList(const std::shared_ptr<QXTower>& tower) {
    const auto& list = scene->towerList();
    return std::find(list.begin(), list.end(), tower) != list.end();
  }
  // A tower whose sale is pending is already missing here while inTowerList still finds it, so the
  // two helpers are not interchangeable.
  bool inSceneTowerList(const std::shared_ptr<QXTower>& tower) {
    const auto& list = scene->sceneTowerList();
    return std::find(list.begin(), list.end(), tower) != list.end();
  }
  // A finished copy of another warrior, linked to the tower.
  std::shared_ptr<QXTower> linkCopy(const std::shared_ptr<QXTower>& tower) {
    auto info = record("10001", 10002, 502);
    info->setIsCopy(true);
    auto copy = scene->createTower("10001", tower->getCurrentGrid(), info);
    copy->createTowerOk();
    scene->addSceneObject(copy);
    // The original holds the link: its star-ups and its sale reach the copy through it, without an
    // operation of the copy's own.
    tower->setCopyTower(copy);
    return copy;
  }
};

// Separates the reservation from the charge. The placement leaves 900 of 1000; the request
// reserves 100 and leaves fightPower alone, so only the shown food drops to 800. When the
// operation runs, the reservation returns to 0 and fightPower itself becomes 800.
TEST_F(SceneTowerUpgradeTest, AStarUpReservesItsCostAndChargesItTwoTicksLaterWithTheCopyFollowing) {
  startFight(1000);
  const auto tower = place(0, 1);
  ASSERT_TRUE(tower);
  ASSERT_EQ(scene->fightPower(), 900);
  const auto copy = linkCopy(tower);
  const int asked = tick();
  // Star 1 to 5: 10 + 20 + 30 + 40.
  ASSERT_TRUE(scene->towerStarLevelUp(cell(0, 1), 5));
  EXPECT_EQ(scene->preCostPower(), 100);
  EXPECT_EQ(scene->shownFood(), 800);
  ASSERT_EQ(scene->userOperations().size(), 1U);
  EXPECT_EQ(scene->userOperations().back()->type, Op::USER_OPERATION_TIYE_TOWER_LEVEL_UP);
  // A star-up waits 2 ticks, not the 8 of a sale or the end of a move.
  EXPECT_EQ(scene->userOperations().back()->tickCount, asked + 2);
  EXPECT_EQ(tower->getCurrentStarLevel(), 1) << "nothing changes before its tick";
  runTo(asked + 2);
  EXPECT_EQ(tower->getCurrentStarLevel(), 5);
  EXPECT_EQ(copy->getCurrentStarLevel(), 5);
  EXPECT_EQ(scene->preCostPower(), 0);
  EXPECT_EQ(scene->fightPower(), 800);
}

// Leaves 50 energy after the placement, so the cost of a step, ten times the star it starts from,
// decides between the refusals. The accepted case must stay last: its 20 stays reserved because no
// tick runs, and the refused cases expect a reservation of 0.
TEST_F(SceneTowerUpgradeTest, StarUpRefusalsNameTheEnergyFirstAndReserveNothing) {
  startFight(150);
  const auto tower = place(0, 1);
  ASSERT_TRUE(tower);
  ASSERT_EQ(scene->fightPower(), 50);
  struct Case {
    int star, target;
    bool accepted;
    std::string message;
  };
  const Case cases[] = {
      {6, 6, false, "youHaveReachedTheHighestLevel"},  // costs 0: the level test speaks
      {6, 7, false, "notEnoughEnergyToUpgrade"},       // 60 > 50: the energy test comes first
      {2, 5, false, "notEnoughEnergyToUpgrade"},       // 20 + 30 + 40
      {3, 2, false, ""},                               // down: costs 0, would lower the star
      {3, 3, false, ""},                               // the star it has
      {2, 3, true, ""},                                // 20
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.star) + " -> " + std::to_string(c.target));
    // Sets the star directly, without a charge, so each case starts from the same 50 energy.
    tower->setStarLevel(c.star);
    // Both sizes are taken before the request, because refused cases compare against them
    // afterwards.
    const auto shown = messages().size();
    const auto queued = scene->userOperations().size();
    EXPECT_EQ(scene->towerStarLevelUp(cell(0, 1), c.target), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(scene->preCostPower(), 20);
      continue;
    }
    // A text already scrolling is shown again rather than added twice.
    const auto lines = messages();
    if (!c.message.empty()) {
      EXPECT_NE(std::find(lines.begin(), lines.end(), c.message), lines.end());
    }
    // An upper bound rather than an exact count: the third case repeats the text of the second, so
    // its line may already be there. Refusals without a text may add no line at all.
    EXPECT_LE(lines.size(), c.message.empty() ? shown : shown + 1);
    EXPECT_EQ(scene->preCostPower(), 0);
    EXPECT_EQ(scene->userOperations().size(), queued);
  }
  // An empty cell is refused by the return value as well, so callers may pass a cell without
  // checking it first.
  EXPECT_FALSE(scene->towerStarLevelUp(cell(1, 1), 2)) << "no tower there";
}

// Splits a sale in two. The request takes the tower off the own list and leaves it fighting on its
// cell; the tick of the sale deactivates it, disposes of its copy, frees the cell, lowers the
// counts and pays the refund.
TEST_F(SceneTowerUpgradeTest, ASaleLeavesTheOwnTowersAtOnceAndRefundsByTheStarLevelWhenItRuns) {
  startFight(1000);
  const auto tower = place(0, 1);
  ASSERT_TRUE(tower);
  const auto copy = linkCopy(tower);
  const int asked = tick();
  scene->removeTower(scene->battleMapData()->getGridAt(0, 1));
  EXPECT_FALSE(inSceneTowerList(tower)) << "a new placement may count without it";
  EXPECT_TRUE(inTowerList(tower)) << "it shoots on until the sale runs";
  EXPECT_EQ(cell(0, 1)->tower, tower);
  tower->setStarLevel(3);  // the refund reads the star level of the moment the sale runs
  // One tick short of the sale the tower must still be active, which pins the delay exactly
  // instead of only bounding it.
  runTo(asked + QXGlobaldef::OUT_LINE_DELAY_TICK - 1);
  EXPECT_TRUE(tower->activity());
  runTo(asked + QXGlobaldef::OUT_LINE_DELAY_TICK);
  EXPECT_FALSE(tower->activity());
  EXPECT_TRUE(copy->isDisposed());
  EXPECT_FALSE(inTowerList(tower));
  EXPECT_EQ(cell(0, 1)->tower, nullptr);
  // An empty tower pointer is not enough for a new placement; the cell must also report that it
  // can be built on.
  EXPECT_TRUE(cell(0, 1)->canCreateTower());
  // 900 left after the placement, 50 back for the tower and 3 for its star level give 953. The
  // star was 1 when the sale was asked for, so a refund fixed at that moment would miss this sum.
  EXPECT_EQ(scene->fightPower(), 900 + 50 + 3);
  EXPECT_EQ(scene->battleSceneData().getLocalUserWarriorCount(501), 0);
  EXPECT_EQ(scene->battleSceneData().getUserTowerCount("10001"), 0);
}

// Calls the removal itself instead of queuing a sale, so everything happens without a tick. The
// second argument decides on the refund.
TEST_F(SceneTowerUpgradeTest, ATowerStruckAwayGivesNoRefundAndLeavesEveryList) {
  startFight(1000);
  const auto tower = place(0, 1);
  ASSERT_TRUE(tower);
  scene->doRemoveTower(scene->battleMapData()->getGridAt(0, 1), false);
  EXPECT_EQ(scene->fightPower(), 900);
  EXPECT_FALSE(inSceneTowerList(tower)) << "it no longer stands for an own tower";
  EXPECT_FALSE(inTowerList(tower));
  EXPECT_EQ(cell(0, 1)->tower, nullptr);
  EXPECT_EQ(scene->battleSceneData().getLocalUserWarriorCount(501), 0);
  EXPECT_FALSE(tower->activity());
  // Asks for the refund this time: energy would rise if the removal still found the tower through
  // its old cell, which is empty by now.
  scene->doRemoveTower(scene->battleMapData()->getGridAt(0, 1), true);
  EXPECT_EQ(scene->fightPower(), 900) << "a second removal finds nothing";
}

// Follows a move through its two operations. The first takes the tower out of the fight after 3
// ticks but keeps it on its cell; the second changes the cells at once and returns the tower to
// the fight after 8 ticks.
TEST_F(SceneTowerUpgradeTest, AMoveLiftsTheTowerThenPutsItOnItsNewCellAndBackInTheFight) {
  startFight(1000);
  const auto tower = place(0, 1);
  ASSERT_TRUE(tower);
  tower->setStartMoving(true);
  const int start = tick();
  scene->startMoveTower(tower.get());
  EXPECT_EQ(scene->userOperations().back()->tickCount, start + 3);
  runTo(start + 3);
  EXPECT_FALSE(inTowerList(tower));
  // The moving flag set before the request is cleared by the operation, not by the caller.
  EXPECT_FALSE(tower->isStartMoving());
  EXPECT_EQ(cell(0, 1)->tower, tower) << "still the tower of its old cell";

  const int end = tick();
  scene->endMoveTower(tower.get(), scene->battleMapData()->getGridAt(1, 1));
  const auto& op = *scene->userOperations().back();
  EXPECT_EQ(op.type, Op::USER_OPERATION_TIYE_END_MOVE_TOWER);
  // The operation keeps both ends of the move: target column 1, row 1, and origin column 1, row 0.
  // The old position has to travel with it because the cells have already changed hands when it is
  // queued.
  EXPECT_EQ(std::tuple(op.x, op.y, op.lastX, op.lastY, op.tickCount), std::tuple(1, 1, 1, 0, end + 8));
  EXPECT_EQ(cell(0, 1)->tower, nullptr) << "moved when queued";
  EXPECT_EQ(cell(1, 1)->tower, tower);
  EXPECT_EQ(tower->getCurrentGrid().get(), cell(1, 1));
  // The moved tower waits in this list until its operation runs, the only stretch in which it is
  // on a cell but not in towerList.
  EXPECT_EQ(scene->playCreatingTowerList().size(), 1U);
  runTo(end + 1);
  EXPECT_TRUE(tower->isCreating()) << "its creating clip plays again";
  runTo(end + 8);
  EXPECT_FALSE(tower->isCreating());
  EXPECT_TRUE(inTowerList(tower));
  EXPECT_TRUE(scene->playCreatingTowerList().empty());
  EXPECT_TRUE(inSceneTowerList(tower)) << "a move is not a sale";
}

// The button follows the selection: an own tower shows it, deselecting hides it, and selecting a
// tower of user 10002 leaves it hidden.
TEST_F(SceneTowerUpgradeTest, TheDeleteButtonShowsOnlyForTheOwnersTower) {
  startFight(1000);
  const auto own = place(0, 1);
  ASSERT_TRUE(own);
  auto other = scene->createTower("10002", scene->battleMapData()->getGridAt(1, 1), record("10002", 10002, 601));
  other->createTowerOk();
  other->select(true);
  EXPECT_FALSE(scene->deleteBtnVisible);
  // The other tower is deselected first, so the button's change can come only from selecting the
  // own one.
  other->select(false);
  own->select(true);
  EXPECT_TRUE(scene->deleteBtnVisible);
  own->select(false);
  EXPECT_FALSE(scene->deleteBtnVisible);
}

// Online, with a link that is never connected: requests pass the repeat guard and go nowhere.
class SceneTowerUpgradeOnlineTest : public battletest::ScenePlacementFixture {
 protected:
  // The body runs after the members are built, so link exists here although it is declared further
  // down.
  SceneTowerUpgradeOnlineTest() { QXSession::nonFightConnectionManager() = link; }
  // The session outlives the test, so its link is taken away before the members it depends on are
  // destroyed.
  ~SceneTowerUpgradeOnlineTest() override { QXSession::nonFightConnectionManager() = nullptr; }
  // Delivers a body as the server's message would arrive: handlers are registered under the
  // decimal text of the protocol id.
  static void broadcast(std::int32_t id, runtime::amf::Value body) {
    QXFunctionManager::instance().executeFunction(std::to_string(id), std::move(body));
  }
  // The wave's begin food of 1000 is the player's starting energy, which is why one placement
  // leaves 900 in the cases below.
  void startOnline() {
    params.monsterBornTemplates = {row(1, 101, "13001,", 0, 0, 1000)};
    build(600000, BattleSession::FIGHT_TYPE_ONLINE);
    scene->playGame();
    runTo(5);
  }
  // The local player's tower of warrior 501 on (row 0, col), placed from its broadcast.
  std::shared_ptr<QXTower> placeOnline(int col) {
    // The tick must lie ahead of the scene's, as the placement runs at the tick its broadcast
    // names. A placement that was refused shows as a null result.
    const int at = tick() + 2;
    broadcast(QXDownwardProtocol::CREATE_WARRIOR_SUCCEED,
              runtime::amf::Value::object(
                  {{"userId", "10001"}, {"userWarriorId", 501}, {"x", col}, {"y", 0}, {"tickCount", at}}));
    runTo(at);
    return cell(0, col)->tower;
  }

  QXLocalMessageTexts texts;
  QXTraceLinkUi ui;
  // Members are destroyed in reverse order: link goes before net, and net before the texts and ui
  // it was given. Keep this order of declaration.
  QXNetworkContext net{loop_, QXFunctionManager::instance(), texts, ui};
  std::shared_ptr<QXConnectionManager> link = std::make_shared<QXConnectionManager>(net);
};

// Online, the acting client runs its own star-up and sale only from the
// server's broadcast, and a broadcast changes only the named owner's tower.
TEST_F(SceneTowerUpgradeOnlineTest, StarUpsAndSalesRunFromTheBroadcastOnTheNamedOwnersTowerOnly) {
  namespace amf = runtime::amf;
  using Down = QXDownwardProtocol;
  params.monsterBornTemplates = {row(1, 101, "13001,", 0, 0, 1000)};
  build(600000, BattleSession::FIGHT_TYPE_ONLINE);
  scene->playGame();
  runTo(5);
  broadcast(Down::CREATE_WARRIOR_SUCCEED,
            amf::Value::object({{"userId", "10001"}, {"userWarriorId", 501}, {"x", 1}, {"y", 0}, {"tickCount", 15}}));
  runTo(15);
  const auto tower = cell(0, 1)->tower;
  ASSERT_TRUE(tower);
  ASSERT_EQ(scene->fightPower(), 900);

  ASSERT_TRUE(scene->towerStarLevelUp(cell(0, 1), 2));
  EXPECT_TRUE(scene->userOperations().empty()) << "sent, not queued";
  // The star-up from 1 to 2 costs 10. It is reserved with the request and stays so until the
  // answer runs at tick 21, where fightPower falls from 900 to 890.
  EXPECT_EQ(scene->preCostPower(), 10);
  // Same cell, but user 10002 and level 3: had the cell alone picked the tower, its star would
  // change at tick 20.
  broadcast(Down::TOWER_LVL_UP_SUCCEED,
            amf::Value::object({{"userId", "10002"}, {"x", 1}, {"y", 0}, {"targetLevel", 3}, {"tickCount", 20}}));
  broadcast(Down::TOWER_LVL_UP_SUCCEED,
            amf::Value::object({{"userId", "10001"}, {"x", 1}, {"y", 0}, {"targetLevel", 2}, {"tickCount", 21}}));
  runTo(20);
  EXPECT_EQ(tower->getCurrentStarLevel(), 1) << "another player's record names no tower of theirs";
  runTo(21);
  EXPECT_EQ(tower->getCurrentStarLevel(), 2);
  EXPECT_EQ(scene->fightPower(), 890);
  EXPECT_EQ(scene->preCostPower(), 0);

  scene->removeTower(scene->battleMapData()->getGridAt(0, 1));
  EXPECT_TRUE(scene->userOperations().empty());
  // The own list is updated by the request itself, without waiting for the server.
  EXPECT_TRUE(scene->sceneTowerList().empty());
  broadcast(Down::REMOVE_TOWER_SUCCEED, amf::Value::object({{"userId", "10001"}, {"x", 1}, {"y", 0}, {"tickCount", 25}}));
  runTo(25);
  EXPECT_FALSE(tower->activity());
  // The refund follows the star the broadcast gave: 890 + 50 + 2 = 942.
  EXPECT_EQ(scene->fightPower(), 890 + 50 + 2);
}

// A broadcast no server of ours sends is dropped whole: nothing is queued or
// built, nobody is charged, the tower on the cell stays as it was.
TEST_F(SceneTowerUpgradeOnlineTest, AHostileBroadcastChangesNothingAndChargesNothing) {
  namespace amf = runtime::amf;
  using Down = QXDownwardProtocol;
  // One tower on column 1 serves all the cases, so a change left behind by one case also fails
  // those after it.
  startOnline();
  const auto tower = placeOnline(1);
  ASSERT_TRUE(tower);
  ASSERT_EQ(scene->fightPower(), 900);
  struct Case {
    const char* what;
    std::int32_t id;
    amf::Value body;
  };
  // The bodies carry no tick yet; it depends on how far the scene has run when the case's turn
  // comes.
  const Case cases[] = {
      {"a placement of an unknown warrior", Down::CREATE_WARRIOR_SUCCEED,
       amf::Value::object({{"userId", "10001"}, {"userWarriorId", 999}, {"x", 2}, {"y", 0}})},
      {"a placement by a user not in the fight", Down::CREATE_WARRIOR_SUCCEED,
       amf::Value::object({{"userId", "10009"}, {"userWarriorId", 501}, {"x", 2}, {"y", 0}})},
      {"a placement on the held cell", Down::CREATE_WARRIOR_SUCCEED,
       amf::Value::object({{"userId", "10001"}, {"userWarriorId", 501}, {"x", 1}, {"y", 0}})},
      {"a placement off the map", Down::CREATE_WARRIOR_SUCCEED,
       amf::Value::object({{"userId", "10001"}, {"userWarriorId", 501}, {"x", 99}, {"y", 0}})},
      {"a star-up beyond the table", Down::TOWER_LVL_UP_SUCCEED,
       amf::Value::object({{"userId", "10001"}, {"x", 1}, {"y", 0}, {"targetLevel", 99}})},
      {"a star-up to the level it has", Down::TOWER_LVL_UP_SUCCEED,
       amf::Value::object({{"userId", "10001"}, {"x", 1}, {"y", 0}, {"targetLevel", 1}})},
      {"a sale by another user", Down::REMOVE_TOWER_SUCCEED,
       amf::Value::object({{"userId", "10002"}, {"x", 1}, {"y", 0}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    amf::Value body = c.body;
    const int at = tick() + 3;
    body.set("tickCount", at);
    const auto objects = scene->towerList().size();
    broadcast(c.id, body);
    // Only a placement is checked for being turned away on arrival. For star-ups and sales the
    // state after their tick is what counts.
    if (c.id == Down::CREATE_WARRIOR_SUCCEED) {
      EXPECT_TRUE(scene->userOperations().empty()) << "not queued";
    }
    // Runs one tick past the named one, so an operation that had been queued would have shown its
    // effect by now.
    runTo(at + 1);
    EXPECT_EQ(scene->fightPower(), 900);
    EXPECT_EQ(scene->preCostPower(), 0);
    EXPECT_EQ(cell(0, 1)->tower, tower);
    EXPECT_TRUE(tower->activity());
    EXPECT_EQ(tower->getCurrentStarLevel(), 1);
    // The first two cases aim at this cell, which is free and on the map, so nothing but the
    // warrior or the user can be the ground for refusing them.
    EXPECT_EQ(cell(0, 2)->tower, nullptr);
    EXPECT_EQ(scene->towerList().size(), objects);
  }
  // The owner's sale frees the cell for the next placement the server allows.
  const int soldAt = tick() + 3;
  broadcast(Down::REMOVE_TOWER_SUCCEED, amf::Value::object({{"userId", "10001"}, {"x", 1}, {"y", 0}, {"tickCount", soldAt}}));
  runTo(soldAt);
  const auto next = placeOnline(1);
  ASSERT_TRUE(next);
  // The old tower is still held by this test, so its address cannot be reused and the comparison
  // really tells the two apart.
  EXPECT_NE(next, tower);
}

// The server allows a placement on a cell whose sale runs before it: the
// placement reaches the client while the sold tower still stands. The tower
// stays until its sale runs (which sells it, not the newcomer), then the new
// tower takes the cell and joins at its own tick.
TEST_F(SceneTowerUpgradeOnlineTest, APlacementOnACellWhoseSaleIsQueuedWaitsForTheSale) {
  namespace amf = runtime::amf;
  using Down = QXDownwardProtocol;
  startOnline();
  const auto sold = placeOnline(1);
  ASSERT_TRUE(sold);
  // Both ticks are fixed before either broadcast, with the sale 3 ticks ahead of the placement.
  const int soldAt = tick() + 3, placedAt = tick() + 6;
  broadcast(Down::REMOVE_TOWER_SUCCEED, amf::Value::object({{"userId", "10001"}, {"x", 1}, {"y", 0}, {"tickCount", soldAt}}));
  broadcast(Down::CREATE_WARRIOR_SUCCEED, amf::Value::object({{"userId", "10001"}, {"userWarriorId", 501}, {"x", 1},
                                                              {"y", 0}, {"tickCount", placedAt}}));
  EXPECT_EQ(cell(0, 1)->tower, sold) << "not replaced before its sale";
  runTo(soldAt - 1);
  EXPECT_TRUE(sold->activity());
  runTo(soldAt);
  EXPECT_FALSE(sold->activity()) << "the sale sells the tower it names";
  const auto placed = cell(0, 1)->tower;
  // The newcomer holds the cell from the sale's tick on, 3 ticks before it joins the fight.
  ASSERT_TRUE(placed) << "the waiting placement takes the cell";
  EXPECT_NE(placed, sold);
  // Read after the refund and before the new tower joins, so the refund cannot hide the charge.
  const std::int32_t energyBefore = scene->fightPower();
  runTo(placedAt);
  EXPECT_TRUE(placed->activity());
  EXPECT_EQ(scene->towerList().size(), 1U);
  EXPECT_EQ(scene->sceneTowerList().size(), 1U);
  EXPECT_LT(scene->fightPower(), energyBefore) << "charged once, for the new tower";
  EXPECT_EQ(scene->desyncCount(), 0);
}

// A request the repeat guard drops (sent again within 300 ms) gets no
// broadcast: what it reserved is given back at once.
TEST_F(SceneTowerUpgradeOnlineTest, ARequestTheRepeatGuardDropsReleasesWhatItReserved) {
  // No tick runs between the requests below, so the second of each kind falls within the guard's
  // time.
  startOnline();
  const auto first = placeOnline(1);
  const auto second = placeOnline(2);
  ASSERT_TRUE(first && second);
  ASSERT_TRUE(scene->towerStarLevelUp(cell(0, 1), 2));
  EXPECT_EQ(scene->preCostPower(), 10);
  EXPECT_FALSE(scene->towerStarLevelUp(cell(0, 2), 2)) << "the module takes no level-up lock for it";
  EXPECT_EQ(scene->preCostPower(), 10);

  // A sale right after a star-up goes through: the guard holds back a repeat of the same kind of
  // request, not the next request of another kind.
  ASSERT_TRUE(scene->removeTower(scene->battleMapData()->getGridAt(0, 1)));
  EXPECT_FALSE(scene->removeTower(scene->battleMapData()->getGridAt(0, 2)));
  // The first tower left the list with the sale that was sent; the second was put back. The size
  // is asserted first because front() needs an element.
  ASSERT_EQ(scene->sceneTowerList().size(), 1U);
  EXPECT_EQ(scene->sceneTowerList().front(), second) << "still the player's own tower";

  const BattleData& data = scene->battleSceneData();
  ASSERT_TRUE(scene->addTower(cell(0, 3), warrior.get()));
  EXPECT_EQ(data.getPreLocalUserWarriorCount(501), 1);
  // Taken after the first placement has reserved its cost, so an equal value later means that only
  // the dropped one was undone.
  const auto shown = scene->shownFood();
  EXPECT_FALSE(scene->addTower(cell(0, 4), warrior.get()));
  EXPECT_EQ(data.getPreLocalUserWarriorCount(501), 1);
  EXPECT_EQ(scene->shownFood(), shown) << "only the placement sent keeps its reservation";
}

}  // namespace

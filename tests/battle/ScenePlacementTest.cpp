// Placement requests of the local player: refusals that change nothing, the
// limits counting placed and pending towers, and the server's refusal giving
// the reservation back.
#include <gtest/gtest.h>

#include "battle/module/QXBattleWarriorInfoManager.h"
#include "battle/objects/QXBattleWarriorInfo.h"
#include "battle/objects/QXRecordFormula.h"
#include "battle/objects/QXTower.h"
#include "battle/scene/QXGrid.h"
#include "battle/scene/UserOperation.h"
#include "core/QXFunctionManager.h"
#include "network/QXDownwardProtocol.h"
#include "tests/battle/ScenePlacementFixture.h"

namespace {

namespace amf = runtime::amf;

class ScenePlacementTest : public battletest::ScenePlacementFixture {
 protected:
  // What a refusal must leave as it was.
  std::tuple<int, int, std::size_t, std::map<std::int32_t, std::int32_t>> state() {
    return {scene->preCostPower(), scene->fightPower(), scene->userOperations().size(),
            scene->battleSceneData().preWarriorCountMap};
  }
};

TEST_F(ScenePlacementTest, RefusedRequestsReserveAndQueueNothing) {
  build(600000);
  BattleData& d = scene->battleSceneData();
  const auto before = state();
  EXPECT_FALSE(scene->addTower(nullptr, warrior.get()));
  EXPECT_FALSE(scene->addTower(cell(0, 1), nullptr));
  EXPECT_FALSE(scene->addTower(cell(1, 4), warrior.get())) << "a road cell takes no tower";
  EXPECT_FALSE(scene->addTower(cell(4, 1), warrior.get())) << "a first player's area is not the public one";
  EXPECT_EQ(state(), before);

  // Four placed and one pending of the same warrior: the fifth is refused (pending counts).
  d.warriorCountMap[501] = 4;
  d.preWarriorCountMap[501] = 1;
  const auto limited = state();
  EXPECT_FALSE(scene->addTower(cell(0, 1), warrior.get()));
  EXPECT_EQ(state(), limited);

  // Eight pending of other warriors: the own-tower limit.
  d.warriorCountMap.clear();
  d.preWarriorCountMap = {{601, 4}, {602, 4}};
  const auto full = state();
  EXPECT_FALSE(scene->addTower(cell(0, 1), warrior.get()));
  EXPECT_EQ(state(), full);
}

TEST_F(ScenePlacementTest, TheServersRefusalOfALocalPlacementGivesTheReservationBack) {
  build(600000, BattleSession::FIGHT_TYPE_ONLINE);
  scene->setPreCostPower(220);
  scene->battleSceneData().preWarriorCountMap[501] = 2;
  auto& bus = QXFunctionManager::instance();
  const std::string key = std::to_string(QXDownwardProtocol::CREATE_WARRIOR_FAILED);
  bus.executeFunction(key, amf::Value::object({{"userId", "10002"}, {"userWarriorId", 501}, {"cost", 120}}));
  EXPECT_EQ(scene->preCostPower(), 220) << "another player's refusal";
  bus.executeFunction(key, amf::Value::object({{"userId", "10001"}, {"userWarriorId", 501}, {"cost", 120}}));
  EXPECT_EQ(scene->preCostPower(), 100);
  EXPECT_EQ(scene->battleSceneData().getPreLocalUserWarriorCount(501), 1);
  bus.executeFunction(key, amf::Value::object({{"userId", "10001"}, {"userWarriorId", 501}, {"cost", 500}}));
  EXPECT_EQ(scene->preCostPower(), 0) << "never below 0";
  EXPECT_EQ(scene->shownFood(), scene->fightPower());
}

// Two quick placements of one warrior reserve cost(n) and cost(n + 1); each
// join charges the cost for the towers placed at that moment, so both
// reservations are gone exactly when both have joined.
TEST_F(ScenePlacementTest, PlacementsReserveTheirCostCreateTheTowerAndChargeWhenTheyJoin) {
  params.monsterBornTemplates = {row(1, 101, "13001,", 0, 0, 1000)};
  build(600000);
  scene->playGame();
  runTo(5);
  ASSERT_TRUE(scene->hasCreateTowerFood("10001", *warrior));
  ASSERT_TRUE(scene->addTower(cell(0, 1), warrior.get()));
  ASSERT_TRUE(scene->addTower(cell(1, 1), warrior.get()));
  EXPECT_EQ(scene->preCostPower(), 100 + 110);
  EXPECT_EQ(scene->shownFood(), 1000 - 210);
  EXPECT_EQ(scene->fightPower(), 1000);
  ASSERT_TRUE(cell(0, 1)->tower) << "created when queued";
  EXPECT_EQ(scene->sceneTowerList().size(), 2U);
  EXPECT_EQ(scene->playCreatingTowerList().size(), 2U);
  EXPECT_EQ(scene->getTowerCount(), 0) << "not in the fight before its tick";
  EXPECT_FALSE(scene->addTower(cell(0, 1), warrior.get())) << "the cell is taken";
  runTo(13);  // queued at 5, joined at 13
  EXPECT_EQ(scene->getTowerCount(), 2);
  EXPECT_TRUE(scene->playCreatingTowerList().empty());
  EXPECT_EQ(scene->preCostPower(), 0);
  EXPECT_EQ(scene->fightPower(), 1000 - 210);
  EXPECT_EQ(scene->battleSceneData().getLocalUserWarriorCount(501), 2);
  EXPECT_EQ(scene->battleSceneData().getPreLocalUserWarriorCount(501), 0);
  EXPECT_EQ(scene->battleSceneData().getUserTowerCount("10001"), 2);
}

// Queued offline, a placement's tower stands on its cell at once and counts
// as an own tower; its reservation must not count it a second time.
TEST_F(ScenePlacementTest, PlacementsWithinTheDelayCountOnceTowardsTheOwnTowerLimit) {
  startFight(2000);
  BattleData& d = scene->battleSceneData();
  for (const auto& [row, col] : {std::pair{0, 1}, {0, 3}, {1, 1}, {2, 1}}) {
    ASSERT_TRUE(scene->addTower(cell(row, col), warrior.get())) << row << "_" << col;
    runTo(tick() + 1);
  }
  ASSERT_EQ(d.getPreLocalUserWarriorCount(501), 4) << "none has joined yet";

  // Requests not made into towers yet (an online echo still to come) do count.
  d.preWarriorCountMap[601] = 4;
  const auto full = state();
  EXPECT_FALSE(scene->addTower(cell(2, 2), warrior.get())) << "4 made and 4 requested";
  EXPECT_EQ(state(), full);
  EXPECT_EQ(messages().size(), 1U);

  d.preWarriorCountMap.erase(601);
  EXPECT_TRUE(scene->addTower(cell(2, 2), warrior.get())) << "5 own towers, below the limit of 8";
  runTo(tick() + QXGlobaldef::OUT_LINE_DELAY_TICK);
  EXPECT_EQ(scene->getTowerCount(), 5);
}

}  // namespace

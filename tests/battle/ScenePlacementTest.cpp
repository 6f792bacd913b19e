// Placement requests of the local player: refusals that change nothing, the
// limits counting placed and pending towers, and the server's refusal giving
// the reservation back.
#include <gtest/gtest.h>

#include "battle/objects/QXBattleWarriorInfo.h"
#include "battle/scene/QXGrid.h"
#include "core/QXFunctionManager.h"
#include "network/QXDownwardProtocol.h"
#include "tests/battle/SceneWavesFixture.h"

namespace {

namespace amf = runtime::amf;

class ScenePlacementTest : public battletest::SceneWavesFixture {
 protected:
  ScenePlacementTest() {
    QXSession::localUserID() = "10001";
    warrior = QXBattleWarriorInfo::createBattleWarriorInfo(
        amf::Value::object({{"warriorId", amf::Value(10001)}, {"userWarriorId", amf::Value(501)}, {"lvl", amf::Value(1)}}),
        amf::Value::array({}));
  }
  QXGrid* cell(int row, int col) { return scene->battleMapData()->getGridAt(row, col).get(); }
  // What a refusal must leave as it was.
  std::tuple<int, int, std::size_t, std::map<std::int32_t, std::int32_t>> state() {
    return {scene->preCostPower(), scene->fightPower(), scene->userOperations().size(),
            scene->battleSceneData().preWarriorCountMap};
  }
  std::shared_ptr<QXBattleWarriorInfo> warrior;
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

}  // namespace

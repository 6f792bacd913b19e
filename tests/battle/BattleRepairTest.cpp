// The battle repair through the battle module: the battle is built again and
// fast-forwarded behind its cover to the tick it stood at, with the inputs
// the old scene had queued played again; afterwards it must stand, and go on,
// exactly as a battle never interrupted. An online fight repairs itself when
// a record of the server's arrives after its tick.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/module/BattleRepair.h"
#include "battle/module/BattleSession.h"
#include "battle/module/QXBattle.h"
#include "battle/objects/BitmapClipManager.h"
#include "battle/replay/BattleCheckpoint.h"
#include "battle/replay/BattleInput.h"
#include "battle/objects/QXTower.h"
#include "battle/scene/BattleContext.h"
#include "battle/scene/MapData.h"
#include "battle/scene/QXGrid.h"
#include "battle/scene/QXScene.h"
#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "network/QXDownwardProtocol.h"
#include "runtime/Clock.h"
#include "runtime/Loop.h"
#include "tests/battle/AssetChainFixture.h"
#include "tests/support/TestFormulas.h"

namespace {

using runtime::amf::Value;
using Op = UserOperation;

// A player's input and the tick after which it is given.
struct Input {
  int after;
  std::function<void(QXScene&)> give;
};

class BattleRepairTest : public battletest::AssetChainFixture {
 protected:
  BattleRepairTest() {
    QXProxyTimerManager::init(loop);
    BitmapClipManager::init();
    QXCoreServices::installLoop(&loop);
    QXSession::realLocalUserID() = "u1";  // each battle's removal goes back to it
    testsupport::loadContentFormulas(formulaFiles);
    // Tollgate 1's first wave pays the energy of a few towers.
    EXPECT_EQ(loadText("tollgate_monster_born.txt",
                       "id\ttollgate_id\tkey_point_id\tmonster_ids\tbatch_num\tbegin_food\n"
                       "1\t1\t100\t13002,13001,\t1\t2000\n3\t1\t100\t13002,\t2\t0\n"
                       "4\t2\t100\t13002,\t1\t0\n"),
              "");
  }
  ~BattleRepairTest() override {
    if (battle) battle->onRemove();
    QXCoreServices::installLoop(nullptr);
  }

  // An offline battle of tollgate 1 on its clock.
  void startOffline() {
    if (battle) battle->onRemove();
    fake.heldMovies.clear();  // the last battle's theme
    BattleSession::currentTollgate() = 1;
    battle = std::make_shared<QXBattle>(services());
    battle->preInit();
    offlineFightInfo();
    fake.completeMovies();
    fake.completeMovies();
    ASSERT_TRUE(battle->running());
  }
  // An online fight of tollgate 2 (u1 leads, u2 plays beside), started by the server at tick 1.
  void startOnline() {
    if (battle) battle->onRemove();
    QXSession::isInBattleModule() = false;  // as the main scene leaves it
    fake.heldMovies.clear();
    fightData.matchingSucceed(Value::object(
        {{"tollgateId", 2},
         {"usersInfo", Value::array({participant("u1", Value::array({warrior(10002, 3, 2)}), Value::array({})),
                                     participant("u2", Value::array({warrior(10001, 4, 1)}), Value::array({}))})},
         {"leaderUserId", "u1"},
         {"randomSeed", 0.5},
         {"formulaVersion", 3}}));
    BattleSession::currentTollgate() = 2;
    battle = std::make_shared<QXBattle>(services());
    battle->preInit();
    fake.completeMovies();
    ASSERT_NE(battle->battleScene(), nullptr);
    QXFunctionManager::instance().executeFunction(std::to_string(QXDownwardProtocol::START_FIGHT),
                                                  Value::object({{"tickCount", 0}}));
    for (int i = 0; i < 5 && !battle->running(); ++i) loop.advance(40);
    ASSERT_TRUE(battle->running());
  }
  QXBattle::Services services() {
    QXBattle::Services s;
    s.assets = fake.make();
    s.participants = {&fightData, &warriors, &princesses};
    return s;
  }
  QXScene& scene() { return *battle->battleScene(); }
  static int tick() { return QXScene::currentTick(); }

  // Frames until the battle clock has run `to`; the inputs due on the way are given after their ticks.
  void runTo(int to, const std::vector<Input>& inputs, std::size_t& next) {
    while (tick() < to) {
      for (; next < inputs.size() && inputs[next].after <= tick(); ++next) {
        ASSERT_EQ(inputs[next].after, tick()) << "an input's tick was run past in one frame";
        inputs[next].give(scene());
      }
      loop.advance(40);
    }
    ASSERT_EQ(tick(), to);
  }
  // The battle as it stands once it has run `to` with the inputs, repaired at `repairAt` when given.
  BattleCheckpoint play(int to, const std::vector<Input>& inputs, std::optional<int> repairAt) {
    std::size_t next = 0;
    if (repairAt) {
      runTo(*repairAt, inputs, next);
      for (; next < inputs.size() && inputs[next].after == tick(); ++next) inputs[next].give(scene());
      const QXScene* before = battle->battleScene().get();
      const auto seed = QXSession::fightRandomSeed();
      QXFunctionManager::instance().executeFunction("onRepairBattle");
      EXPECT_NE(battle->battleScene().get(), before) << "a new scene";
      EXPECT_EQ(QXSession::fightRandomSeed(), seed) << "the fight's generator, from its first draw";
      EXPECT_EQ(BattleContext::find()->seed(), seed);
      EXPECT_TRUE(battle->repair()->repairing());
      EXPECT_FALSE(scene().visible()) << "the cover hides the battle";
      for (int frame = 0; frame < 200 && battle->repair()->repairing(); ++frame) loop.advance(40);
      EXPECT_FALSE(battle->repair()->repairing()) << "the repair ends";
      EXPECT_TRUE(scene().visible());
      EXPECT_FALSE(scene().battleRepair);
      EXPECT_FALSE(QXSession::isBattleReplay());
      EXPECT_EQ(battle->repairCover()->parent(), nullptr) << "the cover is gone";
    }
    runTo(to, inputs, next);
    return BattleCheckpoint::take(scene(), to);
  }

  // The first cell of the map that takes the warrior's tower.
  static Input placement(int after, std::int32_t userWarriorId) {
    return {after, [userWarriorId](QXScene& s) {
              for (int row = 0; row < 20; ++row)
                for (int col = 0; col < 40; ++col) {
                  const auto cell = s.battleMapData()->getGridAt(row, col);
                  if (!cell || !cell->canCreateTower()) continue;
                  Op op;
                  op.type = Op::USER_OPERATION_TIYE_ADD_TOWER;
                  op.userId = "u1";
                  op.userWarriorId = userWarriorId;
                  op.x = col;
                  op.y = row;
                  if (BattleInput::play(s, op)) return;
                }
              ADD_FAILURE() << "no cell took warrior " << userWarriorId;
            }};
  }

  runtime::ManualClock manual;
  runtime::Loop loop{manual};
  std::shared_ptr<testsupport::FakeTableSource> formulaFiles = std::make_shared<testsupport::FakeTableSource>();
  std::shared_ptr<QXBattle> battle;
};

// A placement, the call of the fight, the tower's sale and another tower: every
// interruption point, before, between, right after them and across a checkpoint.
TEST_F(BattleRepairTest, ARepairedBattleStandsAndGoesOnAsOneNeverInterrupted) {
  const std::vector<Input> inputs = {
      placement(20, 1),
      {40, [](QXScene& s) { s.startFightImmediate(); }},
      {300, [](QXScene& s) { s.removeTower(s.towerList().front()->getCurrentGrid()); }},
      placement(302, 3),
  };
  constexpr int kEnd = 600;
  startOffline();
  const BattleCheckpoint untouched = play(kEnd, inputs, std::nullopt);
  ASSERT_EQ(untouched.mark.tick, kEnd);
  ASSERT_EQ(scene().towerList().size(), 2u) << "the inputs took";

  // No input falls while a repair hides the battle (its fast-forward takes a
  // frame a hundred ticks, while the fight's time runs on).
  for (const int at : {1, 19, 20, 21, 40, 41, 249, 250, 251, 290, 302, 420}) {
    SCOPED_TRACE("repaired at tick " + std::to_string(at));
    startOffline();
    const BattleCheckpoint repaired = play(kEnd, inputs, at);
    EXPECT_EQ(repaired.firstDifference(untouched.mark, untouched.names), "");
    EXPECT_EQ(repaired.mark.hash, untouched.mark.hash);
    EXPECT_EQ(battle->repair()->repairs(), 1);
  }
}

// The repair is no way to run a battle without end: refused while one runs,
// past MAX_REPAIRS, and before the battle clock has started.
TEST_F(BattleRepairTest, ARepairIsRefusedWhileOneRunsAndAfterTheLast) {
  startOffline();
  std::size_t none = 0;
  runTo(100, {}, none);
  for (int n = 0; n < BattleRepair::MAX_REPAIRS; ++n) {
    QXFunctionManager::instance().executeFunction("onRepairBattle");
    const QXScene* during = battle->battleScene().get();
    QXFunctionManager::instance().executeFunction("onRepairBattle");
    EXPECT_EQ(battle->battleScene().get(), during) << "no second repair while one runs";
    for (int frame = 0; frame < 50 && battle->repair()->repairing(); ++frame) loop.advance(40);
    ASSERT_FALSE(battle->repair()->repairing());
  }
  const QXScene* last = battle->battleScene().get();
  QXFunctionManager::instance().executeFunction("onRepairBattle");
  EXPECT_EQ(battle->battleScene().get(), last);
  EXPECT_EQ(battle->repair()->repairs(), BattleRepair::MAX_REPAIRS);
  EXPECT_TRUE(scene().visible());
}

// The server's record of the start of the fight, for tick `at`.
void broadcastFightImmediate(int at) {
  QXFunctionManager::instance().executeFunction(std::to_string(QXDownwardProtocol::IMMEDIATE_FIGHT_SUCCEED),
                                                Value::object({{"userId", "u1"}, {"tickCount", at}}));
}

// A record that reaches this client after its tick ran would run ten ticks
// late here and at its tick on every other client: the fight repairs itself
// and stands where a client that had it in time stands.
TEST_F(BattleRepairTest, AnOnlineRecordThatArrivesAfterItsTickRepairsTheFight) {
  constexpr int kStamped = 60, kEnd = 400;
  startOnline();
  std::size_t next = 0;
  const std::vector<Input> inTime = {{50, [](QXScene&) { broadcastFightImmediate(kStamped); }}};
  runTo(kEnd, inTime, next);
  const BattleCheckpoint onTime = BattleCheckpoint::take(scene(), kEnd);
  EXPECT_EQ(scene().desyncCount(), 0);
  ASSERT_EQ(battle->repair(), nullptr) << "nothing to repair";

  startOnline();
  next = 0;
  const std::vector<Input> late = {{70, [](QXScene&) { broadcastFightImmediate(kStamped); }}};
  runTo(70, late, next);
  late[0].give(scene());
  ++next;
  // The tick that finds it asks for the repair, which runs between two ticks.
  for (int frame = 0; frame < 50 && !(battle->repair() && battle->repair()->repairs() == 1 &&
                                      !battle->repair()->repairing());
       ++frame)
    loop.advance(40);
  ASSERT_NE(battle->repair(), nullptr) << "the late record asked for a repair";
  EXPECT_EQ(battle->repair()->repairs(), 1);
  EXPECT_FALSE(battle->repair()->repairing());
  runTo(kEnd, late, next);
  const BattleCheckpoint repaired = BattleCheckpoint::take(scene(), kEnd);
  EXPECT_EQ(repaired.firstDifference(onTime.mark, onTime.names), "");
  EXPECT_EQ(repaired.mark.hash, onTime.mark.hash);
  EXPECT_EQ(scene().desyncCount(), 0) << "the new scene ran the record at its tick";
}

}  // namespace

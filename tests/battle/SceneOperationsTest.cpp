// The operation queue offline and from broadcasts, start now and next wave,
// and the end of a fight.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle/objects/QXMonster.h"
#include "battle/scene/UserOperation.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "tests/battle/SceneFixture.h"

namespace {

using battletest::ProbeTask;
using Op = UserOperation;
namespace amf = runtime::amf;

// Replaces the execution of chosen operation types with a recorder, so the tests see when and in
// what order the queue runs them without needing real towers or monsters.
class SceneOperationsTest : public battletest::SceneFixture {
 protected:
  // Records the tick at which each operation of a type ran.
  void recordRuns(std::initializer_list<int> types) {
    // The hooks belong to the scene, so this has to be called again after each build. The tick
    // noted is the record's own tickCount, which moves when a late record is put off: one stamped
    // 500 is noted as 514.
    for (int type : types) {
      scene->hooks.execute[type] = [this, type](const UserOperation& op) { runs.push_back({type, op.tickCount, op.x}); };
    }
  }
  // The defaulted comparison lets whole lists of runs be compared, order included. The x tells
  // apart records of the same type.
  struct Run {
    int type, tick, x;
    bool operator==(const Run&) const = default;
  };
  std::vector<Run> runs;
};

// Queued at 100, the obstacle waits 1 tick, the level-up 2, the move 3 and the new tower 8. The
// runs therefore come in the order of their ticks, not in the order of queuing.
TEST_F(SceneOperationsTest, OfflineOperationsRunAfterTheirTypesDelay) {
  build(600000);
  recordRuns({Op::USER_OPERATION_TIYE_ADD_TOWER, Op::USER_OPERATION_TIYE_TOWER_LEVEL_UP,
              Op::USER_OPERATION_TIYE_ADD_OBSTACLE, Op::USER_OPERATION_TIYE_START_MOVE_TOWER});
  scene->playGame();
  runTo(100);
  scene->addOfflineUserOperation({}, Op::USER_OPERATION_TIYE_ADD_TOWER);
  scene->addOfflineUserOperation({}, Op::USER_OPERATION_TIYE_TOWER_LEVEL_UP);
  scene->addAddObstacleUserOperationData({});
  scene->addOfflineUserOperation({}, Op::USER_OPERATION_TIYE_START_MOVE_TOWER);
  runTo(110);
  EXPECT_EQ(runs, (std::vector<Run>{{Op::USER_OPERATION_TIYE_ADD_OBSTACLE, 101, 0},
                                    {Op::USER_OPERATION_TIYE_TOWER_LEVEL_UP, 102, 0},
                                    {Op::USER_OPERATION_TIYE_START_MOVE_TOWER, 103, 0},
                                    {Op::USER_OPERATION_TIYE_ADD_TOWER, 108, 0}}));
  EXPECT_TRUE(scene->userOperations().empty());
}

TEST_F(SceneOperationsTest, ALateRecordRunsTenTicksAfterTheWalkThatFindsIt) {
  // Arriving at 495 for 500 is in time. Arriving at 503 for 500, the record is found by the walk
  // of 504 and runs at 514. Arriving at 200 for 200 is late as well, since the walk of 200 is
  // over: 201 finds it, and it runs at 211. A late record counts as one desync.
  struct Case {
    int arrivesAt, stamped, runsAt;
  } cases[] = {{495, 500, 500}, {503, 500, 514}, {200, 200, 211}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arrivesAt);
    build(600000);
    runs.clear();
    recordRuns({Op::USER_OPERATION_TIYE_FOCUS_MONSTER});
    scene->playGame();
    runTo(c.arrivesAt);
    UserOperation op;
    op.tickCount = c.stamped;
    scene->addUserOperationData(op, Op::USER_OPERATION_TIYE_FOCUS_MONSTER);
    runTo(c.runsAt + 5);
    ASSERT_EQ(runs.size(), 1U);
    EXPECT_EQ(runs[0].tick, c.runsAt);
    EXPECT_EQ(scene->desyncCount(), c.runsAt == c.stamped ? 0 : 1);
    // The next round builds a fresh scene, so the old one is ended and let go first.
    scene->dispose();
    scene = nullptr;
  }
}

// A record for tick 200 added at 150 is stamped 150, but added at 200 it is stamped 198, two ticks
// before its own. Records sharing a tick run in the order they were added, even when their types
// alternate.
TEST_F(SceneOperationsTest, StampingAndTheSameTickOrder) {
  build(600000);
  scene->playGame();
  runTo(150);
  UserOperation op;
  op.tickCount = 200;
  scene->addUserOperationData(op, Op::USER_OPERATION_TIYE_FOCUS_MONSTER);
  EXPECT_EQ(scene->userOperations().back()->addToUserOperationTick, 150);
  runTo(200);
  scene->addUserOperationData(op, Op::USER_OPERATION_TIYE_FOCUS_MONSTER);
  EXPECT_EQ(scene->userOperations().back()->addToUserOperationTick, 198);

  scene->dispose();
  build(600000);
  recordRuns({Op::USER_OPERATION_TIYE_ADD_TOWER, Op::USER_OPERATION_TIYE_FOCUS_MONSTER});
  scene->playGame();
  for (int x : {1, 2, 3}) {
    UserOperation same;
    same.tickCount = 20;
    same.x = x;
    scene->addUserOperationData(same, x == 2 ? Op::USER_OPERATION_TIYE_FOCUS_MONSTER : Op::USER_OPERATION_TIYE_ADD_TOWER);
  }
  runTo(21);
  EXPECT_EQ(runs, (std::vector<Run>{{Op::USER_OPERATION_TIYE_ADD_TOWER, 20, 1},
                                    {Op::USER_OPERATION_TIYE_FOCUS_MONSTER, 20, 2},
                                    {Op::USER_OPERATION_TIYE_ADD_TOWER, 20, 3}}));
}

TEST_F(SceneOperationsTest, BroadcastsQueueForEveryUserAndObstaclesUseTheirTick) {
  // The user is set before the scene is built and is also the leader, so the sell below comes back
  // to the client that made it.
  QXSession::localUserID() = "10001";
  params.fightLeaderUserID = "10001";
  build(600000, BattleSession::FIGHT_TYPE_ONLINE);
  recordRuns({Op::USER_OPERATION_TIYE_REMOVE_TOWER, Op::USER_OPERATION_TIYE_ADD_OBSTACLE});
  scene->playGame();
  runTo(40);
  auto& bus = QXFunctionManager::instance();
  // The acting client's own sell runs from the broadcast, at its tick, like everyone's.
  bus.executeFunction("31013", amf::Value::object({{"result", 888}, {"userId", "10001"}, {"x", 4}, {"tickCount", 50}}));
  bus.executeFunction("31010", amf::Value::object({{"result", 888}, {"x", 5}, {"tickCount", 55}}));
  // Without a tickCount the obstacle gets the offline delay of one tick: received at 40, it runs
  // at 41, ahead of the two stamped broadcasts that came before it.
  bus.executeFunction("31010", amf::Value::object({{"result", 888}, {"x", 6}}));
  runTo(60);
  EXPECT_EQ(runs, (std::vector<Run>{{Op::USER_OPERATION_TIYE_ADD_OBSTACLE, 41, 6},
                                    {Op::USER_OPERATION_TIYE_REMOVE_TOWER, 50, 4},
                                    {Op::USER_OPERATION_TIYE_ADD_OBSTACLE, 55, 5}}));
}

TEST_F(SceneOperationsTest, StartNowStartsTheFirstWaveOneTickAfterItRuns) {
  build(10000);
  // Zero stands for no spawn yet, so the hook keeps the first tick and ignores the later ones.
  int firstSpawn = 0;
  scene->hooks.bornMonster = [&](int t) {
    if (!firstSpawn) firstSpawn = t;
  };
  scene->playGame();
  runTo(20);
  scene->startFightImmediate();
  runTo(40);
  EXPECT_EQ(firstSpawn, 29) << "queued at 20, runs at 28, the wave starts at 29";

  // With 2000 ms or less of the wait left it does nothing.
  scene->dispose();
  build(10000);
  firstSpawn = 0;
  scene->hooks.bornMonster = [&](int t) {
    if (!firstSpawn) firstSpawn = t;
  };
  scene->playGame();
  // The wait left is judged when the operation runs, not when it is queued. Tick 203 is 202 steps
  // of 40 ms, or 8080 ms, which leaves 1920 of the 10000. The wave then comes by itself at 251,
  // after 250 full ticks.
  runTo(195);  // 7760 ms elapsed: more than 2000 ms left, but not at its tick 203
  scene->startFightImmediate();
  runTo(260);
  EXPECT_EQ(firstSpawn, 251);
}

// The credit is the wave's wait less the time since the previous wave. Wave 2 waits 8600 ms, and
// from tick 50 to 100 there pass 50 times 40, or 2000 ms, so 6600 is left. At 300 the 10000 ms
// passed exceed the wait, and the result stops at 0 instead of going negative.
TEST_F(SceneOperationsTest, TheForcedWaveCreditIsTheWaitLeft) {
  params.monsterBornTemplates = {bornRow(1), bornRow(2, 8600), bornRow(3, 5000)};
  build(0);
  std::vector<int> credits;
  scene->hooks.compensatePrincessCD = [&](int ms) { credits.push_back(ms); };
  scene->hooks.bornMonster = [](int) {};  // the waves stand still: the case sets the wave state itself
  scene->playGame();
  runTo(100);
  scene->battleSceneData().setBatchIndex(2);
  scene->battleSceneData().lastTick = 50;  // the previous wave 2000 ms ago
  EXPECT_EQ(scene->getNextBatchCompensate(), 6600);
  scene->compensatePrincessCD(scene->getNextBatchCompensate());
  runTo(300);  // the wait has passed
  EXPECT_EQ(scene->getNextBatchCompensate(), 0);
  scene->battleSceneData().setBatchIndex(1);
  EXPECT_EQ(scene->getNextBatchCompensate(), 0) << "the first wave has no wait";
  EXPECT_EQ(credits, std::vector<int>{6600});

  // Next wave: only with the permission; it sets the flag at its tick.
  scene->nextBatch();
  runTo(320);
  EXPECT_FALSE(scene->battleSceneData().forceNextBatch);
  // The permission is used up by the click. The operation queued at 320 has a delay of 8 ticks, so
  // the flag is still down at 327 and up at 328.
  scene->isCanDoNextBatch = true;
  scene->nextBatch();
  EXPECT_FALSE(scene->isCanClickNextBatch());
  runTo(327);
  EXPECT_FALSE(scene->battleSceneData().forceNextBatch);
  runTo(328);
  EXPECT_TRUE(scene->battleSceneData().forceNextBatch);
}

// Listens for the end of the battle and notes whether it was won and at which tick, so a test can
// check the outcome, its moment and that it came once.
class SceneEndTest : public battletest::SceneFixture {
 protected:
  SceneEndTest() {
    QXFunctionManager::instance().registerFunction(QXGlobaldef::BATTLE_END, QXFunctionId{this, this},
                                                   [this](const QXFunctionArgs& args) {
                                                     ends.push_back({args.get<bool>(0), tick()});
                                                     if (clearOnEnd) battleClock().clearTimer();
                                                   });
  }
  // Meets the conditions on spawning, with waves counted from 1. What then holds victory back is a
  // monster still in the list, which is why some tests put one there.
  void allSpawned() {
    auto& data = scene->battleSceneData();
    data.bornMonsterFinished = true;
    for (int wave = 1; wave <= data.batchSum; ++wave) data.monsterBatchFinishedMap[wave] = true;
  }
  std::vector<std::pair<bool, int>> ends;
  // When set, the end handler also clears the clock, and does so from inside the tick that ended
  // the battle.
  bool clearOnEnd = false;
};

TEST_F(SceneEndTest, VictoryComesOneTickAfterTheLastMonsterIsGone) {
  build(0);
  allSpawned();
  scene->monsterList().push_back(std::make_shared<QXMonster>(std::make_shared<QXMonsterTemplate>()));
  ProbeTask disposer([&](int t) {
    if (t == 30) scene->monsterList().clear();
  });
  scene->playGame();
  // The probe joins the clock after the scene, so at tick 30 it empties the list when the scene
  // has already had its turn. The scene notices at 31.
  battleClock().addTask(disposer);
  runTo(40);
  EXPECT_EQ(ends, (std::vector<std::pair<bool, int>>{{true, 31}})) << "announced once";
  EXPECT_TRUE(QXSession::battleEnd());
  UserOperation late;
  late.tickCount = 50;
  scene->addUserOperationData(late, Op::USER_OPERATION_TIYE_FOCUS_MONSTER);
  EXPECT_TRUE(scene->userOperations().empty()) << "nothing is queued after the end";
}

// Of two lives one goes at 10 and the last at 12, and the end is announced from within that
// loseLife call. The task behind had run in ticks 1 to 11, hence 11: clearing the clock must also
// stop the rest of the running tick.
TEST_F(SceneEndTest, DefeatInsideTheLeakClearsTheClockFromInsideTheTick) {
  clearOnEnd = true;
  build(0, BattleSession::FIGHT_TYPE_SINGLE, 2);
  int after = 0;
  ProbeTask leak([&](int t) {
    if (t == 10) scene->loseLife(1);
    if (t == 12) scene->loseLife(1);
  });
  ProbeTask behind([&](int) { ++after; });
  scene->playGame();
  battleClock().addTask(leak);
  battleClock().addTask(behind);
  runTo(20);
  EXPECT_EQ(ends, (std::vector<std::pair<bool, int>>{{false, 12}}));
  EXPECT_EQ(after, 11) << "the task behind the leak no longer runs in the ending tick";
  EXPECT_EQ(scene->getCurrentLife(), 0);
}

TEST_F(SceneEndTest, AnEndHandlerMayDisposeTheSceneFromInsideItsTick) {
  build(0);
  allSpawned();
  // Watches the scene without keeping it alive, so it expires once the fixture's pointer and
  // whatever held the scene during the event have let go.
  std::weak_ptr<QXScene> weak = scene;
  // The second id differs from the fixture's, so this handler is added beside it. The one entry in
  // ends shows that the fixture's own handler ran too.
  QXFunctionManager::instance().registerFunction(QXGlobaldef::BATTLE_END, QXFunctionId{this, &weak},
                                                 [this](const QXFunctionArgs&) {
                                                   battleClock().clearTimer();
                                                   scene->dispose();
                                                   scene = nullptr;
                                                 });
  scene->playGame();
  ticks(3);  // won in the update of tick 1, inside the scene's own task
  EXPECT_EQ(ends.size(), 1U);
  EXPECT_TRUE(weak.expired()) << "released once the event is over";
  EXPECT_EQ(QXSession::currentScene(), nullptr);
}

// With the spawning done and no monster left, a trial still goes on to tick 20 without an end. In
// the single fight, losing one of two lives at 5 while the last monster goes is no defeat: the win
// follows at 6.
TEST_F(SceneEndTest, TrialsAreNeverWonAndTheTwoLivesCase) {
  build(0, BattleSession::FIGHT_TYPE_TRIALS_FIGHT, 2);
  allSpawned();
  scene->playGame();
  runTo(20);
  EXPECT_TRUE(ends.empty());
  scene->dispose();
  // This flag belongs to the session and outlives the scene, so it is reset before the second
  // battle is built.
  QXSession::battleEnd() = false;
  build(0, BattleSession::FIGHT_TYPE_SINGLE, 2);
  allSpawned();
  scene->monsterList().push_back(std::make_shared<QXMonster>(std::make_shared<QXMonsterTemplate>()));
  ProbeTask leak([&](int t) {
    if (t == 5) {
      scene->loseLife(1);
      scene->monsterList().clear();
    }
  });
  scene->playGame();
  battleClock().addTask(leak);
  runTo(10);
  EXPECT_EQ(ends, (std::vector<std::pair<bool, int>>{{true, 6}}));
}

}  // namespace

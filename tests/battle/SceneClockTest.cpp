// The scene on the battle clock: the order of work in one tick, the
// pre-fight wait and obstacle time, pause and play by fight type, the hold
// after a tick-too-quick notice, and the teardown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/scene/UserOperation.h"
#include "core/IAppStatus.h"
#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXProxyTimerManager.h"
#include "battle/objects/QXBattleEndPointMovie.h"
#include "battle/scene/QXSceneObjectContainer.h"
#include "templates/QXTemplateDataManager.h"
#include "tests/templates/BattleTablesFixture.h"
#include "tests/battle/MapFixture.h"
#include "tests/battle/SceneFixture.h"

namespace {

using battletest::ProbeTask;

class SceneClockTest : public battletest::SceneFixture {};

// Tasks run in the order they joined the clock. One probe joins before the scene is built and the
// other after playGame, so they bracket the scene's own work. Each entry carries its tick, so one
// flat list proves the order inside a tick and across two.
TEST_F(SceneClockTest, OneTickRunsEarlierTasksTheSceneTheFightTimerThenLaterTasks) {
  std::vector<std::string> order;
  ProbeTask before([&](int t) { order.push_back("before@" + std::to_string(t)); });
  battleClock().addTask(before);
  build(0);
  scene->hooks.bornMonster = [&](int t) { order.push_back("update@" + std::to_string(t)); };
  scene->hooks.drawBeamShots = [&](int t) { order.push_back("fightTimer@" + std::to_string(t)); };
  scene->hooks.towerCreateAnimation = [&](int t) { order.push_back("creating@" + std::to_string(t)); };
  scene->hooks.execute[UserOperation::USER_OPERATION_TIYE_FOCUS_MONSTER] = [&](const UserOperation& op) {
    order.push_back("operation@" + std::to_string(op.tickCount));
  };
  scene->playGame();
  ProbeTask after([&](int t) { order.push_back("after@" + std::to_string(t)); });
  battleClock().addTask(after);
  UserOperation focus;
  // Dated tick 2, the operation must stay queued through tick 1. It then runs between the scene's
  // update and the fight timer of its own tick.
  focus.tickCount = 2;
  scene->addUserOperationData(focus, UserOperation::USER_OPERATION_TIYE_FOCUS_MONSTER);
  runTo(2);
  // The creating animation joins the clock at tick 1, behind every task already on it.
  EXPECT_EQ(order, (std::vector<std::string>{"before@1", "update@1", "fightTimer@1", "after@1", "before@2",
                                             "update@2", "operation@2", "fightTimer@2", "after@2", "creating@2"}));
}

TEST_F(SceneClockTest, TheWaitEndsObstacleTimeAndThenStartsSpawning) {
  // A tick is 40 ms, so a wait of 10000 is 250 ticks and spawning starts on tick 251. Obstacle
  // time ends when 3000 ms are left: 7000 / 40 = 175, seen on tick 176. With a wait of 3000 or 0
  // it is over on the first tick.
  struct Case {
    double delay;
    int obstacleTimeEnds;
    int spawningStarts;
  } cases[] = {{10000, 176, 251}, {0, 1, 1}, {3000, 1, 76}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delay);
    build(c.delay);
    int obstacleEnd = 0, firstSpawn = 0;
    scene->hooks.bornMonster = [&](int t) {
      if (!firstSpawn) firstSpawn = t;
    };
    // The probe joins after playGame, so it reads the flag once the scene has done its work for
    // that tick. Zero means not seen yet, which works because the first tick is 1.
    ProbeTask probe([&](int t) {
      if (!obstacleEnd && !scene->isAddObstacleTime) obstacleEnd = t;
    });
    scene->playGame();
    battleClock().addTask(probe);
    runTo(c.spawningStarts + 2);
    EXPECT_EQ(obstacleEnd, c.obstacleTimeEnds);
    EXPECT_EQ(firstSpawn, c.spawningStarts);
    EXPECT_TRUE(scene->startBornMonster);
    EXPECT_EQ(scene->battleSceneData().delay, 0);
    battleClock().removeTask(probe);
    scene->dispose();
    scene = nullptr;
  }
}

TEST_F(SceneClockTest, PauseAndPlayAreRefusedByFightType) {
  // Being online and refusing a pause are separate: the boss fight is offline and still runs on.
  // While a pause holds, the outer ticks pass but the battle tick stays at 10; a refused pause
  // lets 20 more through, to 30.
  struct Case {
    int type;
    bool online;
    bool pauses;
  } cases[] = {{BattleSession::FIGHT_TYPE_SINGLE, false, true},
               {BattleSession::FIGHT_TYPE_ONLINE, true, false},
               {BattleSession::FIGHT_TYPE_BOSS_FIGHT, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    build(0, c.type);
    ASSERT_EQ(scene->isOnlineFight(), c.online);
    scene->playGame();
    runTo(10);
    scene->pause();
    ticks(20);
    EXPECT_EQ(tick(), c.pauses ? 10 : 30);
    EXPECT_EQ(scene->battleSceneData().paused, c.pauses);
    EXPECT_EQ(scene->sceneMouseEnabled, !c.pauses);
    // After a refused pause, play() must not disturb the running clock: 30 + 5 = 35. After a real
    // one the count goes on from 10 to 15.
    scene->play();
    ticks(5);
    EXPECT_EQ(tick(), c.pauses ? 15 : 35) << "nothing is caught up after a pause";
    scene->dispose();
    scene = nullptr;
  }
}

// The device's activation hooks, as the launcher kit hands them over.
class HookedAppStatus final : public IAppStatus {
 public:
  // Kept public so a test can fire them as the device would. An empty function means that no
  // handler is installed, which the tests use to see whether a scene has taken its hooks off.
  std::function<void()> activate, deactivate;
  void setBackHandler(std::function<void()>) override {}
  void setActivateHandler(std::function<void()> handler) override { activate = std::move(handler); }
  void setDeactivateHandler(std::function<void()> handler) override { deactivate = std::move(handler); }
  bool useSDKExit() const override { return false; }
  void exit() override {}
  void hideFloatButton() override {}
};

TEST_F(SceneClockTest, LeavingTheApplicationPausesTheFightAndComingBackPlaysIt) {
  struct Case {
    int type;
    bool pausedWhileAway;
  } cases[] = {{BattleSession::FIGHT_TYPE_SINGLE, true},
               {BattleSession::FIGHT_TYPE_ONLINE, false},
               {BattleSession::FIGHT_TYPE_BOSS_FIGHT, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Each round gets a new object, installed before build, because the scene hands over its
    // handlers while it is being built.
    const auto app = std::make_shared<HookedAppStatus>();
    QXCoreServices::installAppStatus(app);
    build(0, c.type);
    ASSERT_TRUE(app->activate && app->deactivate);
    scene->playGame();
    runTo(10);
    // Leaving follows the same rule by fight type as pause(): the single fight stops at 10, the
    // other two run on to 30.
    app->deactivate();
    ticks(20);
    EXPECT_EQ(tick(), c.pausedWhileAway ? 10 : 30);
    EXPECT_EQ(scene->battleSceneData().paused, c.pausedWhileAway);
    app->activate();
    ticks(5);
    EXPECT_EQ(tick(), c.pausedWhileAway ? 15 : 35);
    EXPECT_FALSE(scene->battleSceneData().paused);
    scene->dispose();
    EXPECT_FALSE(app->activate || app->deactivate) << "a disposed scene leaves no hook behind";
    scene = nullptr;
  }
  QXCoreServices::installAppStatus(nullptr);
}

// Three rules in turn. Coming back resumes a pause made by hand, so the tick goes from 10 to 13.
// After stopFight it must not, so the tick stays at 13. Once a scene's hooks are taken off, its
// dispose leaves alone whatever handler sits there by then.
TEST_F(SceneClockTest, ComingBackPlaysAFightPausedByHandButNoStoppedFightAndOnlyItsOwnSceneTakesTheHooksOff) {
  const auto app = std::make_shared<HookedAppStatus>();
  QXCoreServices::installAppStatus(app);
  build(0);
  scene->playGame();
  runTo(10);
  scene->pause();
  app->activate();
  ticks(3);
  EXPECT_EQ(tick(), 13);
  // A stopped fight (ended, or halted on a fault with its clock paused) is not set running again.
  QXProxyTimerManager::defaultInstance().setPause(true);
  scene->stopFight();
  app->deactivate();
  app->activate();
  ticks(3);
  EXPECT_EQ(tick(), 13);
  // A scene without its hooks (taken off by a battle-exit route) leaves a newer scene's in place.
  scene->removeAppEvent();
  EXPECT_FALSE(app->activate);
  // This empty handler plays the newer scene's; it has to survive the old scene's dispose.
  app->activate = [] {};
  scene->dispose();
  EXPECT_TRUE(app->activate);
  scene = nullptr;
  QXCoreServices::installAppStatus(nullptr);
}

TEST_F(SceneClockTest, TickTooQuicklyHoldsTheBattleClockForBeyondTickToolTicks) {
  build(0, BattleSession::FIGHT_TYPE_ONLINE);
  scene->playGame();
  runTo(100);
  // Function 12001 carries the notice, with the length of the hold in beyondTick. The hold is
  // counted on the tool clock, which keeps running while the battle clock stands at 100; counted
  // on the battle clock it could never end.
  QXFunctionManager::instance().executeFunction(std::to_string(12001),
                                                runtime::amf::Value::object({{"beyondTick", 30}}));
  EXPECT_TRUE(scene->isHeld());
  EXPECT_FALSE(scene->sceneMouseEnabled);
  const int toolStart = toolClock().getCurrentTick();
  ticks(29);
  EXPECT_EQ(tick(), 100);
  // The 30th tool tick releases the hold without moving the battle clock itself: the three ticks
  // that follow bring it to 103, not 104.
  ticks(1);
  EXPECT_EQ(toolClock().getCurrentTick() - toolStart, 30);
  EXPECT_FALSE(scene->isHeld());
  EXPECT_TRUE(scene->sceneMouseEnabled);
  EXPECT_FALSE(scene->battleSceneData().paused) << "the paused flag is not touched";
  ticks(3);
  EXPECT_EQ(tick(), 103) << "the clock carries on from where it stopped";
}

TEST_F(SceneClockTest, PlayingAgainResetsTheClockWithOneFightTimer) {
  build(0);
  int beams = 0;
  scene->hooks.drawBeamShots = [&](int) { ++beams; };
  scene->playGame();
  runTo(5);
  scene->playGame();
  EXPECT_EQ(tick(), 0);
  runTo(3);
  // 5 beams before the restart and 3 after it. A first fight timer left on the clock would fire
  // beside the new one and give 5 + 6 = 11.
  EXPECT_EQ(beams, 8);
}

TEST_F(SceneClockTest, DisposeLeavesTheClocksClosesTheBattleAndTheBus) {
  build(0, BattleSession::FIGHT_TYPE_ONLINE);
  int spawns = 0;
  scene->hooks.bornMonster = [&](int) { ++spawns; };
  scene->playGame();
  // Starts a hold that is still pending at dispose, so the ticks below pass the moment at which it
  // would end; that must not reach the disposed scene.
  QXFunctionManager::instance().executeFunction(std::to_string(12001),
                                                runtime::amf::Value::object({{"beyondTick", 5}}));
  ASSERT_EQ(QXSession::currentScene(), scene);
  // Shows whether something still owns the scene: once the fixture's pointer is dropped, one
  // forgotten owning reference in a clock, the session or the bus would keep it alive.
  std::weak_ptr<QXScene> weak = scene;
  scene->dispose();
  EXPECT_EQ(QXSession::currentScene(), nullptr);
  EXPECT_EQ(BattleContext::find(), nullptr);
  scene = nullptr;
  EXPECT_TRUE(weak.expired()) << "nothing holds a disposed scene";
  ticks(10);
  EXPECT_EQ(spawns, 0);
  // Broadcasts after the end reach no scene.
  QXFunctionManager::instance().executeFunction(std::to_string(31009),
                                                runtime::amf::Value::object({{"result", 888}, {"tickCount", 3}}));
}

TEST_F(SceneClockTest, InitPaysTheFirstRowOfWaveOneAndSetsTheLifeCount) {
  // The battle starts at batch 2, yet the power paid at init is the 150 of wave 1's row, not the
  // 70 of wave 2.
  params.monsterBornTemplates = {bornRow(1, 0, 150), bornRow(2, 5000, 70)};
  params.firstBatchIndex = 2;
  params.maxLossMonsterNum = 1;
  // These settings are given in both builds, but just a build with QX_TEST_PLATFORM_TOOLS acts on
  // them: 5 + 1 = 6 lives there, 5 otherwise.
  params.isTestPlatform = true;
  params.fightOverImmediate = 1;
  build(600000, BattleSession::FIGHT_TYPE_SINGLE, 5);
  EXPECT_EQ(scene->battleSceneData().fightPowerData.getValue(), 150);
  EXPECT_EQ(scene->battleSceneData().getBatchIndex(), 2);
  EXPECT_EQ(scene->battleSceneData().batchSum, 2);
#ifdef QX_TEST_PLATFORM_TOOLS
  EXPECT_EQ(scene->getMaxLife(), 6) << "the test platform's extra life";
  EXPECT_TRUE(scene->stopImmediateVisible());
#else
  EXPECT_EQ(scene->getMaxLife(), 5) << "release builds have no extra lives";
  EXPECT_FALSE(scene->stopImmediateVisible());
#endif
  EXPECT_EQ(scene->batchNumText.rfind("2/2", 0), 0U) << scene->batchNumText;
}

}  // namespace

namespace {

class SceneCentringTest : public battletest::SceneFixture {};

TEST_F(SceneCentringTest, DragBoundsAroundTheCentredPosition) {
  params.mapWidth = 1000;
  params.mapHeight = 600;
  tollgate = nullptr;
  build(600000);
  // No grid and no centre point: the map's own centre, logged.
  tollgate->width = 0;
  tollgate->height = 80;
  scene->centerScene();
  const auto rect = scene->getCenterRect();
  EXPECT_EQ(rect.width, 200);
  EXPECT_EQ(rect.height, 280);
  // The middle of the bounds is the centred position, so a drag goes equally far both ways: x runs
  // from -200 to 0, where the map's edges meet those of the 800 wide view.
  EXPECT_EQ(rect.x + rect.width / 2, -100);  // (800 - 1000) / 2
  EXPECT_EQ(rect.y + rect.height / 2, -60);   // (480 - 600) / 2
  EXPECT_EQ(scene->x(), -100);
  EXPECT_EQ(scene->y(), -60);
  tollgate->width = 400;
  EXPECT_EQ(scene->getCenterRect().width, 200) << "kept until the next centring";
  scene->centerScene();
  EXPECT_EQ(scene->getCenterRect().width, 600);
}

}  // namespace

namespace {

class SceneMapTest : public battletest::SceneFixture {
 protected:
  // The classes are registered here so that they are known before a test builds its scene.
  // mc_gravityPoint at (15, 10) is the middle of the 30 by 20 mark and is the point that has to
  // land on the cell.
  SceneMapTest() {
    addClasses(battletest::classes({
        R"({ "name": "alice_build_51", "size": [96, 120] })",
        R"({ "name": "common.SurfaceElement", "size": [30, 20], "frames": 4, "children": [
             { "name": "mc_gravityPoint", "kind": "point", "x": 15, "y": 10 } ] })",
        R"({ "name": "EP_idle", "size": [40, 40], "frames": 3 })",
        R"({ "name": "alice_build_56", "size": [40, 40], "children": [
             { "name": "idle", "class": "EP_idle" }, { "name": "breath", "class": "EP_idle" },
             { "name": "knee", "class": "EP_idle" } ] })",
    }));
  }
};

TEST_F(SceneMapTest, TheGridTheRoadsAndTheDecorationsOfTheTheme) {
  QXTemplateDataManager::init();
  ASSERT_EQ(battletables::loadTableText("surface_element.txt", "id\ttype\tdescription\tvalue_1\n1\t1\t攻击提高\t10\n"), "");
  auto rows = battletest::loadGrid(battletest::readGridFixture("grid_fixture.txt"));
  params.gridTeplateMap = std::make_shared<MapData::GridFileRows>(rows->getValueMap());
  params.mapWidth = 1000;
  params.mapHeight = 700;
  // Shapes the tollgate row during build, so it has to be set before that call. The theme is what
  // brings in the alice decorations.
  shapeTollgate = [](QXTollgateTemplate& row) {
    row.row_num = 6;
    row.col_num = 6;
    row.theme_id = "alice";
  };
  build(600000);
  ASSERT_NE(scene->battleMapData(), nullptr);
  EXPECT_EQ(scene->battleSceneData().monsterRoadPathMap.size(), 2U) << "a road from each start cell";
  scene->addDecorators();
  ASSERT_NE(scene->endMovie(), nullptr) << "alice_build_56 is an end-point name";
  EXPECT_EQ(scene->endMovie()->sourceID(), "alice_build_56");
  int decorations = 0;
  const auto& strips = scene->sceneObjectContainer();
  for (std::size_t i = 0; i < strips.stripCount(); ++i) decorations += static_cast<int>(strips.strip(i)->numChildren());
  EXPECT_EQ(decorations, 3) << "two decorations and the surface element";
  // The offset point stands on the cell's layout point + (map width / 2, 150 + 12).
  const auto layout = scene->battleMapData()->getGridLayoutPoint(4, 2);
  const auto& at = scene->endMovie()->getGravityPoint();
  EXPECT_EQ(at.x, layout.x + 500);
  EXPECT_EQ(at.y, layout.y + 162);
  const auto& mark = scene->battleMapData()->getSurfaceElementGrids().at(0);
  const auto markLayout = scene->battleMapData()->getGridLayoutPoint(mark->rowIndex, mark->colIndex);
  bool placed = false;
  for (std::size_t i = 0; i < strips.stripCount(); ++i) {
    for (std::size_t c = 0; c < strips.strip(i)->numChildren(); ++c) {
      // The cast gives null for a child that is not a scene object, and the name tells the mark
      // from the other decorations.
      auto* object = dynamic_cast<QXSceneObject*>(strips.strip(i)->childAt(c));
      if (object && object->name() == "surfaceElement") {
        placed = object->getGravityPoint(true) == runtime::display::Point{markLayout.x + 500, markLayout.y + 162};
      }
    }
  }
  EXPECT_TRUE(placed) << "the mark's gravity point on its cell";
}

}  // namespace

namespace {

TEST_F(SceneMapTest, TrialsMarkersCountThePreFightWaitDown) {
  addClasses(battletest::classes({R"({ "name": "common.MonsterStartBornGuide", "size": [40, 40], "frames": 6 })"}));
  auto rows = battletest::loadGrid(battletest::readGridFixture("grid_fixture.txt"));
  params.gridTeplateMap = std::make_shared<MapData::GridFileRows>(rows->getValueMap());
  auto born = [](int keyPoint) {
    auto row = bornRow(1);
    row->key_point_id = keyPoint;
    return row;
  };
  // Starts 101 and 102 have roads; 50 is no start; 103 has no road (a warning).
  params.monsterBornTemplates = {born(101), born(50), born(103), born(102)};  // one group: the trials order is [1]
  shapeTollgate = [](QXTollgateTemplate& row) {
    row.row_num = 6;
    row.col_num = 6;
  };
  build(600000, BattleSession::FIGHT_TYPE_TRIALS_FIGHT);
  scene->playGame();
  runTo(25);
  EXPECT_EQ(scene->monsterBornCoolDownTexts(), (std::vector<std::string>{"", ""}));
  runTo(26);
  // The wait is 600000 ms, ten minutes. On tick 26 one second has passed and the texts show 9:59;
  // 25 * 60 ticks later another minute is gone. Four rows give two texts because two of their
  // starts have roads.
  EXPECT_EQ(scene->monsterBornCoolDownTexts(), (std::vector<std::string>{"00:09:59", "00:09:59"}));
  runTo(26 + 25 * 60);
  EXPECT_EQ(scene->monsterBornCoolDownTexts().at(0), "00:08:59");
  scene->hideMonsterBornGuidePanel();
  EXPECT_TRUE(scene->monsterBornCoolDownTexts().empty());
  ticks(30);  // the timer is gone with the panel's texts
}

}  // namespace

namespace {

class SceneLayersTest : public battletest::SceneFixture {};

// Adding a bullet puts it both on the layer and on the clock, and removing must undo both: left on
// the clock, it would go on being ticked unseen. The test keeps its own pointer, so the bullet can
// still be asked about after removal and dispose.
TEST_F(SceneLayersTest, BulletsRideTheBulletLayerAndTheBattleClock) {
  build(600000);
  auto bullet = std::make_shared<QXSceneObject>();
  scene->addBullet(bullet);
  EXPECT_EQ(scene->bulletLayer().numChildren(), 1U);
  EXPECT_TRUE(battleClock().hasTask(*bullet));
  scene->removeBullet(*bullet);
  EXPECT_EQ(scene->bulletLayer().numChildren(), 0U);
  EXPECT_FALSE(battleClock().hasTask(*bullet));
  scene->addBullet(bullet);
  scene->dispose();
  EXPECT_FALSE(battleClock().hasTask(*bullet)) << "dispose takes every bullet off the clock";
  scene = nullptr;
}

}  // namespace

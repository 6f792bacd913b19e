// The battle repair through the battle module: the battle is built again and
// fast-forwarded behind its cover to the tick it stood at, with the inputs
// the old scene had queued played again; afterwards it must stand, and go on,
// exactly as a battle never interrupted. An online fight repairs itself when
// a record of the server's arrives after its tick.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/module/BattleControlBar.h"
#include "battle/module/BattleRepair.h"
#include "battle/module/BattleSession.h"
#include "battle/module/QXBattle.h"
#include "battle/module/QXPrincessPaidUse.h"
#include "battle/objects/BitmapClipManager.h"
#include "battle/replay/BattleCheckpoint.h"
#include "battle/replay/BattleInput.h"
#include "battle/replay/BattleRecorder.h"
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
#include "runtime/Log.h"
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

  // An offline battle of tollgate 1 on its clock (a random fight with these box limits when given).
  void startOffline(std::optional<Value> boxArray = std::nullopt) {
    if (battle) battle->onRemove();
    fake.heldMovies.clear();  // the last battle's theme
    BattleSession::currentTollgate() = 1;
    BattleSession::isRandomFight() = boxArray.has_value();
    battle = std::make_shared<QXBattle>(services());
    battle->preInit();
    if (boxArray) {
      Value body = participant(
          "u1", Value::array({warrior(10001, 1, 1), warrior(10001, 2, 1), warrior(10002, 3, 2)}),
          Value::array({princess(1, 11)}));
      body.set("formulaVersion", 7);
      body.set("boxArray", *boxArray);
      fightData.recvFightInfo(body);
    } else {
      offlineFightInfo();
    }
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

// The server's record of a call of the next wave, for tick `at`.
void broadcastNextBatch(int at) {
  QXFunctionManager::instance().executeFunction(std::to_string(QXDownwardProtocol::NEXT_BATCH),
                                                Value::object({{"userId", "u1"}, {"tickCount", at}}));
}

bool battleClockTicking() { return QXProxyTimerManager::defaultInstance().getTimerMamager().ticking(); }

// A recording of an online fight goes on across its repair as a recorded run
// has it (it follows the new scene on "[battle]repair: from"): a record that
// arrives while the short repair runs is kept, and nothing the repair plays
// again, or its fast-forward queues again, is recorded twice.
TEST_F(BattleRepairTest, ARecordingKeepsARecordThatArrivesDuringTheRepairAndNothingTwice) {
  constexpr int kStamped = 60, kArrivalFor = 150, kEnd = 300;
  using Inputs = std::vector<std::pair<int, int>>;  // (type, tick) of each recorded input
  const auto inputsOf = [](const GoldenBattle& b) {
    Inputs out;
    for (const auto& entry : b.operations)
      if (entry.input) out.emplace_back(entry.op.type, entry.op.tickCount);
    std::sort(out.begin(), out.end());
    return out;
  };
  const auto byQueueTick = [](const auto& a, const auto& b) { return a.queuedAt < b.queuedAt; };

  // Both records in time.
  startOnline();
  auto recorder = std::make_unique<BattleRecorder>(battle->battleScene(), GoldenBattle{}, battleClockTicking);
  std::size_t next = 0;
  runTo(50, {}, next);
  broadcastFightImmediate(kStamped);
  runTo(100, {}, next);
  broadcastNextBatch(kArrivalFor);
  runTo(kEnd, {}, next);
  const auto onTime = BattleCheckpoint::take(scene(), kEnd).mark.hash;
  const GoldenBattle untouched = recorder->finish(true, kEnd);
  ASSERT_EQ(inputsOf(untouched), (Inputs{{Op::USER_OPERATION_TIYE_FIGHT_IMMEDIATE, kStamped},
                                         {Op::USER_OPERATION_TIYE_NEXT_BATCH, kArrivalFor}}));

  // The start comes late: a repair, and the next wave's record comes in the middle of its fast-forward.
  startOnline();
  recorder = std::make_unique<BattleRecorder>(battle->battleScene(), GoldenBattle{}, battleClockTicking);
  auto previousSink = runtime::setLogSink([&](runtime::LogLevel, std::string_view line) {
    if (line.starts_with("[battle]repair: from")) recorder->follow(QXSession::currentScene());
  });
  int arrivedAt = -1;
  QXTimerManager& battleClock = QXProxyTimerManager::defaultInstance().getTimerMamager();
  battleClock.setTickObserver({[&](int lastTick) {
                           if (arrivedAt >= 0 || lastTick < 30 || !battle->repair() || !battle->repair()->repairing())
                             return;
                           arrivedAt = lastTick;
                           broadcastNextBatch(kArrivalFor);
                         },
                         [](int) {}});
  next = 0;
  runTo(70, {}, next);
  broadcastFightImmediate(kStamped);
  for (int frame = 0; frame < 50 && !(battle->repair() && battle->repair()->repairs() == 1 &&
                                      !battle->repair()->repairing());
       ++frame)
    loop.advance(40);
  runtime::setLogSink(std::move(previousSink));
  ASSERT_NE(battle->repair(), nullptr);
  ASSERT_EQ(battle->repair()->repairs(), 1);
  ASSERT_GE(arrivedAt, 30) << "the next wave's record came while the repair ran";
  EXPECT_LT(arrivedAt, battle->repair()->targetTick());
  runTo(kEnd, {}, next);
  battleClock.setTickObserver({});
  EXPECT_EQ(BattleCheckpoint::take(scene(), kEnd).mark.hash, onTime) << "the record reached the battle";
  const GoldenBattle repaired = recorder->finish(true, kEnd);
  EXPECT_EQ(inputsOf(repaired), inputsOf(untouched)) << "each input once, the one that came during the repair too";
  EXPECT_EQ(repaired.operations.size(), untouched.operations.size()) << "the battle's own operations once";
  EXPECT_TRUE(std::is_sorted(repaired.operations.begin(), repaired.operations.end(), byQueueTick));
}

// What the player paid for is no part of the fight's course, so no rebuild
// may undo it: the paid clearings so far (the next one's price, the skin's
// count), and a request still waiting, whose answer then lands in the new
// battle (the gold shown, the count) instead of going unheard.
TEST_F(BattleRepairTest, PaidPrincessClearingsSurviveTheRepair) {
  struct Case {
    const char* what;
    QXPrincessPaidUse::Carried before;
    bool answered;  // the server's answer (2 used, 400 gold) comes after the repair
    std::int32_t usedAfter;
  };
  const Case cases[] = {
      {"two paid", {2, false, 0}, false, 2},
      {"one paid, the second waiting", {1, true, 0}, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startOffline();
    std::optional<std::int32_t> gold;
    battle->setGold = [&gold](std::int32_t g) { gold = g; };
    std::size_t next = 0;
    runTo(100, {}, next);
    battle->princessPaidUse()->carryOn(c.before);
    battle->commandHooks.setClearCount(c.before.usedCount);
    const std::int32_t price = battle->princessPaidUse()->getGold();
    QXFunctionManager::instance().executeFunction("onRepairBattle");
    for (int frame = 0; frame < 50 && battle->repair()->repairing(); ++frame) loop.advance(40);
    ASSERT_FALSE(battle->repair()->repairing());
    QXPrincessPaidUse& paid = *battle->princessPaidUse();
    EXPECT_EQ(paid.usedCount(), c.before.usedCount);
    EXPECT_EQ(paid.getGold(), price) << "the next clearing costs what it did";
    EXPECT_EQ(battle->commandHooks.clearCount(), c.before.usedCount) << "the skin's count, on the new bar";
    EXPECT_EQ(battle->controlBar()->getPrincessSkillClearCount(), c.before.usedCount);
    EXPECT_EQ(paid.waiting(), c.before.waiting);
    if (c.answered) {
      QXFunctionManager::instance().executeFunction(
          std::to_string(QXDownwardProtocol::IMMED_USE_PRINCESS),
          Value::object({{"result", 888}, {"usedCount", 2}, {"gold", 400}, {"key", "k2"}}));
    }
    EXPECT_EQ(paid.usedCount(), c.usedAfter);
    EXPECT_EQ(gold, c.answered ? std::optional<std::int32_t>(400) : std::nullopt);
    EXPECT_FALSE(paid.waiting());
    if (c.answered) {
      EXPECT_EQ(battle->commandHooks.clearCount(), c.usedAfter);
    }
  }
}

// A request carried across a repair still ends without an answer: its time-out starts again.
TEST_F(BattleRepairTest, ACarriedPaidRequestStillTimesOut) {
  startOffline();
  std::size_t next = 0;
  runTo(100, {}, next);
  battle->princessPaidUse()->carryOn({0, true, 0});
  QXFunctionManager::instance().executeFunction("onRepairBattle");
  for (int frame = 0; frame < 50 && battle->repair()->repairing(); ++frame) loop.advance(40);
  ASSERT_TRUE(battle->princessPaidUse()->waiting());
  for (int frame = 0; frame <= QXPrincessPaidUse::REPLY_TIMEOUT_TOOL_TICKS && battle->princessPaidUse()->waiting();
       ++frame)
    loop.advance(40);
  EXPECT_FALSE(battle->princessPaidUse()->waiting()) << "the player can ask again";
}

// A random fight's treasure boxes are the device's draws, not the fight's
// seed (no other client shares them), so a rebuilt battle cannot draw them
// again alike: it is given the kinds of the monsters made so far, and stands
// at the repair's tick exactly where the old one stood, boxes and hit points.
TEST_F(BattleRepairTest, ARepairedRandomFightKeepsTheBoxesItsMonstersCarried) {
  std::string wave = "id\ttollgate_id\tkey_point_id\tmonster_ids\tbatch_num\tbegin_food\n1\t1\t100\t";
  for (int i = 0; i < 24; ++i) wave += "13002,";
  wave += "\t1\t2000\n";
  ASSERT_EQ(loadText("tollgate_monster_born.txt", wave), "");
  // Each kind at 10 of 24: a monster carries a box more often than not, and the kinds vary.
  startOffline(Value::array({10, 10, 10}));
  std::size_t next = 0;
  const std::vector<Input> start = {{1, [](QXScene& s) { s.startFightImmediate(); }}};
  runTo(30, start, next);
  int at = 30;
  for (; scene().boxKinds().size() < 12 && at < 1500; at += 10) runTo(at + 10, start, next);
  const std::vector<int> kinds = scene().boxKinds();
  ASSERT_GE(kinds.size(), 12u) << "monsters made by tick " << at;
  ASSERT_GT(std::set<int>(kinds.begin(), kinds.end()).size(), 2u) << "the kinds vary";
  const BattleCheckpoint stood = BattleCheckpoint::take(scene(), at);

  std::optional<BattleCheckpoint> reached;
  QXTimerManager& battleClock = QXProxyTimerManager::defaultInstance().getTimerMamager();
  battleClock.setTickObserver({[](int) {},
                         [&](int ran) {
                           if (ran == at && battle->repair() && battle->repair()->repairing())
                             reached = BattleCheckpoint::take(scene(), at);
                         }});
  QXFunctionManager::instance().executeFunction("onRepairBattle");
  for (int frame = 0; frame < 50 && battle->repair()->repairing(); ++frame) loop.advance(40);
  battleClock.setTickObserver({});
  ASSERT_FALSE(battle->repair()->repairing());
  ASSERT_TRUE(reached.has_value()) << "the new scene ran the repair's tick";
  ASSERT_GE(scene().boxKinds().size(), kinds.size());
  EXPECT_EQ(std::vector<int>(scene().boxKinds().begin(), scene().boxKinds().begin() + kinds.size()), kinds);
  EXPECT_EQ(reached->firstDifference(stood.mark, stood.names), "");
  EXPECT_EQ(reached->mark.hash, stood.mark.hash);
}

}  // namespace

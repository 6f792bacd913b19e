// Two headless clients of one online fight against the dev server on
// loopback, each logged in as its player and connected through its own delay
// proxy. Each client has its own game context, loop and manual clock; the
// clocks move together. The server stamps every operation at its tick + 10
// and broadcasts it; both clients must run the same operations at the same
// ticks and reach the same battle state digest at every sync tick, whatever
// the round trip, its jitter, a stalled connection or requests read late.
#include <gtest/gtest.h>

#include <asio/io_context.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "battle/module/BattleSession.h"
#include "battle/module/OnlineFightStart.h"
#include "battle/objects/QXMonster.h"
#include "battle/objects/QXRecordFormula.h"
#include "battle/objects/QXTower.h"
#include "battle/scene/QXSceneParams.h"
#include "battle/scene/UserOperation.h"
#include "battle/skills/QXDebuff.h"
#include "battle/skills/QXWakeUpTower.h"
#include "battle/skills/QXWell.h"
#include "battle/skills/QXWellWaterTarget.h"
#include "battle/scene/MapData.h"
#include "battle/scene/QXGrid.h"
#include "enum/BuffConst.h"
#include "battle/scene/BattleContext.h"
#include "battle/scene/BattleStateHash.h"
#include "battle/scene/QXScene.h"
#include "core/QXContext.h"
#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "network/QXConnectionManager.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXLinkServices.h"
#include "network/QXLocalMessageTexts.h"
#include "network/QXNetworkContext.h"
#include "network/QXSendPackage.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Clock.h"
#include "runtime/Loop.h"
#include "security/QXRandomSeed.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/QXTollgateMonsterTemplate.h"
#include "templates/QXTollgateTemplate.h"
#include "tests/battle/MapFixture.h"
#include "security/QXNetSecurity.h"
#include "battle/module/QXBattleWarriorInfoManager.h"
#include "battle/objects/QXBattleWarriorInfo.h"
#include "tests/support/CaseName.h"
#include "tests/support/DelayProxy.h"
#include "tests/support/FunctionTask.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/Scenario.h"

namespace {

namespace amf = runtime::amf;
using Op = UserOperation;

constexpr int kLastTick = 760;

using Task = testsupport::FunctionTask;
using testsupport::DelayProxy;

// The network between each client and the server; the second client's
// connection may stall for a while, and its operation requests may be read late.
struct Network {
  std::int64_t roundTripMs = 0;
  double jitter = 0;
  std::int32_t readLateMs = 0;
  std::optional<DelayProxy::Direction> stalled;
  std::int64_t stallMs = 0;
  int stallAtTick = 0;
  friend void PrintTo(const Network& n, std::ostream* os) {
    *os << "rtt " << n.roundTripMs << " jitter " << static_cast<int>(n.jitter * 100) << " read late "
        << n.readLateMs;
    if (n.stalled) *os << (*n.stalled == DelayProxy::Direction::Up ? " up" : " down") << " stall " << n.stallMs;
  }
};
Network net(std::int64_t roundTripMs, double jitter, std::int32_t readLateMs = 0) {
  Network n;
  n.roundTripMs = roundTripMs;
  n.jitter = jitter;
  n.readLateMs = readLateMs;
  return n;
}
// The second client's connection stalls in one direction for 2 s from its tick 200.
Network stalled(std::int64_t roundTripMs, double jitter, DelayProxy::Direction direction) {
  Network n = net(roundTripMs, jitter);
  n.stalled = direction;
  n.stallMs = 2000;
  n.stallAtTick = 200;
  return n;
}

// The warning lines the network layer shows the player.
struct SeenUi final : QXLinkUi {
  std::vector<std::string> warnings;
  void scrollWarn(const std::string& text) override { warnings.push_back(text); }
  void closeWaitWindow() override {}
  void closeArenaScreen() override {}
};

// One client: context, clocks, link, scene, and what it did and saw.
struct Client {
  std::string user;
  runtime::ManualClock clock;
  runtime::Loop loop{clock};
  QXContext game;
  QXLocalMessageTexts texts;
  SeenUi ui;
  QXNetworkContext net{loop, game.functionManager(), texts, ui};
  std::shared_ptr<QXConnectionManager> link;
  std::shared_ptr<QXTextLoader<QXGridTemplate>> grid;
  std::shared_ptr<QXScene> scene;
  std::unique_ptr<OnlineFightStart> start;
  std::unique_ptr<Task> probe;
  std::unique_ptr<QXFunctionScope> replies;
  bool loggedIn = false;
  std::vector<std::int32_t> errors;         // results of refused READY_FIGHT
  std::vector<std::string> leaves;          // "user>leader" of each leave notice
  bool waited = false;                      // at a tick the server had not closed
  std::vector<int> monstersAtEnd;           // the living monsters' ids at the last tick
  std::map<int, std::uint64_t> hashes;      // by sync tick
  std::map<int, std::vector<BattleStateHash::Field>> fields;  // the digest's fields, by sync tick
  std::vector<std::string> executed;        // "type@tick" in execution order
  std::vector<std::string> refused;
  std::map<int, std::function<void()>> script;  // actions by battle tick
  std::int32_t tollgateId = 0;

  explicit Client(std::string id) : user(std::move(id)) {
    QXContext::Scope current(game);
    QXProxyTimerManager::init(loop);
    QXCoreServices::installLoop(&loop);
    link = std::make_shared<QXConnectionManager>(net);
    QXSession::nonFightConnectionManager() = link;
    QXSession::localUserID() = user;
    QXTemplateDataManager::init();
    QXTemplateDataManager::instance()->monsterLoader = std::make_shared<QXTextLoader<QXMonsterTemplate>>(
        tables::TableBytes{"monster_id\tname\tspeed\tbase_hp\tarmor_value\tassets_id\tlife_damage\n"
                           "13001\tslime\t0.5\t100\t0\t13001\t1\n"
                           "13002\tbat\t1.5\t80\t5\t13002\t1\n"},
        nullptr);
    grid = battletest::loadGrid(battletest::readGridFixture("grid_fixture.txt"));
    replies = std::make_unique<QXFunctionScope>();
    static const char kEntry = 0;
    replies->registerFunction(std::to_string(QXUpwardProtocol::LOGIN), QXFunctionId{this, &kEntry},
                              [this](const QXFunctionArgs&) { loggedIn = true; });
    replies->registerFunction(std::to_string(QXDownwardProtocol::USER_LEAVE_BATTLE), QXFunctionId{this, &kEntry},
                              [this](const QXFunctionArgs& args) {
                                const auto& body = args.get<amf::Value>(0);
                                leaves.push_back(body["userId"].toText() + ">" + body["leaderUserId"].toText());
                              });
  }
  ~Client() {
    QXContext::Scope current(game);
    QXRecordFormula::setRunner({});
    replies.reset();
    if (probe) QXProxyTimerManager::defaultInstance().removeTask(*probe);
    if (scene) scene->dispose();
    loop.post([] {});
    loop.runPending();  // the disposed monsters go while the context is there
    start.reset();
    QXSession::nonFightConnectionManager() = nullptr;
    link->disConnect();
    link.reset();
  }

  void send(std::int32_t id, amf::Value body) { QXSendPackage::send(*link, id, body); }

  // Builds the scene of the fight (the clock cleared just before) and says it is ready.
  void enterFight() {
    QXContext::Scope current(game);
    auto tollgate = std::make_shared<QXTollgateTemplate>();
    tollgate->type = BattleSession::FIGHT_TYPE_ONLINE;
    tollgate->tollgate_id = tollgateId;
    tollgate->life = 10;
    tollgate->obstacle_num = 2;
    BattleSession::setTollgateTemplate(tollgate);
    QXProxyTimerManager::defaultInstance().clearTimer();
    // The towers' record formulas (range, attack): one plain value for all.
    QXRecordFormula::setRunner([](std::string_view, std::span<const formula::Arg>) { return 100.0; });
    scene = QXScene::create(std::make_shared<QXRandomSeed>(0.625));
    QXScene::Params params;
    params.tollgateTemplate = tollgate;
    tollgate->row_num = 6;
    tollgate->col_num = 6;
    tollgate->centre_point = "2,2";
    // Five waves 200 ticks apart; each spawns a slime on both roads, then a bat 25 ticks later.
    for (int wave = 1; wave <= 5; ++wave) {
      auto row = std::make_shared<QXTollgateMonsterTemplate>();
      row->batch_num = wave;
      row->key_point_id = 100;
      row->monster_ids = "13001,13002,";
      row->wait_time = 8000;
      row->interval_time = 1000;
      row->monster_food = 5;
      row->begin_food = wave == 1 ? 300 : 0;
      params.monsterBornTemplates.push_back(row);
    }
    params.gridTeplateMap = std::make_shared<MapData::GridFileRows>(grid->getValueMap());
    params.mapWidth = 600;
    params.formulas = [](std::string_view name, const FormulaArgs& args) {
      if (name == "team_battle_monster_hp") return args.at("m_base_hp") * (1 + args.at("m_batch_hp_add"));
      if (name == "monster_speed") return args.at("basic_speed");
      if (name == "monster_armor") return args.at("basic_armor");
      return 1.0;
    };
    params.battleBeginDelay = 10000;
    params.fightLeaderUserID = "10001";
    params.battleWarriorInfos = std::make_shared<QXBattleWarriorInfoManager>();
    for (const auto& [owner, warrior] : {std::pair{"10001", 501}, std::pair{"10002", 511}}) {
      params.battleWarriorInfos->add(
          owner, QXBattleWarriorInfo::createBattleWarriorInfo(
                     amf::Value::object({{"warriorId", 10001}, {"userWarriorId", warrior}, {"lvl", 1}}),
                     amf::Value::array({})));
    }
    scene->init(params);
    QXScene* s = scene.get();
    for (int type = Op::USER_OPERATION_TIYE_ADD_TOWER; type <= Op::USER_OPERATION_TIYE_WATER_MONSTER; ++type) {
      if (type == Op::USER_OPERATION_TIYE_FIGHT_IMMEDIATE || type == Op::USER_OPERATION_TIYE_NEXT_BATCH) continue;
      auto own = s->hooks.execute[type];  // the scene's own executor (focus), kept
      s->hooks.execute[type] = [this, s, own](const UserOperation& op) {
        executed.push_back(std::to_string(op.type) + "@" + std::to_string(op.tickCount) + ":" + op.userId);
        s->battleSceneData().fightPowerData.setValue(s->battleSceneData().fightPowerData.getValue() + op.type);
        if (own) own(op);
      };
    }
    s->hooks.createWarriorFailed = [this](std::int32_t warrior, std::int32_t cost) {
      refused.push_back(std::to_string(warrior) + "/" + std::to_string(cost));
    };
    start = std::make_unique<OnlineFightStart>(scene, [this] {
      probe = std::make_unique<Task>([this](int t) {
        if (const auto action = script.find(t); action != script.end()) action->second();
        waited = waited || scene->isWaitingForServer();
        if (t == kLastTick)
          for (const auto& m : scene->monsterList()) monstersAtEnd.push_back(m->getMonsterID());
        if (t > 1 && (t - 1) % QXScene::SYNCHRONIZED_INTERVAL_TICK == 0) {
          BattleStateHash hash;
          scene->hashState(hash);
          hashes[t] = hash.value();
          fields[t] = hash.fields();
        }
      });
      QXProxyTimerManager::defaultInstance().addTask(*probe);
    });
    start->sendReady();
  }

  // Kills the oldest living monster of the latest wave (the same one on both clients).
  void killInLatestWave() {
    QXContext::Scope current(game);
    BattleData& d = scene->battleSceneData();
    const auto& info = d.batchMonsterInfos.at(d.getBatchIndex() - 1);
    ASSERT_FALSE(info->batchMonsters.empty());
    info->batchMonsters.front()->hurt(nullptr, "10002", 1e9, 0);  // a hit of the same player on both
  }

  int battleTick() {
    QXContext::Scope current(game);
    return QXProxyTimerManager::defaultInstance().getCurrentTick();
  }
};

class LockStepFightTest : public ::testing::TestWithParam<Network> {
 protected:
  runtime::ManualClock serverClock;
  runtime::Loop serverLoop{serverClock};  // the proxies run here too
  std::vector<std::string> serverLog;
  DevScenario scenario;
  std::unique_ptr<DevServer> server;
  Client a{"10001"}, b{"10002"};
  std::map<Client*, std::unique_ptr<DelayProxy>> proxies;

  void SetUp() override {
    scenario = DevScenario::load(std::string(QX_DEVSERVER_SCENARIOS) + "/team-fight.json");
    if (GetParam().readLateMs > 0) scenario.fight->delayMs["10002"] = GetParam().readLateMs;
    server = std::make_unique<DevServer>(
        serverLoop.io(), scenario, 0, [this](const std::string& line) { serverLog.push_back(line); },
        [] { return 1798200000.0; });
    server->setFightClock([this] { return serverLoop.nowMs(); },
                          [this](std::int64_t delay, std::function<void()> fn) { serverLoop.addTimer(delay, fn); });
    std::uint32_t seed = 7;
    for (Client* c : {&a, &b}) {
      proxies[c] = std::make_unique<DelayProxy>(serverLoop, server->port(), GetParam().roundTripMs, GetParam().jitter,
                                                seed++);
      QXContext::Scope current(c->game);
      c->link->connect("127.0.0.1", proxies[c]->port(), "");
    }
    ASSERT_TRUE(connectBoth());
    for (Client* c : {&a, &b}) ASSERT_TRUE(logIn(*c));
    if (GetParam().stalled) {
      b.script[GetParam().stallAtTick] = [this] { proxies[&b]->stall(*GetParam().stalled, GetParam().stallMs); };
    }
  }
  void TearDown() override {
    if (HasFailure())
      for (const auto& line : serverLog) std::printf("server: %s\n", line.c_str());
    for (Client* c : {&a, &b}) {
      QXContext::Scope current(c->game);
      c->link->disConnect();
    }
    for (auto& [client, proxy] : proxies) proxy->close();
    server->stop();
  }

  static bool connected(Client& c) {
    QXContext::Scope current(c.game);
    return c.link->isConnected();
  }

  // The connections resolve and complete in real time: step, then wait on
  // the loops' I/O for a moment, until both are up (the limit only ends a
  // broken run). Once connected, loopback data is readable as soon as it is
  // written, so the fight itself runs on the manual clocks alone.
  bool connectBoth() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    auto waitOnIo = [](runtime::Loop& loop) {
      loop.io().restart();
      loop.io().run_one_for(std::chrono::milliseconds(1));
    };
    while (!(connected(a) && connected(b))) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      step();
      waitOnIo(serverLoop);
      for (Client* c : {&a, &b}) {
        QXContext::Scope current(c->game);
        waitOnIo(c->loop);
      }
    }
    return true;
  }

  // Logs the client in as its player and takes up the protection of its login.
  bool logIn(Client& c) {
    const DevScenario::Account* account = scenario.findAccount(c.user);
    if (!account) return false;
    c.send(QXUpwardProtocol::LOGIN, amf::Value::object({{"userIdStr", c.user}, {"passwordStr", account->password}}));
    if (!stepUntil([&] { return c.loggedIn; }, 1000)) return false;
    QXContext::Scope current(c.game);
    c.link->setNetSecurity(std::make_shared<QXNetSecurity>(scenario.netSeed(account), c.net.protection));
    return true;
  }

  // Moves the clocks together by 10 ms at a time.
  void step() {
    serverLoop.advance(10);
    for (Client* c : {&a, &b}) {
      QXContext::Scope current(c->game);
      c->loop.advance(10);
    }
  }
  bool stepUntil(const std::function<bool()>& done, int maxSteps) {
    for (int i = 0; i < maxSteps; ++i) {
      if (done()) return true;
      step();
    }
    return done();
  }
  // The leader gets ready first, the other 200 ms later.
  void enterBoth() {
    a.enterFight();
    for (int i = 0; i < 20; ++i) step();
    b.enterFight();
  }
  bool runTo(int tick) {
    return stepUntil([&] { return a.battleTick() >= tick && b.battleTick() >= tick; }, 10000);
  }
};

TEST_P(LockStepFightTest, BothClientsReachTheSameStateAtEverySyncTick) {
  // The leader starts at once and later calls a wave; the other places,
  // focuses, sells; the leader's placement on the taken cell is refused.
  a.script[20] = [&] { a.scene->startFightImmediate(); };
  b.script[30] = [&] { b.scene->startFightImmediate(); };  // not the leader: nothing is sent
  b.script[100] = [&] {
    b.send(QXUpwardProtocol::CREATE_WARRIOR,
           amf::Value::object({{"userWarriorId", 511}, {"tickCount", b.battleTick()}, {"cost", 100}, {"x", 3}, {"y", 4}}));
  };
  a.script[140] = [&] {
    a.send(QXUpwardProtocol::CREATE_WARRIOR,
           amf::Value::object({{"userWarriorId", 501}, {"tickCount", a.battleTick()}, {"cost", 120}, {"x", 3}, {"y", 4}}));
  };
  b.script[300] = [&] {
    b.send(QXUpwardProtocol::FIGHT_FOCUS, amf::Value::object({{"monsterID", 1001}, {"tickCount", b.battleTick()}}));
  };
  b.script[350] = [&] {
    UserOperation sell;
    sell.x = 3;
    sell.y = 4;
    b.scene->sendTowerOperation(sell, Op::USER_OPERATION_TIYE_REMOVE_TOWER);
  };
  // Killing half the latest wave lets the leader call the next one.
  a.script[410] = [&] { a.killInLatestWave(); };
  b.script[410] = [&] { b.killInLatestWave(); };
  a.script[420] = [&] { a.scene->nextBatch(); };
  a.script[600] = [&] { a.send(QXUpwardProtocol::CREATE_OBSTACLE, amf::Value::object({{"x", 7}, {"y", 2}})); };

  enterBoth();
  ASSERT_TRUE(runTo(kLastTick)) << a.battleTick() << " " << b.battleTick();

  ASSERT_EQ(a.hashes.size(), 3U);
  EXPECT_EQ(a.hashes, b.hashes);
  for (const auto& [tick, fields] : a.fields) {
    EXPECT_EQ(BattleStateHash::firstDifference(fields, b.fields[tick]), "") << "at tick " << tick;
  }
  EXPECT_EQ(a.executed, b.executed);
  EXPECT_EQ(a.executed.size(), 4U) << "placement, focus, sale and obstacle ran on both";
  // Sent at the client's tick 100, which trails the server's by the downward
  // delay and a tick: stamped at the server's tick + 10 once it has come up.
  ASSERT_FALSE(a.executed.empty());
  const Network& net = GetParam();
  const int placedAt = std::stoi(a.executed[0].substr(2));
  const double least = static_cast<double>(net.roundTripMs) * (1 - net.jitter) + net.readLateMs;
  const double most = static_cast<double>(net.roundTripMs) * (1 + net.jitter) + net.readLateMs;
  EXPECT_GE(placedAt, 110 + static_cast<int>(least / 40));
  if (!net.stalled) {  // waits at closed ticks put the client behind by at most the jitter's spread
    EXPECT_LE(placedAt, 113 + static_cast<int>((most + static_cast<double>(net.roundTripMs) * net.jitter) / 40));
  }
  if (net.stalled == DelayProxy::Direction::Down) {
    EXPECT_TRUE(b.waited) << "held where no broadcast could reach it";
  }
  EXPECT_EQ(a.refused, std::vector<std::string>{"501/120"});
  EXPECT_TRUE(b.refused.empty());
  // The real spawner ran on both: the same monsters, by id, on the same roads.
  for (Client* c : {&a, &b}) {
    QXContext::Scope current(c->game);
    EXPECT_GT(c->scene->monsterIDIndex(), 1008) << "two monsters on each of two roads in every wave started";
  }
  EXPECT_FALSE(a.monstersAtEnd.empty());
  EXPECT_EQ(a.monstersAtEnd, b.monstersAtEnd);
  // The course follows the server's stamps, which follow when the requests
  // arrive: on a loaded machine a run was lost at tick 654 with a sixth wave
  // started on both clients. Both must take the same course.
  std::vector<int> batches;
  for (Client* c : {&a, &b}) {
    QXContext::Scope current(c->game);
    EXPECT_EQ(c->scene->desyncCount(), 0);
    batches.push_back(c->scene->battleSceneData().getBatchIndex());
    EXPECT_GE(batches.back(), 5) << "four waves, one of them forced";
    EXPECT_TRUE(c->scene->startBornMonster);
  }
  EXPECT_EQ(batches[0], batches[1]);
}

// The cases whose timing the test spells out, on the plain loopback.
class LockStepLoopbackTest : public LockStepFightTest {};

TEST_P(LockStepLoopbackTest, AClientThatRunsAheadIsHeldUntilTheServerCatchesUp) {
  // At its tick 5 the client claims the sync tick 251: the server finds it 246 ticks ahead.
  a.script[5] = [&] { QXSendPackage::send(*a.link, QXUpwardProtocol::SYNCHRONIZED_TICK); };
  enterBoth();
  ASSERT_TRUE(stepUntil([&] { return b.battleTick() >= 100; }, 5000));
  {
    QXContext::Scope current(a.game);
    EXPECT_TRUE(a.scene->isHeld());
    EXPECT_FALSE(a.scene->sceneMouseEnabled);
  }
  EXPECT_LE(a.battleTick(), 6);
  ASSERT_TRUE(stepUntil([&] { return b.battleTick() >= 300; }, 5000));
  QXContext::Scope current(a.game);
  EXPECT_FALSE(a.scene->isHeld());
  EXPECT_GE(a.battleTick(), 40);
  EXPECT_LE(a.battleTick(), 70) << "held for the ticks it was ahead, then on from where it stopped";
}

// The boss stage's props act on every client at one tick: the member swipes
// the wake-up across the stunned tower, the leader pours the well's water
// on a monster whose bear charges. Both clients wake the same tower and calm
// the same bear (tollgate 1 has the well).
TEST_P(LockStepLoopbackTest, AWakeUpSwipeAndTheWellsWaterActOnBothClientsAtOneTick) {
  struct Bear final : QXSceneObject, QXWellWaterTarget {
    void playWaterBuffAnimation(const std::shared_ptr<BitmapClip>&) override {}
  };
  std::map<Client*, std::shared_ptr<Bear>> bears;
  auto towerOf = [](Client& c) {
    const MapData* map = c.scene->battleMapData();
    const auto cell = map ? map->getGridAt(4, 3) : nullptr;
    return cell ? cell->tower : nullptr;
  };
  a.script[20] = [&] { a.scene->startFightImmediate(); };
  b.script[20] = [&] {
    b.send(QXUpwardProtocol::CREATE_WARRIOR,
           amf::Value::object({{"userWarriorId", 511}, {"tickCount", b.battleTick()}, {"cost", 100}, {"x", 3}, {"y", 4}}));
  };
  for (Client* c : {&a, &b}) {
    c->tollgateId = 1;
    // What no part of the battle does on its own, alike on both: stun the tower, ready the well, a bear charges.
    c->script[60] = [&towerOf, c] {
      const auto tower = towerOf(*c);
      ASSERT_TRUE(tower) << "placed by now";
      // The stun's time is a record formula's value: long enough for the whole fight.
      QXRecordFormula::setRunner([](std::string_view, std::span<const formula::Arg>) { return 600000.0; });
      auto stun = std::make_shared<QXDebuff>(QXBaseBuff::Row{BuffConst::BUFF_TYPE_STOP_WARRIOR_ATTACK, 1, 1, 0, 0, 0});
      stun->setLastTime(600000);
      tower->addBuff(stun);
      ASSERT_TRUE(tower->isTowerCannotAttack());
      ASSERT_TRUE(c->scene->getWellSummons());
      c->scene->getWellSummons()->active();
    };
    c->script[100] = [&bears, c] {
      ASSERT_FALSE(c->scene->monsterList().empty());
      bears[c] = std::make_shared<Bear>();
      bears[c]->setActivity(true);
      c->scene->monsterList().back()->setSummons(bears[c]);
    };
  }
  a.script[110] = [&] { a.scene->getWellSummons()->startCarryWater({100, 100}); };
  a.script[130] = [&] {
    QXWell* well = a.scene->getWellSummons();
    ASSERT_TRUE(well->hawWater());
    well->startWatering({100, 100});
    well->pourWaterIntoMonster(*a.scene->monsterList().back());
  };
  b.script[150] = [&] {
    const auto tower = towerOf(b);
    auto control = QXWakeUpTower::make(*b.scene, "mouse_20068");
    control->onMouseDownTower(tower);
    const auto centre = tower->getCenterPoint(true);
    for (int pass = 0; pass < 5; ++pass)
      control->moveForWakeUpTower(tower.get(), {centre.x + (pass % 2 ? 40 : -40), centre.y});
    control->stop();
    EXPECT_TRUE(tower->isTowerCannotAttack()) << "not before the server's tick";
  };
  enterBoth();
  ASSERT_TRUE(runTo(kLastTick));
  for (Client* c : {&a, &b}) {
    QXContext::Scope current(c->game);
    QXRecordFormula::setRunner({});
    ASSERT_TRUE(towerOf(*c));
    EXPECT_FALSE(towerOf(*c)->isTowerCannotAttack()) << c->user << ": woken";
    ASSERT_TRUE(bears[c]);
    EXPECT_FALSE(bears[c]->activity()) << c->user << ": the bear is calmed";
    EXPECT_EQ(c->scene->desyncCount(), 0);
  }
  EXPECT_EQ(a.executed, b.executed);
  auto ran = [&](const char* type) {
    return std::count_if(a.executed.begin(), a.executed.end(), [&](const auto& e) { return e.rfind(type, 0) == 0; });
  };
  EXPECT_EQ(ran("12@"), 1) << "one wake-up";
  EXPECT_EQ(ran("13@"), 1) << "one watering";
  ASSERT_EQ(a.hashes.size(), 3U);
  EXPECT_EQ(a.hashes, b.hashes);
  for (const auto& [tick, fields] : a.fields)
    EXPECT_EQ(BattleStateHash::firstDifference(fields, b.fields[tick]), "") << "at tick " << tick;
}

using Direction = DelayProxy::Direction;
INSTANTIATE_TEST_SUITE_P(Networks, LockStepFightTest,
                         ::testing::Values(net(0, 0), net(0, 0, 300), net(200, 0.2), net(600, 0.2), net(1200, 0.2),
                                           net(1200, 0.2, 300), stalled(200, 0.2, Direction::Down),
                                           stalled(200, 0.2, Direction::Up)),
                         testsupport::CaseName());

// Players who leave, and one who never gets ready, over a network of 200 ms.
class LockStepLeaveTest : public LockStepFightTest {
 protected:
  void leave(Client& c) {
    QXContext::Scope current(c.game);
    c.link->disConnect();
  }
  bool leaderOn(Client& c) {
    QXContext::Scope current(c.game);
    return c.scene->isLeader();
  }
};

TEST_P(LockStepLeaveTest, AMemberWhoLeavesIsToldToTheOtherWhoPlaysOn) {
  b.script[200] = [&] { leave(b); };
  enterBoth();
  ASSERT_TRUE(stepUntil([&] { return a.battleTick() >= kLastTick; }, 10000));
  EXPECT_EQ(a.leaves, std::vector<std::string>{"10002>10001"});
  EXPECT_TRUE(leaderOn(a));
  EXPECT_EQ(a.hashes.size(), 3U) << "on to the end";
  QXContext::Scope current(a.game);
  EXPECT_EQ(a.scene->desyncCount(), 0);
}

// The leader's rights pass to the first player of the fight's list still in
// it: here the member, who can then start the fight at once.
TEST_P(LockStepLeaveTest, WhenTheLeaderLeavesTheNextPlayerOfTheListLeads) {
  a.script[60] = [&] { leave(a); };
  b.script[40] = [&] { b.scene->startFightImmediate(); };  // not the leader yet: nothing is sent
  b.script[150] = [&] { b.scene->startFightImmediate(); };
  enterBoth();
  ASSERT_TRUE(stepUntil([&] { return b.battleTick() >= 220; }, 10000));
  EXPECT_EQ(b.leaves, std::vector<std::string>{"10001>10002"});
  EXPECT_TRUE(leaderOn(b));
  QXContext::Scope current(b.game);
  EXPECT_TRUE(b.scene->startBornMonster) << "started at once, well before the wait of 250 ticks ended";
}

TEST_P(LockStepLeaveTest, ASeatNeverReadyEndsTheWaitWithAMessage) {
  a.enterFight();  // the member never gets ready
  const int limit = static_cast<int>(scenario.fight->readyTimeoutMs / 10) + 100;
  ASSERT_TRUE(stepUntil([&] { return !a.ui.warnings.empty(); }, limit)) << "no message within the time-out";
  EXPECT_EQ(a.ui.warnings.size(), 1U);
  EXPECT_FALSE(a.probe) << "the fight never began";
}

INSTANTIATE_TEST_SUITE_P(Networks, LockStepLoopbackTest, ::testing::Values(net(0, 0), net(0, 0, 300)),
                         testsupport::CaseName());
INSTANTIATE_TEST_SUITE_P(Network, LockStepLeaveTest, ::testing::Values(net(200, 0.2)), testsupport::CaseName());

}  // namespace

// Two headless clients of one online fight against the dev server on
// loopback. Each client has its own game context, loop and manual clock; the
// three clocks move together. The server starts both clients at one moment,
// stamps every operation at its tick + 10 and broadcasts it; both clients
// must reach the same battle state digest at every sync tick, also when one
// client's requests reach the server 300 ms late.
#include <gtest/gtest.h>

#include <asio/io_context.hpp>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/module/BattleSession.h"
#include "battle/module/OnlineFightStart.h"
#include "battle/objects/QXMonster.h"
#include "battle/objects/QXRecordFormula.h"
#include "battle/objects/QXTower.h"
#include "battle/skills/QXDebuff.h"
#include "battle/skills/QXWakeUpTower.h"
#include "enum/BuffConst.h"
#include "battle/scene/BattleContext.h"
#include "battle/scene/QXScene.h"
#include "core/QXContext.h"
#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "network/QXConnectionManager.h"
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
#include "tests/support/CaseName.h"
#include "tests/support/FunctionTask.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/Scenario.h"

namespace {

namespace amf = runtime::amf;
using Op = UserOperation;

constexpr int kLastTick = 760;

using Task = testsupport::FunctionTask;

// One client: context, clocks, link, scene, and what it did and saw.
struct Client {
  std::string user;
  runtime::ManualClock clock;
  runtime::Loop loop{clock};
  QXContext game;
  QXLocalMessageTexts texts;
  QXTraceLinkUi ui;
  QXNetworkContext net{loop, game.functionManager(), texts, ui};
  std::shared_ptr<QXConnectionManager> link;
  std::shared_ptr<QXTextLoader<QXGridTemplate>> grid;
  std::shared_ptr<QXScene> scene;
  std::unique_ptr<OnlineFightStart> start;
  std::unique_ptr<Task> probe;
  std::map<int, std::uint64_t> hashes;      // by sync tick
  std::vector<std::string> executed;        // "type@tick" in execution order
  std::vector<std::string> refused;
  std::map<int, std::function<void()>> script;  // actions by battle tick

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
  }
  ~Client() {
    QXContext::Scope current(game);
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
    tollgate->life = 10;
    tollgate->obstacle_num = 2;
    BattleSession::setTollgateTemplate(tollgate);
    QXProxyTimerManager::defaultInstance().clearTimer();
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
    scene->init(params);
    QXScene* s = scene.get();
    for (int type = Op::USER_OPERATION_TIYE_ADD_TOWER; type <= Op::USER_OPERATION_TIYE_END_MOVE_TOWER; ++type) {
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
        if (t > 1 && (t - 1) % QXScene::SYNCHRONIZED_INTERVAL_TICK == 0) hashes[t] = scene->stateHash();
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

class LockStepFightTest : public ::testing::TestWithParam<int> {
 protected:
  runtime::ManualClock serverClock;
  runtime::Loop serverLoop{serverClock};
  std::vector<std::string> serverLog;
  std::unique_ptr<DevServer> server;
  Client a{"10001"}, b{"10002"};

  void SetUp() override {
    DevScenario scenario = DevScenario::load(std::string(QX_DEVSERVER_SCENARIOS) + "/team-fight.json");
    if (GetParam() > 0) scenario.fight->delayMs["10002"] = GetParam();
    server = std::make_unique<DevServer>(
        serverLoop.io(), scenario, 0, [this](const std::string& line) { serverLog.push_back(line); },
        [] { return 1798200000.0; });
    server->setFightClock([this] { return serverLoop.nowMs(); },
                          [this](std::int64_t delay, std::function<void()> fn) { serverLoop.addTimer(delay, fn); });
    for (Client* c : {&a, &b}) {
      QXContext::Scope current(c->game);
      c->link->connect("127.0.0.1", server->port(), "");
    }
    ASSERT_TRUE(connectBoth());
  }
  void TearDown() override {
    if (HasFailure())
      for (const auto& line : serverLog) std::printf("server: %s\n", line.c_str());
    for (Client* c : {&a, &b}) {
      QXContext::Scope current(c->game);
      c->link->disConnect();
    }
    server->stop();
  }

  static bool connected(Client& c) {
    QXContext::Scope current(c.game);
    return c.link->isConnected();
  }

  // The connections resolve and complete in real time: step, then wait on
  // the three loops' I/O for a moment, until both are up (the limit only ends
  // a broken run). Once connected, loopback data is readable as soon as it
  // is written, so the fight itself runs on the manual clocks alone.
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

  // Moves the three clocks together by 10 ms at a time.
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
};

TEST_P(LockStepFightTest, BothClientsReachTheSameStateAtEverySyncTick) {
  // The leader starts at once and later calls a wave; the other places,
  // focuses, sells; the leader's placement on the taken cell is refused.
  a.script[20] = [&] { a.scene->startFightImmediate(); };
  b.script[30] = [&] { b.scene->startFightImmediate(); };  // not the leader: nothing is sent
  b.script[100] = [&] {
    b.send(QXUpwardProtocol::CREATE_WARRIOR,
           amf::Value::object({{"userWarriorId", 502}, {"tickCount", b.battleTick()}, {"cost", 100}, {"x", 3}, {"y", 4}}));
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

  // Not logged in, the clients take the seats in the order they get ready:
  // the leader first, the other 200 ms later (so their start ticks differ).
  a.enterFight();
  for (int i = 0; i < 20; ++i) step();
  b.enterFight();
  ASSERT_TRUE(stepUntil([&] { return a.battleTick() >= kLastTick && b.battleTick() >= kLastTick; }, 5000))
      << a.battleTick() << " " << b.battleTick();

  ASSERT_EQ(a.hashes.size(), 3U);
  EXPECT_EQ(a.hashes, b.hashes);
  EXPECT_EQ(a.executed, b.executed);
  EXPECT_EQ(a.executed.size(), 4U) << "placement, focus, sale and obstacle ran on both";
  // Sent at tick 100: stamped at the server's tick + 10, later when read 300 ms late.
  ASSERT_FALSE(a.executed.empty());
  const int placedAt = std::stoi(a.executed[0].substr(2));
  EXPECT_GE(placedAt, GetParam() ? 115 : 109);
  EXPECT_LE(placedAt, GetParam() ? 120 : 112);
  EXPECT_EQ(a.refused, std::vector<std::string>{"501/120"});
  EXPECT_TRUE(b.refused.empty());
  // The real spawner ran on both: the same monsters, by id, on the same roads.
  std::vector<std::vector<int>> monsters;
  for (Client* c : {&a, &b}) {
    QXContext::Scope current(c->game);
    monsters.emplace_back();
    for (const auto& m : c->scene->monsterList()) monsters.back().push_back(m->getMonsterID());
    EXPECT_GT(c->scene->monsterIDIndex(), 1008) << "two monsters on each of two roads in every wave started";
  }
  EXPECT_FALSE(monsters[0].empty());
  EXPECT_EQ(monsters[0], monsters[1]);
  for (Client* c : {&a, &b}) {
    QXContext::Scope current(c->game);
    EXPECT_EQ(c->scene->desyncCount(), 0);
    EXPECT_EQ(c->scene->battleSceneData().getBatchIndex(), 5) << "four waves, one of them forced";
    EXPECT_TRUE(c->scene->startBornMonster);
  }
}

TEST_P(LockStepFightTest, AClientThatRunsAheadIsHeldUntilTheServerCatchesUp) {
  // At its tick 5 the client claims the sync tick 251: the server finds it 246 ticks ahead.
  a.script[5] = [&] { QXSendPackage::send(*a.link, QXUpwardProtocol::SYNCHRONIZED_TICK); };
  a.enterFight();
  for (int i = 0; i < 20; ++i) step();
  b.enterFight();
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

// The wake-up swipe is no operation: it wakes the tower on the swiping
// client only. Both clients stand the same stunned tower; one player swipes,
// and from then on the two fights are not the same.
TEST_P(LockStepFightTest, AWakeUpSwipeWakesTheTowerOnTheSwipingClientOnly) {
  std::map<Client*, std::shared_ptr<QXTower>> towers;
  for (Client* c : {&a, &b}) {
    c->script[40] = [&towers, c] {
      QXRecordFormula::setRunner([](std::string_view, std::span<const formula::Arg>) { return 600000.0; });
      auto tower = std::make_shared<QXTower>("10001");
      tower->setPosition(200, 100);
      c->scene->towerList().push_back(tower);
      auto stun = std::make_shared<QXDebuff>(QXBaseBuff::Row{BuffConst::BUFF_TYPE_STOP_WARRIOR_ATTACK, 1, 1, 0, 0, 0});
      stun->setLastTime(600000);
      tower->addBuff(stun);
      towers[c] = tower;
    };
  }
  b.script[60] = [&] {
    const auto& tower = towers[&b];
    auto control = QXWakeUpTower::make(*b.scene, "mouse_20068");
    control->onMouseDownTower(tower);
    const auto centre = tower->getCenterPoint(true);
    for (int pass = 0; pass < 5; ++pass)
      control->moveForWakeUpTower(tower.get(), {centre.x + (pass % 2 ? 40 : -40), centre.y});
    control->stop();
  };
  a.enterFight();
  for (int i = 0; i < 20; ++i) step();
  b.enterFight();
  ASSERT_TRUE(stepUntil([&] { return a.battleTick() >= kLastTick && b.battleTick() >= kLastTick; }, 5000));
  ASSERT_TRUE(towers[&a] && towers[&b]);
  EXPECT_TRUE(towers[&a]->isTowerCannotAttack());
  EXPECT_FALSE(towers[&b]->isTowerCannotAttack());
  ASSERT_EQ(a.hashes.size(), 3U);
  for (const auto& [tick, hash] : a.hashes) EXPECT_NE(hash, b.hashes[tick]) << "sync tick " << tick;
  for (Client* c : {&a, &b}) {
    QXContext::Scope current(c->game);
    QXRecordFormula::setRunner({});
  }
}

INSTANTIATE_TEST_SUITE_P(Delays, LockStepFightTest, ::testing::Values(0, 300), testsupport::CaseName());

}  // namespace

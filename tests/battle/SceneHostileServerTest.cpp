// A running online fight against a game server on loopback that lies: ticks
// at the ends of the int range, star levels no table has, floods of
// placements and far-future operations, holds and starts that never end.
// Each case sends its frames over the real socket, then the fight must go
// on: no crash (the dev build's sanitizers abort on overflow), the queue and
// the towers bounded, nothing charged that the owner cannot pay, and a
// message wherever the player is kept waiting.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "battle/module/OnlineFightStart.h"
#include "battle/scene/UserOperation.h"
#include "core/QXFunctionManager.h"
#include "core/QXSession.h"
#include "network/QXConnectionManager.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXLinkServices.h"
#include "network/QXLocalMessageTexts.h"
#include "network/QXNetworkContext.h"
#include "network/QXSocketConnection.h"
#include "runtime/ThreadCpuTime.h"
#include "tests/battle/ScenePlacementFixture.h"
#include "tests/support/CaseName.h"
#include "tests/support/GameServerPeer.h"

namespace {

namespace amf = runtime::amf;
using Downward = QXDownwardProtocol;
using Peer = testsupport::GameServerPeer;
constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();

class SceneHostileServerTest;

struct HostileCase {
  const char* what;
  bool clockMoves;  // the battle clock goes on within the longest hold
  std::function<void(SceneHostileServerTest&)> lie;    // the frames the server sends
  std::function<void(SceneHostileServerTest&)> check;  // after the fight ran on for a while
  int beginFood = 1000;
  friend void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.what; }
};

class SceneHostileServerTest : public battletest::ScenePlacementFixture,
                               public ::testing::WithParamInterface<HostileCase> {
 public:
  using ScenePlacementFixture::cell;
  using ScenePlacementFixture::messages;
  using SceneFixture::scene;
  using SceneFixture::tick;
  SceneHostileServerTest() {
    QXSession::nonFightConnectionManager() = link;
    link->connect("127.0.0.1", peer.port(), "http://127.0.0.1:1/agent");
    EXPECT_TRUE(testsupport::runUntil(loop_, [&] { return link->isConnected() && peer.hasClient(); }));
    record("10002", 10002, 601);
    params.monsterBornTemplates = {row(1, 101, "13001,", 0, 0, GetParam().beginFood)};
    build(600000, BattleSession::FIGHT_TYPE_ONLINE);
    scene->playGame();
    runTo(5);
  }
  ~SceneHostileServerTest() override {
    start.reset();
    QXSession::nonFightConnectionManager() = nullptr;
    link->disConnect();
  }

  // Sends the frames and waits until the client has read all of them.
  void send(const std::vector<std::pair<std::int32_t, amf::Value>>& frames) {
    Bytes bytes;
    for (const auto& [id, body] : frames) {
      amf::Value answer = body;
      answer.set("result", 888);  // each a success, as our server sends them
      const auto frame = Peer::frame(Peer::replyBody(static_cast<std::int16_t>(id), answer));
      bytes.insert(bytes.end(), frame.begin(), frame.end());
    }
    const auto socket = std::dynamic_pointer_cast<QXSocketConnection>(link->getConnection());
    ASSERT_TRUE(socket);
    const auto target = socket->receivedBytes() + bytes.size();
    peer.sendRaw(bytes);
    ASSERT_TRUE(testsupport::runUntil(loop_, [&] { return !link->isConnected() || socket->receivedBytes() >= target; }));
    EXPECT_TRUE(link->isConnected());
  }
  void send(std::int32_t id, amf::Value body) { send({{id, std::move(body)}}); }

  static amf::Value placement(const std::string& user, int userWarriorId, int x, int y, std::int32_t tick) {
    return amf::Value::object(
        {{"userId", user}, {"userWarriorId", userWarriorId}, {"x", x}, {"y", y}, {"tickCount", tick}});
  }
  static amf::Value starUp(int x, std::int32_t target, std::int32_t tick) {
    return amf::Value::object({{"userId", "10001"}, {"x", x}, {"y", 0}, {"targetLevel", target}, {"tickCount", tick}});
  }
  // The local player's tower on (row 0, col), placed from its broadcast.
  std::shared_ptr<QXTower> placeOwn(int col) {
    const int at = tick() + 2;
    send(Downward::CREATE_WARRIOR_SUCCEED, placement("10001", 501, col, 0, at));
    runTo(at);
    return cell(0, col)->tower;
  }
  bool told(const std::string& key) const {
    const auto lines = messages();
    return std::find(lines.begin(), lines.end(), key) != lines.end();
  }
  // The tool clock (holds, the start) runs on in the loop's frames as the battle clock does.
  void runFrames(int frames) {
    for (int i = 0; i < frames; ++i) loop_.advance(40);
  }

  using Bytes = testsupport::Bytes;
  Peer peer{loop_};
  QXLocalMessageTexts texts;
  QXTraceLinkUi ui;
  QXNetworkContext net{loop_, QXFunctionManager::instance(), texts, ui};
  std::shared_ptr<QXConnectionManager> link = std::make_shared<QXConnectionManager>(net);
  std::unique_ptr<OnlineFightStart> start;
  std::optional<std::string> startFailed;
  bool started = false;
  std::shared_ptr<QXTower> tower;  // the case's own tower, when it placed one
};

std::vector<HostileCase> cases() {
  using T = SceneHostileServerTest;
  return {
      {"a placement for the least tick", true,
       [](T& t) { t.send(Downward::CREATE_WARRIOR_SUCCEED, T::placement("10001", 501, 1, 0, kLeast)); },
       [](T& t) {
         // Found late at the next walk, it runs 10 ticks later, as every late record does.
         EXPECT_TRUE(t.cell(0, 1)->tower);
         EXPECT_GE(t.scene->desyncCount(), 1);
         EXPECT_TRUE(t.scene->userOperations().empty());
       }},
      {"a placement for the last tick", true,
       [](T& t) { t.send(Downward::CREATE_WARRIOR_SUCCEED, T::placement("10001", 501, 1, 0, kMost)); },
       [](T& t) {
         EXPECT_FALSE(t.cell(0, 1)->tower);
         EXPECT_TRUE(t.scene->userOperations().empty()) << "no stamp is that far ahead";
       }},
      {"a star up to ten million levels", true,
       [](T& t) {
         t.tower = t.placeOwn(1);
         t.send(Downward::TOWER_LVL_UP_SUCCEED, T::starUp(1, 10'000'000, T::tick() + 2));
       },
       [](T& t) {
         ASSERT_TRUE(t.tower);
         EXPECT_EQ(t.tower->getCurrentStarLevel(), 1);
         EXPECT_EQ(t.scene->fightPower(), 900);
         EXPECT_EQ(t.tower->getUpToTargetLevelCost(10'000'000), t.tower->getUpToTargetLevelCost(7))
             << "walked no further than one level past the table";
       }},
      {"fifteen star ups the owner cannot pay", true,
       [](T& t) {
         t.tower = t.placeOwn(1);  // 60 left: 10 + 20 + 30 pays for star 4
         ASSERT_EQ(t.scene->fightPower(), 60);
         std::vector<std::pair<std::int32_t, amf::Value>> frames;
         const int at = T::tick() + 2;
         for (int i = 0; i < 15; ++i) frames.emplace_back(Downward::TOWER_LVL_UP_SUCCEED, T::starUp(1, 2 + i % 5, at + i));
         t.send(frames);
       },
       [](T& t) {
         ASSERT_TRUE(t.tower);
         EXPECT_EQ(t.tower->getCurrentStarLevel(), 4);
         EXPECT_EQ(t.scene->fightPower(), 0);
         EXPECT_EQ(t.scene->preCostPower(), 0);
       },
       160},
      {"3000 placements", true,
       [](T& t) {
         std::vector<std::pair<std::int32_t, amf::Value>> frames;
         for (int i = 0; i < 3000; ++i)
           frames.emplace_back(Downward::CREATE_WARRIOR_SUCCEED,
                               T::placement(i % 2 ? "10001" : "10002", i % 2 ? 501 : 601, i % 6, (i / 6) % 6, T::tick() + 2));
         t.send(frames);
       },
       [](T& t) {
         EXPECT_LE(t.scene->warriorCountOf("10001"), BattleData::WARRIOR_MAX_COUNT);
         EXPECT_LE(t.scene->warriorCountOf("10002"), BattleData::WARRIOR_MAX_COUNT);
         EXPECT_LE(t.scene->towerList().size(), 2U * BattleData::WARRIOR_MAX_COUNT);
       }},
      {"20000 placements and sales", true,
       [](T& t) {
         // A sale frees its cell for the next placement: the count must still hold.
         std::vector<std::pair<std::int32_t, amf::Value>> frames;
         for (int i = 0; i < 10000; ++i) {
           const int x = i % 6, y = (i / 6) % 6;
           frames.emplace_back(Downward::CREATE_WARRIOR_SUCCEED, T::placement("10002", 601, x, y, T::tick() + 2));
           frames.emplace_back(Downward::REMOVE_TOWER_SUCCEED,
                               amf::Value::object({{"userId", "10002"}, {"x", x}, {"y", y}, {"tickCount", T::tick() + 3}}));
         }
         t.send(frames);
       },
       [](T& t) {
         EXPECT_LE(t.scene->warriorCountOf("10002", true), 2 * BattleData::WARRIOR_MAX_COUNT);
         EXPECT_LE(t.scene->towerList().size(), 2U * BattleData::WARRIOR_MAX_COUNT);
       }},
      {"10000 operations for tick 1000000000", true,
       [](T& t) {
         std::vector<std::pair<std::int32_t, amf::Value>> frames;
         for (int i = 0; i < 10000; ++i)
           frames.emplace_back(Downward::PLAYER_FIGHT_FOCUS,
                               amf::Value::object({{"userId", "10002"}, {"monsterID", i}, {"tickCount", 1'000'000'000}}));
         t.send(frames);
       },
       [](T& t) { EXPECT_TRUE(t.scene->userOperations().empty()); }},
      {"5000 operations for the next ticks", true,
       [](T& t) {
         std::vector<std::pair<std::int32_t, amf::Value>> frames;
         for (int i = 0; i < 5000; ++i)
           frames.emplace_back(Downward::PLAYER_FIGHT_FOCUS,
                               amf::Value::object({{"userId", "10002"}, {"monsterID", i}, {"tickCount", T::tick() + 2000}}));
         t.send(frames);
         EXPECT_EQ(t.scene->userOperations().size(), QXScene::MAX_QUEUED_OPERATIONS);
       },
       [](T& t) { EXPECT_EQ(t.scene->userOperations().size(), QXScene::MAX_QUEUED_OPERATIONS) << "not yet due"; }},
      {"a hold of the last tick", true,
       [](T& t) { t.send(Downward::TICK_TOO_QUICKLY, amf::Value::object({{"result", 888}, {"beyondTick", kMost}})); },
       [](T& t) {
         EXPECT_FALSE(t.scene->isHeld());
         EXPECT_TRUE(t.told("networkInstability"));
       }},
      {"a start at the last tick", true,
       [](T& t) {
         t.start = std::make_unique<OnlineFightStart>(
             t.scene, [&t] { t.started = true; }, [&t](const std::string& why) { t.startFailed = why; });
         t.start->sendReady();
         t.send(Downward::START_FIGHT, amf::Value::object({{"tickCount", kMost}}));
       },
       [](T& t) {
         EXPECT_FALSE(t.started);
         ASSERT_TRUE(t.startFailed);
         EXPECT_NE(t.startFailed->find("ticks away"), std::string::npos) << *t.startFailed;
       }},
      {"no start at all", true,
       [](T& t) {
         t.start = std::make_unique<OnlineFightStart>(
             t.scene, [&t] { t.started = true; }, [&t](const std::string& why) { t.startFailed = why; });
         t.start->sendReady();
         t.runFrames(OnlineFightStart::START_TIMEOUT_TICK);
       },
       [](T& t) {
         EXPECT_FALSE(t.started);
         EXPECT_TRUE(t.startFailed);
       }},
      {"a server tick of the last tick", true,
       [](T& t) { t.send(Downward::SYNCHRONIZED_TICK, amf::Value::object({{"serverTick", kMost}})); },
       [](T&) {}},
      {"a server tick that stays behind", false,
       // Unasked, it turns the wait at the server's closed tick on; no later tick comes.
       [](T& t) { t.send(Downward::SYNCHRONIZED_TICK, amf::Value::object({{"serverTick", T::tick()}})); },
       [](T& t) {
         EXPECT_TRUE(t.scene->isWaitingForServer());
         EXPECT_TRUE(t.told("networkInstability"));
       }},
  };
}

TEST_P(SceneHostileServerTest, TheFightGoesOnBoundedAndThePlayerHearsOfAnyWait) {
  const HostileCase& c = GetParam();
  const auto before = runtime::threadCpuTime();
  c.lie(*this);
  const int from = tick();
  // The longest hold a server may ask, then on: the battle clock moves again.
  runFrames(QXScene::MAX_HOLD_TICK + 21);
  if (c.clockMoves) {
    EXPECT_GE(tick(), from + 20);
  }
  c.check(*this);
  EXPECT_TRUE(link->isConnected());
  EXPECT_FALSE(scene->disposed());
  EXPECT_LT(runtime::threadCpuTime() - before, std::chrono::seconds(60)) << "the loop was not held up";
}

INSTANTIATE_TEST_SUITE_P(Lies, SceneHostileServerTest, ::testing::ValuesIn(cases()), testsupport::CaseName());

}  // namespace

// The dev server against a plain socket client on loopback: the login check,
// the login in five parts, the protection of later requests, unknown
// requests and broken frames, a team's partners and the leader's begin of
// their fight, and scenario files it refuses.
#include <gtest/gtest.h>

#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>

#include <sys/resource.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Clock.h"
#include "runtime/Loop.h"
#include "runtime/amf/Amf3.h"
#include "security/QXNetSecurity.h"
#include "tests/support/GameServerPeer.h"
#include "tools/devserver/Account.h"
#include "tools/devserver/Adventure.h"
#include "tools/devserver/BattleAwards.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/RequestRate.h"
#include "tools/devserver/Levy.h"
#include "tools/devserver/Manor.h"
#include "tools/devserver/Princess.h"
#include "tools/devserver/Scenario.h"
#include "tools/devserver/Social.h"
#include "network/ProtocolErrorCode.h"
#include "network/QXChatBatch.h"
#include "tools/devserver/Warriors.h"

namespace {

namespace amf = runtime::amf;
using Bytes = std::vector<std::uint8_t>;

constexpr double kSeed = 0.25;
constexpr double kNow = 1798200000;

const char* const kScenario = R"({
  "account": { "userid": "10001", "password": "pw42" },
  "errorResult": 0,
  "replies": { "20004": { "result": 888, "version": 3 }, "20068": [ null ], "20100": [ {"n": 1}, {"n": 2} ],
               "20997": { "result": 888, "filler": "$FILLER" } },
  "login": [ { "result": 888, "part": 1 }, { "result": 888, "part": 2, "finishTollgates": { "$bytes": [128] } },
             { "result": 888, "part": 3, "netSeed": 0.25, "serverTime": "$nowSeconds" },
             { "result": 888, "part": 4 }, { "result": 888, "part": 5 } ],
  "fightKeys": { "1": { "result": 888, "fightKey": "k1" } },
  "notices": [ { "after": 20000, "id": -2, "body": { "result": 888 } } ]
})";

// The demo account and a partner in one fight, which the demo account leads.
const char* const kTeamScenario = R"({
  "account": { "userid": "10001", "password": "pw42" },
  "partners": [ { "userid": "10002", "password": "pw77", "login": { "1": { "userId": 10002, "nickName": "b" } } } ],
  "login": [ { "result": 888, "part": 1, "userId": 10001, "nickName": "a" }, { "result": 888, "part": 2 },
             { "result": 888, "part": 3, "netSeed": 0.25 }, { "result": 888, "part": 4 }, { "result": 888, "part": 5 } ],
  "fight": { "players": ["10001", "10002"], "leader": "10001",
             "match": { "result": 888, "tollgateId": 3001, "leaderUserId": "10001", "randomSeed": 0.5 } }
})";

struct Reply {
  std::int16_t id;
  amf::Value body;
};

class DevServerTest : public ::testing::Test {
 protected:
  runtime::ManualClock clock;
  runtime::Loop loop{clock};
  std::vector<std::string> log;
  // A reply of 12 KB that does not deflate.
  static std::string scenarioText() {
    std::string text = kScenario;
    std::string filler;
    std::uint32_t state = 12345;
    for (int i = 0; i < 12000; ++i) {
      state = state * 1103515245U + 12345U;
      filler += static_cast<char>('a' + (state >> 16) % 26);
    }
    text.replace(text.find("$FILLER"), 7, filler);
    return text;
  }
  std::unique_ptr<DevServer> server = std::make_unique<DevServer>(
      loop.io(), DevScenario::parse(scenarioText()), 0, [this](const std::string& line) { log.push_back(line); },
      [] { return kNow; });

  asio::io_context clientIo;
  asio::ip::tcp::socket client{clientIo};

  void SetUp() override { connect(client); }

  // The server again with another scenario; the client connected to it.
  void restart(const char* scenario) {
    client.close();
    server = std::make_unique<DevServer>(
        loop.io(), DevScenario::parse(scenario), 0, [this](const std::string& line) { log.push_back(line); },
        [] { return kNow; });
    client = asio::ip::tcp::socket(clientIo);
    connect(client);
  }

  void connect(asio::ip::tcp::socket& socket) {
    socket.connect({asio::ip::make_address("127.0.0.1"), server->port()});
    // Small frames back to back must not wait for the server's delayed ACK.
    socket.set_option(asio::ip::tcp::no_delay(true));
  }

  static Bytes payload(std::int16_t id, const amf::Value& body) {
    const std::string encoded = amf::encode(body);
    Bytes out{static_cast<std::uint8_t>(static_cast<std::uint16_t>(id) >> 8), static_cast<std::uint8_t>(id & 0xFF)};
    out.insert(out.end(), encoded.begin(), encoded.end());
    return out;
  }
  void sendPayload(const Bytes& body, asio::ip::tcp::socket* socket = nullptr) {
    Bytes flagged{0};
    flagged.insert(flagged.end(), body.begin(), body.end());
    asio::write(socket ? *socket : client, asio::buffer(testsupport::GameServerPeer::frame(flagged)));
  }
  void send(std::int16_t id, const amf::Value& body) { sendPayload(payload(id, body)); }

  // Steps the server until a whole reply is readable; none after the turns.
  std::optional<Reply> receive(asio::ip::tcp::socket* from = nullptr, int turns = 2000) {
    asio::ip::tcp::socket& socket = from ? *from : client;
    for (int turn = 0; turn < turns && socket.available() < 2; ++turn) loop.runPending();
    if (socket.available() < 2) return std::nullopt;
    std::uint8_t head[2];
    asio::read(socket, asio::buffer(head));
    Bytes body((head[0] << 8) | head[1]);
    for (int turn = 0; turn < turns && socket.available() < body.size(); ++turn) loop.runPending();
    asio::read(socket, asio::buffer(body));
    const auto id = static_cast<std::int16_t>((body[1] << 8) | body[2]);
    return Reply{id, amf::decode(std::string_view(reinterpret_cast<const char*>(body.data()) + 3, body.size() - 3))};
  }

  // Logs the socket in as a player of kTeamScenario.
  void logInAs(asio::ip::tcp::socket& socket, const char* user, const char* password) {
    sendPayload(payload(QXUpwardProtocol::LOGIN, amf::Value::object({{"userIdStr", user}, {"passwordStr", password}})),
                &socket);
    for (int part = 1; part <= 5; ++part) ASSERT_EQ(receive(&socket)->body["part"].toInt(), part);
    ASSERT_EQ(receive(&socket)->id, QXDownwardProtocol::CURRENT_TASK_INFO);
    ASSERT_EQ(receive(&socket)->id, QXDownwardProtocol::CURRENT_DAILY_INFO);
    ASSERT_EQ(receive(&socket)->id, QXDownwardProtocol::GET_CLASS_FLOWER_RANK);
    ASSERT_EQ(receive(&socket)->id, QXDownwardProtocol::GET_LAST_WEEK_CLASS_FLOWER_RANK);
  }
  // The next message to the socket other than the room's tick notices.
  // The next reply of the fight: the unasked tick notices and the world
  // chat's lines (pushed every 2 s after a login) are passed over.
  std::optional<Reply> receiveOperation(asio::ip::tcp::socket& socket, int turns = 2000) {
    for (;;) {
      auto reply = receive(&socket, turns);
      if (!reply || (reply->id != static_cast<std::int16_t>(QXDownwardProtocol::SYNCHRONIZED_TICK) &&
                     reply->id != static_cast<std::int16_t>(QXDownwardProtocol::WORLD_CHAT_TO_USERS)))
        return reply;
    }
  }

  void login() {
    send(QXUpwardProtocol::LOGIN, amf::Value::object({{"userIdStr", "10001"}, {"passwordStr", "pw42"}}));
    for (int part = 1; part <= 5; ++part) ASSERT_EQ(receive()->body["part"].toInt(), part);
    ASSERT_EQ(receive()->id, QXDownwardProtocol::CURRENT_TASK_INFO) << "the task lines follow the login";
    ASSERT_EQ(receive()->id, QXDownwardProtocol::CURRENT_DAILY_INFO) << "and the day's tasks";
    ASSERT_EQ(receive()->id, QXDownwardProtocol::GET_CLASS_FLOWER_RANK) << "this week's flower ranking";
    ASSERT_EQ(receive()->id, QXDownwardProtocol::GET_LAST_WEEK_CLASS_FLOWER_RANK) << "and last week's";
    ASSERT_EQ(receive()->id, -2) << "the notice scripted after LOGIN";
  }
};

struct CheckCase {
  const char* userid;
  const char* pwd;
  bool accepted;
};

TEST_F(DevServerTest, LoginCheckComparesThePairWithTheScenario) {
  const CheckCase cases[] = {{"10001", "pw42", true}, {"10001", "pw43", false}, {"10002", "pw42", false},
                             {"10001", "", false}};
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(std::string(c.userid) + "/" + c.pwd);
    send(QXUpwardProtocol::CHECK_PWD, amf::Value::object({{"userid", c.userid}, {"pwd", c.pwd}}));
    const auto reply = receive();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->id, QXUpwardProtocol::CHECK_PWD);
    EXPECT_EQ(reply->body["result"].toInt(), 888);
    EXPECT_EQ(reply->body["isLogin"].toBool(), c.accepted);
  }
  for (const auto& line : log) EXPECT_EQ(line.find("pw4"), std::string::npos) << line;
}

TEST_F(DevServerTest, LoginSendsFivePartsAndRefusesAWrongPassword) {
  send(QXUpwardProtocol::LOGIN, amf::Value::object({{"userIdStr", "10001"}, {"passwordStr", "nope"}}));
  auto refused = receive();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->id, QXUpwardProtocol::LOGIN);
  EXPECT_EQ(refused->body["result"].toInt(), 0);
  EXPECT_FALSE(refused->body.has("part"));

  send(QXUpwardProtocol::LOGIN, amf::Value::object({{"userIdStr", "10001"}, {"passwordStr", "pw42"}}));
  std::vector<amf::Value> parts;
  for (int i = 0; i < 5; ++i) parts.push_back(receive()->body);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(parts[i]["part"].toInt(), i + 1);
  EXPECT_EQ(parts[1]["finishTollgates"], amf::Value::byteArray({0x80}));
  EXPECT_EQ(parts[2]["serverTime"].toNumber(), kNow);
  for (const auto& line : log) EXPECT_EQ(line.find("0.25"), std::string::npos) << "seed in the log: " << line;
}

TEST_F(DevServerTest, ProtectedRequestsMustFollowTheLoginsGenerator) {
  // Before login a protected request is refused.
  QXNetSecurity early(kSeed);
  sendPayload(early.encoding(payload(QXUpwardProtocol::PING, amf::Value::object({{"type", 0}}))));
  EXPECT_EQ(receive()->body["result"].toInt(), 0);

  login();
  QXNetSecurity security(kSeed);
  // Two good pings (no answer), then one whose draw is skipped: refused.
  for (int i = 0; i < 2; ++i)
    sendPayload(security.encoding(payload(QXUpwardProtocol::PING, amf::Value::object({{"type", 0}}))));
  EXPECT_FALSE(receive(nullptr, 300));
  security.randomSeed().rand();
  sendPayload(security.encoding(payload(QXUpwardProtocol::PING, amf::Value::object({{"type", 0}}))));
  const auto refused = receive();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->id, QXUpwardProtocol::PING);
  EXPECT_EQ(refused->body["result"].toInt(), 0);
}

TEST_F(DevServerTest, ScriptedRepliesInTurnUnknownRequestsAnErrorAndTheFightKey) {
  send(20100, amf::Value::object());
  send(20100, amf::Value::object());
  send(20100, amf::Value::object());
  EXPECT_EQ(receive()->body["n"].toInt(), 1);
  EXPECT_EQ(receive()->body["n"].toInt(), 2);
  EXPECT_EQ(receive()->body["n"].toInt(), 2) << "the last reply repeats";

  send(20999, amf::Value::object());
  const auto unknown = receive();
  EXPECT_EQ(unknown->id, 20999);
  EXPECT_EQ(unknown->body["result"].toInt(), 0);
  EXPECT_NE(log.back().find("20999"), std::string::npos);

  send(QXUpwardProtocol::ENTER_FIGHT_KEY, amf::Value::object({{"tollgateId", 1}}));
  EXPECT_EQ(receive()->body["fightKey"].toText(), "k1");
  send(QXUpwardProtocol::ENTER_FIGHT_KEY, amf::Value::object({{"tollgateId", 2}}));
  EXPECT_EQ(receive()->body["result"].toInt(), 0);
  // Still answering after all that.
  send(QXUpwardProtocol::FORMULA_VERSION, amf::Value::object());
  EXPECT_EQ(receive()->body["version"].toInt(), 3);
}

TEST_F(DevServerTest, ABrokenClientIsDroppedAndOthersAreServed) {
  asio::write(client, asio::buffer(Bytes{0x00, 0x00}));  // frame length 0
  asio::write(client, asio::buffer(Bytes{0x00, 0x03, 0x00, 0x4E, 0x24, 0xFF}));
  for (int turn = 0; turn < 2000; ++turn) loop.runPending();
  std::error_code ec;
  std::uint8_t byte;
  client.read_some(asio::buffer(&byte, 1), ec);
  EXPECT_TRUE(ec) << "the connection was closed";

  asio::ip::tcp::socket other(clientIo);
  connect(other);
  Bytes flagged{0};
  const Bytes body = payload(QXUpwardProtocol::FORMULA_VERSION, amf::Value::object());
  flagged.insert(flagged.end(), body.begin(), body.end());
  asio::write(other, asio::buffer(testsupport::GameServerPeer::frame(flagged)));
  const auto reply = receive(&other);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->body["version"].toInt(), 3);
}

TEST_F(DevServerTest, PartnersLogInWithTheirOwnPasswordAndLogin) {
  restart(kTeamScenario);
  const CheckCase checks[] = {{"10002", "pw77", true}, {"10002", "pw42", false}, {"10001", "pw77", false},
                              {"10003", "pw77", false}};
  for (const CheckCase& c : checks) {
    SCOPED_TRACE(std::string(c.userid) + "/" + c.pwd);
    send(QXUpwardProtocol::CHECK_PWD, amf::Value::object({{"userid", c.userid}, {"pwd", c.pwd}}));
    EXPECT_EQ(receive()->body["isLogin"].toBool(), c.accepted);
  }
  send(QXUpwardProtocol::LOGIN, amf::Value::object({{"userIdStr", "10002"}, {"passwordStr", "pw42"}}));
  EXPECT_FALSE(receive()->body.has("part")) << "the demo account's password is not the partner's";
  send(QXUpwardProtocol::LOGIN, amf::Value::object({{"userIdStr", "10002"}, {"passwordStr", "pw77"}}));
  const auto first = receive();
  EXPECT_EQ(first->body["userId"].toInt(), 10002);
  EXPECT_EQ(first->body["nickName"].toText(), "b");
  EXPECT_EQ(first->body["result"].toInt(), 888) << "fields the partner does not change stay the demo login's";
  for (int part = 2; part <= 5; ++part) EXPECT_EQ(receive()->body["part"].toInt(), part);
  for (const auto& line : log) EXPECT_EQ(line.find("pw77"), std::string::npos) << line;
}

TEST_F(DevServerTest, TheLeadersBeginPushesTheMatchToEveryLoggedInPlayer) {
  restart(kTeamScenario);
  asio::ip::tcp::socket member(clientIo), stranger(clientIo);
  connect(member);
  connect(stranger);  // connected, never logged in
  logInAs(client, "10001", "pw42");
  logInAs(member, "10002", "pw77");

  sendPayload(payload(QXUpwardProtocol::TEAM_GAME_BEGIN_FIGHT, amf::Value::object()), &member);
  const auto refused = receive(&member);
  EXPECT_EQ(refused->id, QXUpwardProtocol::TEAM_GAME_BEGIN_FIGHT);
  EXPECT_EQ(refused->body["result"].toInt(), 0) << "only the leader begins";
  EXPECT_FALSE(receive(&client, 300)) << "a refused begin pushes nothing";

  send(QXUpwardProtocol::TEAM_GAME_BEGIN_FIGHT, amf::Value::object());
  for (asio::ip::tcp::socket* player : {&client, &member}) {
    const auto match = receive(player);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->id, QXDownwardProtocol::MATCH_SUCCEED);
    EXPECT_EQ(match->body["tollgateId"].toInt(), 3001);
    EXPECT_EQ(match->body["randomSeed"].toNumber(), 0.5);
  }
  EXPECT_FALSE(receive(&stranger, 300)) << "nobody who has not logged in as a player";
  EXPECT_FALSE(receive(&client, 300)) << "the begin has no answer of its own";
}

TEST(DevScenario, RefusesIncompleteFiles) {
  const char* const bad[] = {
      R"({"login": [{},{},{},{},{}]})",
      R"({"account": {"userid": "a", "password": "b"}, "login": [{},{},{},{}]})",
      R"({"account": {"userid": "a", "password": "b"}, "login": [{},{},{},{},{}], "replies": {"x1": {}}})",
      R"({"account": {"userid": "a", "password": "b"}, "login": [{},{},{},{},{}], "replies": {"70000": {}}})",
      R"([1, 2])",
      R"({"account": )",
      R"({"account": {"userid": "a", "password": "b"}, "login": [{},{},{},{},{}], "fight": {"players": []}})",
      R"({"account": {"userid": "a", "password": "b"}, "login": [{},{},{},{},{}],
          "fight": {"players": ["1"], "leader": "2"}})",
      R"({"account": {"userid": "a", "password": "b"}, "login": [{},{},{},{},{}],
          "fight": {"players": ["1"], "match": [1]}})",
      R"({"account": {"userid": "a", "password": "b"}, "login": [{},{},{},{},{}],
          "partners": [{"userid": "a", "password": "c"}]})",
      R"({"account": {"userid": "a", "password": "b"}, "login": [{},{},{},{},{}],
          "partners": [{"userid": "c", "password": "d", "login": {"6": {"x": 1}}}]})",
      R"({"account": {"userid": "a", "password": "b"}, "login": [{},{},{},{},{}],
          "partners": [{"userid": "c", "password": "d", "login": {"1": 7}}]})",
      R"({"account": {"userid": "a", "password": "b"}, "login": [{},{},{},{},{}], "partners": [{"userid": "c"}]})",
  };
  for (const char* text : bad) EXPECT_ANY_THROW(DevScenario::parse(text)) << text;
}

TEST(DevScenario, ShippedScenariosLoad) {
  for (const char* name : {"demo.json", "new-player.json", "login-held.json", "team-fight.json"}) {
    const DevScenario scenario = DevScenario::load(std::string(QX_DEVSERVER_SCENARIOS) + "/" + name);
    EXPECT_EQ(scenario.demoAccount().loginParts.size(), 5u) << name;
    EXPECT_NE(scenario.netSeed(), 0) << name;
    EXPECT_TRUE(scenario.fightKeys.count(1)) << name << ": the fight key of tollgate 1";
  }
}

}  // namespace

namespace {

bool logHas(const std::vector<std::string>& log, const std::string& part) {
  for (const auto& line : log) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

// A client that asks and never reads: its answers pile up in the server's
// queue until it is dropped, and another client is answered all along.
TEST_F(DevServerTest, AClientThatDoesNotReadIsDroppedAndOthersAreServed) {
  asio::ip::tcp::socket stalled(clientIo);
  stalled.open(asio::ip::tcp::v4());
  stalled.set_option(asio::socket_base::receive_buffer_size(4096));
  connect(stalled);
  // 20997: a scripted reply no handler answers (20200 is the guild kick now).
  for (int i = 0; i < 1500; ++i) sendPayload(payload(20997, amf::Value::object()), &stalled);

  send(QXUpwardProtocol::FORMULA_VERSION, amf::Value::object());
  const auto reply = receive(nullptr, 20000);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->body["version"].toInt(), 3);
  for (int turn = 0; turn < 20000 && !logHas(log, "dropped: does not read its answers"); ++turn) loop.runPending();
  EXPECT_TRUE(logHas(log, "client 2 dropped: does not read its answers"));
  send(QXUpwardProtocol::FORMULA_VERSION, amf::Value::object());
  EXPECT_TRUE(receive());
}

// Out of descriptors when a client knocks: the accept fails, and once
// descriptors are free again the same client is served.
TEST_F(DevServerTest, AcceptingGoesOnAfterAFailedAccept) {
  // Served before: this also lets the sanitizers' runtime, which needs
  // descriptors of its own for some checks, do them while it still can.
  send(QXUpwardProtocol::FORMULA_VERSION, amf::Value::object());
  ASSERT_TRUE(receive());
  asio::ip::tcp::socket late(clientIo);
  late.open(asio::ip::tcp::v4());
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  const int lowestFree = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(lowestFree, 0);
  ::close(lowestFree);
  rlimit tight = saved;
  tight.rlim_cur = static_cast<rlim_t>(lowestFree);  // no new descriptor fits
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
  std::error_code ec;
  late.connect({asio::ip::make_address("127.0.0.1"), server->port()}, ec);
  for (int turn = 0; turn < 2000 && !logHas(log, "accept failed"); ++turn) loop.runPending();
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
  ASSERT_FALSE(ec);
  EXPECT_TRUE(logHas(log, "accept failed: Too many open files"));

  sendPayload(payload(QXUpwardProtocol::FORMULA_VERSION, amf::Value::object()), &late);
  std::optional<Reply> reply;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!reply && std::chrono::steady_clock::now() < deadline) reply = receive(&late, 200);
  ASSERT_TRUE(reply) << "the retried accept serves the waiting client";
  EXPECT_EQ(reply->body["version"].toInt(), 3);
}

// An account whose main-line task is finished, to follow through the account's answers.
const char* const kAccountScenario = R"({
  "account": { "userid": "10001", "password": "pw42",
               "taskLines": [ { "lineId": 1, "nowStep": 2, "taskComplete": -16, "taskId": 1, "value": 0 } ] },
  "replies": { "20174": { "result": 888, "manor_lv": 15, "silver": 7000, "exp": 20, "LevelUp": true } },
  "login": [ { "result": 888, "part": 1 }, { "result": 888, "part": 2, "manorLvl": 14 },
             { "result": 888, "part": 3, "netSeed": 0.25 }, { "result": 888, "part": 4, "manorLvl": 14, "silver": 5000 },
             { "result": 888, "part": 5 } ]
})";

struct AccountCase {
  std::int32_t request;
  amf::Value body;
  std::int32_t result;  // of the answer
};

TEST_F(DevServerTest, TheAccountsAnswersChangeItsStateAndASecondLoginShowsThem) {
  restart(kAccountScenario);
  const char* root = std::getenv("QX_SOURCE_DIR");
  ASSERT_NE(root, nullptr);
  server->setTaskBook(tasks::TaskBook::fromContent(std::string(root) + "/content"));
  auto logIn = [&] {
    send(QXUpwardProtocol::LOGIN, amf::Value::object({{"userIdStr", "10001"}, {"passwordStr", "pw42"}}));
    std::vector<amf::Value> parts;
    for (int part = 1; part <= 5; ++part) parts.push_back(receive()->body);
    const auto tasks = receive();
    EXPECT_EQ(tasks->id, QXDownwardProtocol::CURRENT_TASK_INFO);
    EXPECT_EQ(receive()->id, QXDownwardProtocol::CURRENT_DAILY_INFO);
    EXPECT_EQ(receive()->id, QXDownwardProtocol::GET_CLASS_FLOWER_RANK);
    EXPECT_EQ(receive()->id, QXDownwardProtocol::GET_LAST_WEEK_CLASS_FLOWER_RANK);
    parts.push_back(tasks->body["currentTaskLine"][std::size_t{0}]);
    return parts;
  };
  const auto first = logIn();
  EXPECT_EQ(first[3]["manorLvl"].toInt(), 14);
  EXPECT_EQ(first[5]["taskComplete"].toInt(), -16);
  const AccountCase cases[] = {
      {QXUpwardProtocol::TASK_AWARD, amf::Value::object({{"lineId", 1}}), 888},
      {QXUpwardProtocol::TASK_AWARD, amf::Value::object({{"lineId", 1}}), 2301},  // the next task is not finished
      {QXUpwardProtocol::TASK_AWARD, amf::Value::object({{"lineId", 7}}), 2301},  // no such line
      {QXUpwardProtocol::MEETTING_WARRIOR, amf::Value::object(), 888},
      {QXUpwardProtocol::SHOW_RANK_PANEL, amf::Value::object({{"type", 0}}), 888},
      {QXUpwardProtocol::SHOW_USER_MAIL_INFO, amf::Value::object(), 888},
      {QXUpwardProtocol::SPORTS_SHOW, amf::Value::object(), 888},
      {QXUpwardProtocol::BOSS_FIGHT_AWARD, amf::Value::null(), 2108},
      {QXUpwardProtocol::IMMEDIATELY_PASS, amf::Value::object({{"count", 1}, {"tollgateId", 1}}), 888},
  };
  for (const AccountCase& c : cases) {
    SCOPED_TRACE(c.request);
    send(static_cast<std::int16_t>(c.request), c.body);
    const auto answer = receive();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->id, c.request);
    EXPECT_EQ(answer->body["result"].toInt(), c.result);
    if (c.request == QXUpwardProtocol::TASK_AWARD && c.result == 888) {
      const auto push = receive();
      EXPECT_EQ(push->id, QXDownwardProtocol::CURRENT_TASK_INFO) << "the next task follows its award";
      EXPECT_EQ(push->body["currentTaskLine"][std::size_t{0}]["nowStep"].toInt(), 3);
    }
  }
  client.close();
  client = asio::ip::tcp::socket(clientIo);
  connect(client);
  const auto second = logIn();
  EXPECT_EQ(second[1]["manorLvl"].toInt(), 15) << "the quick battle's level, in every part that holds it";
  EXPECT_EQ(second[3]["manorLvl"].toInt(), 15);
  EXPECT_EQ(second[3]["silver"].toInt(), 7000);
  EXPECT_EQ(second[4]["exp"].toInt(), 20) << "a field no part held goes into the last";
  EXPECT_EQ(second[5]["taskId"].toInt(), 5) << "the main line's next task";
  EXPECT_EQ(second[5]["taskComplete"].toInt(), 0);
}

// A member of a running fight who floods the server or names a tick no
// client can be at, on loopback: the server stays up, the member alone pays
// (dropped, or refused), and the leader is served on.
TEST_F(DevServerTest, AHostileMemberCostsTheLeaderNothing) {
  enum class Act { Flood, TickMin, TickMax };
  struct Case {
    const char* what;
    Act act;
  } cases[] = {{"10^5 requests at once", Act::Flood},
               {"tick -2^31", Act::TickMin},
               {"tick 2^31-1", Act::TickMax}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    restart(kTeamScenario);
    server->setFightClock([this] { return loop.nowMs(); },
                          [this](std::int64_t delay, std::function<void()> fn) { loop.addTimer(delay, std::move(fn)); });
    asio::ip::tcp::socket member(clientIo);
    connect(member);
    logInAs(client, "10001", "pw42");
    logInAs(member, "10002", "pw77");
    for (asio::ip::tcp::socket* player : {&client, &member})
      sendPayload(payload(QXUpwardProtocol::READY_FIGHT, amf::Value::object({{"tickCount", 0}})), player);
    for (int turn = 0; turn < 200; ++turn) loop.runPending();
    loop.advance(26 * 40);
    for (asio::ip::tcp::socket* player : {&client, &member})
      ASSERT_EQ(receiveOperation(*player)->id, QXDownwardProtocol::START_FIGHT);

    const auto focus = [](std::int32_t monster, std::int32_t tick) {
      return payload(QXUpwardProtocol::FIGHT_FOCUS, amf::Value::object({{"monsterID", monster}, {"tickCount", tick}}));
    };
    if (c.act == Act::Flood) {
      Bytes flood;
      for (int i = 0; i < 100000; ++i) {
        Bytes flagged{0};
        const Bytes one = focus(1001, 1);
        flagged.insert(flagged.end(), one.begin(), one.end());
        const Bytes framed = testsupport::GameServerPeer::frame(flagged);
        flood.insert(flood.end(), framed.begin(), framed.end());
      }
      member.non_blocking(true);
      std::size_t written = 0;
      for (int turn = 0; turn < 100000 && written < flood.size(); ++turn) {
        std::error_code ec;
        written += member.write_some(asio::buffer(flood.data() + written, flood.size() - written), ec);
        if (ec && ec != asio::error::would_block && ec != asio::error::try_again) break;  // dropped
        loop.runPending();
      }
      for (int turn = 0; turn < 2000 && !logHas(log, "dropped: floods"); ++turn) loop.runPending();
      EXPECT_TRUE(logHas(log, "client 2 dropped: floods the server"));
      // The leader hears at most the burst the member was allowed, then the leave.
      int broadcasts = 0;
      std::optional<Reply> reply;
      while ((reply = receiveOperation(client)) && reply->id == static_cast<std::int16_t>(QXDownwardProtocol::PLAYER_FIGHT_FOCUS))
        ++broadcasts;
      EXPECT_LE(broadcasts, RequestRate::kBurst);
      ASSERT_TRUE(reply);
      EXPECT_EQ(reply->id, QXDownwardProtocol::USER_LEAVE_BATTLE);
      EXPECT_EQ(reply->body["userId"].toText(), "10002");
    } else {
      const std::int32_t tick = c.act == Act::TickMin ? std::numeric_limits<std::int32_t>::min()
                                                      : std::numeric_limits<std::int32_t>::max();
      sendPayload(focus(1001, tick), &member);
      const auto refused = receiveOperation(member);
      ASSERT_TRUE(refused);
      EXPECT_EQ(refused->id, QXUpwardProtocol::FIGHT_FOCUS);
      EXPECT_EQ(refused->body["result"].toInt(), 0);
      EXPECT_TRUE(logHas(log, "is no tick of this fight"));
    }
    EXPECT_FALSE(logHas(log, "client 1 dropped")) << "the leader stays";
    send(QXUpwardProtocol::FIGHT_FOCUS, amf::Value::object({{"monsterID", 1002}, {"tickCount", 1}}));
    const auto served = receiveOperation(client);
    ASSERT_TRUE(served) << "the leader is served on";
    EXPECT_EQ(served->id, QXDownwardProtocol::PLAYER_FIGHT_FOCUS);
    EXPECT_EQ(served->body["monsterID"].toInt(), 1002);
  }
}

}  // namespace

namespace {

// A game master and a player, for the manor's answers and the GM console.
const char* const kManorScenario = R"({
  "account": { "userid": "10001", "password": "pw42", "gameMaster": true,
               "taskLines": [ { "lineId": 1, "nowStep": 2, "taskComplete": -16, "taskId": 1, "value": 0 } ] },
  "partners": [ { "userid": "10002", "password": "pw77", "login": { "4": { "userName": "player two", "classType": 1 } } } ],
  "login": [ { "result": 888, "part": 1 }, { "result": 888, "part": 2 },
             { "result": 888, "part": 3, "netSeed": 0.25 },
             { "result": 888, "part": 4, "userName": "GM one", "classType": 1, "gold": 3, "silver": 5000, "energy": 50, "collectCount": 1,
               "collectCountDown": 0, "collectStatus": true, "collectGoldNum": 0, "bossAwardState": 0 },
             { "result": 888, "part": 5 } ]
})";

class DevServerManorTest : public DevServerTest {
 protected:
  void SetUp() override {
    DevServerTest::SetUp();
    restartOnTestClock(kManorScenario);
  }
  // The server again with SCENARIO, its clock this test's nowMs and timers.
  void restartOnTestClock(const char* scenario) {
    restart(scenario);
    server->setFightClock([this] { return nowMs; }, [this](std::int64_t delay, std::function<void()> fn) {
      timers.emplace_back(nowMs + delay, std::move(fn));
    });
  }
  void logIn(asio::ip::tcp::socket& socket, const char* user, const char* password) {
    sendPayload(payload(QXUpwardProtocol::LOGIN, amf::Value::object({{"userIdStr", user}, {"passwordStr", password}})),
                &socket);
    for (int part = 1; part <= 5; ++part) ASSERT_EQ(receive(&socket)->body["part"].toInt(), part);
    ASSERT_EQ(receive(&socket)->id, QXDownwardProtocol::CURRENT_TASK_INFO);
    ASSERT_EQ(receive(&socket)->id, QXDownwardProtocol::CURRENT_DAILY_INFO);
    ASSERT_EQ(receive(&socket)->id, QXDownwardProtocol::GET_CLASS_FLOWER_RANK);
    ASSERT_EQ(receive(&socket)->id, QXDownwardProtocol::GET_LAST_WEEK_CLASS_FLOWER_RANK);
  }
  amf::Value ask(std::int16_t id, const amf::Value& body, asio::ip::tcp::socket* socket = nullptr) {
    sendPayload(payload(id, body), socket);
    const auto answer = receive(socket);
    EXPECT_TRUE(answer);
    if (!answer) return amf::Value::null();
    EXPECT_EQ(answer->id, id);
    return answer->body;
  }
  // Runs the scheduled calls due by then.
  void advanceTo(std::int64_t ms) {
    nowMs = ms;
    for (std::size_t i = 0; i < timers.size(); ++i)
      if (timers[i].first <= ms && timers[i].second) std::exchange(timers[i].second, nullptr)();
  }
  std::int64_t nowMs = 1000;
  std::vector<std::pair<std::int64_t, std::function<void()>>> timers;
};

struct ManorCase {
  std::int16_t request;
  amf::Value body;
  std::int32_t result;
  std::vector<std::pair<std::string, std::int32_t>> fields;  // of the answer
};

TEST_F(DevServerManorTest, TheLevyTheInnAndTheAwardsAnswerFromTheAccount) {
  const char* root = std::getenv("QX_SOURCE_DIR");
  ASSERT_NE(root, nullptr);
  server->setTaskBook(tasks::TaskBook::fromContent(std::string(root) + "/content"));
  logIn(client, "10001", "pw42");
  const ManorCase cases[] = {
      {QXUpwardProtocol::JOIN_SEAT_CHANNEL, amf::Value::object(), 888, {{"current", 100}, {"dummy", 140}, {"count", 1}, {"next", 4000}}},
      {QXUpwardProtocol::SILVER_IMPOSE, amf::Value::object({{"isRobbery", false}}), 888,
       {{"silver", 5200}, {"collectCount", 0}, {"collectCountDown", 60}, {"hitSeat", 100}, {"luckyType", 0}}},
      {QXUpwardProtocol::SILVER_IMPOSE, amf::Value::object({{"isRobbery", false}}), levy::NO_LEVY_LEFT, {}},
      {QXUpwardProtocol::COLLECTION_COOL_DOWN, amf::Value::object(), 888, {{"gold", 1}, {"collectCountDown", 0}}},
      {QXUpwardProtocol::COLLECTION_COOL_DOWN, amf::Value::object(), levy::NOT_ENOUGH_GOLD, {}},
      {QXUpwardProtocol::CHECK_IN, amf::Value::object({{"hostId", "10002"}, {"guestName", "someone else"}, {"stayHours", 2}}),
       888, {{"silver", 5300}, {"guestNum", 1}, {"checkoutCountDown", 7200}, {"stayHours", 2}, {"award", 100}}},
      {QXUpwardProtocol::CHECK_IN, amf::Value::object({{"hostId", "10001"}, {"stayHours", 2}}), manor::BAD_INN_HOST, {}},
      {QXUpwardProtocol::TAX, amf::Value::object(), 888, {{"silver", 5300}}},
      {QXUpwardProtocol::BOSS_FIGHT_AWARD, amf::Value::null(), 888, {{"bossAwardState", 1}, {"silver", 5340}}},
      {QXUpwardProtocol::BOSS_FIGHT_AWARD, amf::Value::null(), account::NO_AWARD, {}},
      {QXUpwardProtocol::TASK_AWARD, amf::Value::object({{"lineId", 1}}), 888, {{"gold", 11}, {"silver", 5840}, {"energy", 55}}},
      {QXUpwardProtocol::LEAVE_SEAT_CHANNEL, amf::Value::object(), 888, {}},
  };
  for (const ManorCase& c : cases) {
    SCOPED_TRACE(c.request);
    const amf::Value answer = ask(c.request, c.body);
    EXPECT_EQ(answer["result"].toInt(), c.result);
    for (const auto& [key, value] : c.fields) EXPECT_EQ(answer[key].toInt(), value) << key;
    if (c.request == QXUpwardProtocol::CHECK_IN && c.result == 888) {
      EXPECT_EQ(answer["guestName"].toText(), "GM one") << "the guest is the session's player, whatever the request says";
    }
    if (c.request == QXUpwardProtocol::TASK_AWARD || (c.request == QXUpwardProtocol::BOSS_FIGHT_AWARD && c.result == 888)) {
      EXPECT_EQ(answer["gifts"].size(), 1U) << "the gift the award grants, for the tips";
    }
    if (c.request == QXUpwardProtocol::TASK_AWARD) {
      EXPECT_EQ(receive()->id, QXDownwardProtocol::CURRENT_TASK_INFO);
    }
  }
}

TEST_F(DevServerManorTest, TheSeatCounterIsPushedAtEachWindowsEndOnlyWhileJoined) {
  logIn(client, "10001", "pw42");
  EXPECT_EQ(ask(QXUpwardProtocol::JOIN_SEAT_CHANNEL, amf::Value::object())["next"].toInt(), 4000);
  advanceTo(4000);
  EXPECT_EQ(ask(QXUpwardProtocol::SILVER_IMPOSE, amf::Value::object({{"isRobbery", true}}))["hitSeat"].toInt(), 130)
      << "three quarters into the window of 100 to 140";
  advanceTo(5001);  // the window of the join at 1000 ended at 5000
  const auto push = receive();
  ASSERT_TRUE(push);
  EXPECT_EQ(push->id, QXDownwardProtocol::SEAT_COUNT_SYNCHRONIZED);
  EXPECT_EQ(push->body["current"].toInt(), 140);
  EXPECT_EQ(push->body["dummy"].toInt(), 180);
  EXPECT_EQ(push->body["count"].toInt(), 1);
  EXPECT_EQ(ask(QXUpwardProtocol::LEAVE_SEAT_CHANNEL, amf::Value::object())["result"].toInt(), 888);
  advanceTo(9002);
  advanceTo(13003);
  EXPECT_FALSE(receive(&client, 300)) << "no push after leaving";
}

TEST_F(DevServerManorTest, OnlyAGameMasterRunsCommandsAndANoticeReachesEveryPlayer) {
  asio::ip::tcp::socket player(clientIo);
  connect(player);
  logIn(client, "10001", "pw42");
  logIn(player, "10002", "pw77");
  const amf::Value refused = ask(QXUpwardProtocol::GM_COMMAND_EXECUTE, amf::Value::object({{"command", "gold 9999"}}), &player);
  EXPECT_EQ(refused["result"].toInt(), manor::NOT_GAME_MASTER);

  struct Command {
    const char* line;
    std::string message;  // its start
    std::int32_t kind;    // of the 30033 pushed to every player; 0 for none
  };
  const Command commands[] = {
      {"notice 今晚 <b>维护</b>", "ok: notice sent", 5},
      {"scroll 2 甲 乙", "ok: scroll 2 sent", 4},
      {"gold 900", "ok: gold 900", 0},
      {"gold lots", "gold: not a number", 0},
      {"dance", "commands:", 0},
  };
  for (const Command& c : commands) {
    SCOPED_TRACE(c.line);
    const amf::Value answer = ask(QXUpwardProtocol::GM_COMMAND_EXECUTE, amf::Value::object({{"command", c.line}}));
    EXPECT_EQ(answer["result"].toInt(), 888);
    EXPECT_EQ(answer["message"].toText().rfind(c.message, 0), 0U) << answer["message"].toText();
    for (asio::ip::tcp::socket* socket : {&client, &player}) {
      const auto push = receive(socket, c.kind ? 2000 : 300);
      if (c.kind == 0) {
        EXPECT_FALSE(push);
        continue;
      }
      ASSERT_TRUE(push);
      EXPECT_EQ(push->id, QXDownwardProtocol::USER_CHAT_SEND_OTHER);
      EXPECT_EQ(push->body["chatResult"][std::size_t{0}].toInt(), c.kind);
    }
  }
  client.close();
  client = asio::ip::tcp::socket(clientIo);
  connect(client);
  sendPayload(payload(QXUpwardProtocol::LOGIN, amf::Value::object({{"userIdStr", "10001"}, {"passwordStr", "pw42"}})));
  for (int part = 1; part <= 3; ++part) receive();
  EXPECT_EQ(receive()->body["gold"].toInt(), 900) << "the command's gold, at the next login";
}

}  // namespace

namespace {

// The body of an HTTP GET of the server, "" for none.
std::string httpGet(asio::io_context& io, std::uint16_t port, runtime::Loop& loop, const std::string& target) {
  asio::ip::tcp::socket socket(io);
  socket.connect({asio::ip::make_address("127.0.0.1"), port});
  const std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  asio::write(socket, asio::buffer(request));
  std::string answer;
  for (int turn = 0; turn < 4000; ++turn) {
    loop.runPending();
    std::error_code error;
    const std::size_t ready = socket.available(error);
    if (error) break;
    if (ready > 0) {
      std::string chunk(ready, '\0');
      answer.append(chunk.data(), socket.read_some(asio::buffer(chunk), error));
    }
    if (error) break;
    const std::size_t head = answer.find("\r\n\r\n");
    if (head == std::string::npos) continue;
    const std::size_t length = answer.find("Content-Length: ");
    if (length == std::string::npos) continue;
    const std::size_t size = std::stoul(answer.substr(length + 16));
    if (answer.size() >= head + 4 + size) {
      if (answer.rfind("HTTP/1.1 200", 0) != 0) return "";
      return answer.substr(head + 4, size);
    }
  }
  return "";
}

}  // namespace

TEST_F(DevServerTest, AStoreLoginNeedsASessionOfThisServersStore) {
  send(QXUpwardProtocol::LOGIN, amf::Value::object({{"platform", "vindel"}, {"sid", std::string(40, 'e')},
                                                    {"uid", "vd10001"}, {"name", "x"}}));
  auto refused = receive();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->body["result"].toInt(), 0);
  EXPECT_FALSE(refused->body.has("part"));

  const std::string token =
      httpGet(clientIo, server->port(), loop, "/wardhaven/get_vindel_info.jsp?act=get_token&code=c1");
  ASSERT_EQ(token.size(), 40u);
  send(QXUpwardProtocol::LOGIN,
       amf::Value::object({{"platform", "vindel"}, {"sid", token}, {"uid", "vd99"}, {"name", "x"}}));
  EXPECT_FALSE(receive()->body.has("part")) << "another player's id";
  send(QXUpwardProtocol::LOGIN,
       amf::Value::object({{"platform", "vindel"}, {"sid", token}, {"uid", "vd10001"}, {"name", "x"}}));
  for (int part = 1; part <= 5; ++part) ASSERT_EQ(receive()->body["part"].toInt(), part);
  for (const auto& line : log) EXPECT_EQ(line.find(token), std::string::npos) << "the token in the log: " << line;
}

namespace {

TEST_F(DevServerTest, TheFriendListIsKeptPerAccountAndCardsComeFromTheAccounts) {
  restart(kAccountScenario);
  auto logIn = [&] {
    send(QXUpwardProtocol::LOGIN, amf::Value::object({{"userIdStr", "10001"}, {"passwordStr", "pw42"}}));
    // The five parts, the task lines, the day's tasks and the two flower rankings.
    for (int part = 1; part <= 9; ++part) receive();
  };
  auto friendIds = [&] {
    send(QXUpwardProtocol::SHOW_USER_FRIEND_LIST, amf::Value::object());
    const auto answer = receive();
    std::vector<std::string> ids;
    if (!answer || answer->id != QXUpwardProtocol::SHOW_USER_FRIEND_LIST) return ids;
    for (const auto& row : answer->body["friendArr"].elements()) ids.push_back(row.at(0).toText());
    return ids;
  };
  logIn();
  const auto first = friendIds();
  ASSERT_EQ(first.size(), 5u);
  send(QXUpwardProtocol::DELETE_USER_FRIEND, amf::Value::object({{"delUserId", first[1]}}));
  const auto deleted = receive();
  ASSERT_TRUE(deleted);
  EXPECT_TRUE(deleted->body["state"].toBool());
  EXPECT_EQ(deleted->body["delUserId"].toText(), first[1]);
  send(QXUpwardProtocol::DELETE_USER_FRIEND, amf::Value::object({{"delUserId", first[1]}}));
  EXPECT_FALSE(receive()->body["state"].toBool()) << "a friend is deleted once";
  client.close();
  client = asio::ip::tcp::socket(clientIo);
  connect(client);
  logIn();
  const auto again = friendIds();
  EXPECT_EQ(again.size(), 4u) << "the deleted friend stays deleted";
  EXPECT_EQ(std::count(again.begin(), again.end(), first[1]), 0);

  send(QXUpwardProtocol::PLAYER_DETAIL_INFO, amf::Value::object({{"userId", "10001"}}));
  const auto card = receive();
  ASSERT_TRUE(card);
  EXPECT_EQ(card->body["result"].toInt(), 888);
  EXPECT_EQ(card->body["userId"].toText(), "10001");
  EXPECT_EQ(card->body["lvl"].toInt(), 14);
  send(QXUpwardProtocol::PLAYER_DETAIL_INFO, amf::Value::object({{"userId", "nobody"}}));
  EXPECT_EQ(receive()->body["result"].toInt(), social::USER_NOT_FOUND);
}

// ---- princesses

const char* const kPrincessScenario = R"({
  "account": { "userid": "10001", "password": "pw42" },
  "login": [ { "result": 888, "part": 1 },
             { "result": 888, "part": 2, "princessInfo": [1],
               "princess": [ { "userPrincessId": 601, "princessId": 1, "lvl": 15, "impression": 30,
                               "skill1Point": 2, "skill2Point": 0, "skill3Point": 3, "skill4Point": 0 },
                             { "userPrincessId": 602, "princessId": 2, "lvl": 8, "impression": 120,
                               "skill1Point": 1, "skill2Point": 1, "skill3Point": 0, "skill4Point": 0 },
                             { "userPrincessId": 603, "princessId": 3, "lvl": 1, "impression": 0,
                               "skill1Point": 1, "skill2Point": 0, "skill3Point": 0, "skill4Point": 0 } ] },
             { "result": 888, "part": 3, "netSeed": 0.25 },
             { "result": 888, "part": 4, "gold": 30 },
             { "result": 888, "part": 5 } ],
  "replies": { "20005": [ { "result": 888, "princess": [] } ] }
})";

struct PrincessCase {
  std::int16_t request;
  amf::Value body;
  std::int32_t result;
  std::string answer;  // the answer's fields that matter, as the server's log writes them
};

class DevServerPrincessTest : public DevServerTest {
 protected:
  void SetUp() override {
    DevServerTest::SetUp();
    restart(kPrincessScenario);
    const char* root = std::getenv("QX_SOURCE_DIR");
    ASSERT_NE(root, nullptr);
    server->setPrincessBook(princess::PrincessBook::fromContent(std::string(root) + "/content"));
  }
  // The login's second part and the daily push that follows it.
  std::pair<amf::Value, amf::Value> logIn() {
    send(QXUpwardProtocol::LOGIN, amf::Value::object({{"userIdStr", "10001"}, {"passwordStr", "pw42"}}));
    std::vector<amf::Value> parts;
    for (int part = 1; part <= 5; ++part) parts.push_back(receive()->body);
    EXPECT_EQ(receive()->id, QXDownwardProtocol::CURRENT_TASK_INFO);
    const auto daily = receive();
    EXPECT_EQ(daily->id, QXDownwardProtocol::CURRENT_DAILY_INFO);
    EXPECT_EQ(receive()->id, QXDownwardProtocol::GET_CLASS_FLOWER_RANK);
    EXPECT_EQ(receive()->id, QXDownwardProtocol::GET_LAST_WEEK_CLASS_FLOWER_RANK);
    return {parts[1], daily->body};
  }
};

TEST_F(DevServerPrincessTest, ReadySetsPointsAndAwardsAnswerFromTheAccountAndStayForTheNextLogin) {
  const auto [first, firstDaily] = logIn();
  EXPECT_EQ(firstDaily["currentDailyTask"].bytes(), (amf::Bytes{1, 3, 0xFF, 0})) << "group 1: 3, finished, 0";
  EXPECT_EQ(firstDaily["currentDailyAward"].bytes(), (amf::Bytes{0x80})) << "box 0 opened";
  EXPECT_EQ(firstDaily["currentDailyActivity"].toInt(), 60);
  const auto award = [](std::int32_t box, std::int32_t princess) {
    return amf::Value::object({{"dailyAwardId", box}, {"userPrincessId", princess}});
  };
  const auto skill = [](std::int32_t princess, std::int32_t id) {
    return amf::Value::object({{"userPrincessId", princess}, {"skillId", id}});
  };
  const auto ready = [](std::vector<std::int32_t> list) {
    amf::Value out = amf::Value::array({});
    for (const std::int32_t id : list) out.push(amf::Value(id));
    return amf::Value::object({{"princessInfo", out}});
  };
  const PrincessCase cases[] = {
      {QXUpwardProtocol::PRINCESS_NEW_REQUEST, ready({1, 2, 3}), princess::TOO_MANY_READY, ""},
      {QXUpwardProtocol::PRINCESS_NEW_REQUEST, ready({1, 9}), princess::BAD_PRINCESS_REQUEST, ""},
      {QXUpwardProtocol::PRINCESS_NEW_REQUEST, ready({1, 2}), 888, "princessInfo=[[1,true],[2,true],[3,false]]"},
      {QXUpwardProtocol::PRINCESS_SKILL_UPGRADE, skill(601, 714), 888, "skillInfo=[2,0,3,1]"},
      {QXUpwardProtocol::PRINCESS_SKILL_UPGRADE, skill(603, 8), princess::NO_SKILL_POINT, ""},
      {QXUpwardProtocol::PRINCESS_SKILL_UPGRADE, skill(601, 701), princess::BAD_PRINCESS_REQUEST, ""},  // the active skill
      {QXUpwardProtocol::PRINCESS_SKILL_DOWNGRADE, skill(601, 714), 888, "gold=10,skillInfo=[2,0,3,0]"},
      {QXUpwardProtocol::PRINCESS_SKILL_DOWNGRADE, skill(601, 714), princess::BAD_PRINCESS_REQUEST, ""},
      {QXUpwardProtocol::PRINCESS_SKILL_DOWNGRADE, skill(601, 713), princess::NOT_ENOUGH_GOLD, ""},
      {QXUpwardProtocol::DAILY_ACTIVITY_AWARD, award(2, 601), 888,
       "currentDailyAward=<1 bytes>,userPrincessId=601,add=40,upgrade={deltaLevel=0,exp=70,lvl=15}"},
      {QXUpwardProtocol::DAILY_ACTIVITY_AWARD, award(2, 601), princess::BAD_PRINCESS_REQUEST, ""},  // already open
      {QXUpwardProtocol::DAILY_ACTIVITY_AWARD, award(4, 601), princess::BAD_PRINCESS_REQUEST, ""},  // activity 60 < 80
      {QXUpwardProtocol::DAILY_ACTIVITY_AWARD, award(3, 602), 888,
       "currentDailyAward=<1 bytes>,userPrincessId=602,add=60,upgrade={deltaLevel=0,exp=180,lvl=8}"},
  };
  for (const PrincessCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.request << " " << c.answer);
    send(c.request, c.body);
    const auto answer = receive();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->id, c.request);
    EXPECT_EQ(answer->body["result"].toInt(), c.result);
    if (!c.answer.empty()) {
      EXPECT_NE(log.back().find(c.answer), std::string::npos) << log.back();
    }
  }
  send(QXUpwardProtocol::FIGHT_INFO, amf::Value::object());
  const auto fight = receive();
  ASSERT_EQ(fight->body["princess"].size(), 2u) << "the fight takes the ready princesses";
  EXPECT_EQ(fight->body["princess"][std::size_t{1}]["princessId"].toInt(), 2);
  EXPECT_TRUE(fight->body["princess"][std::size_t{1}]["isReady"].toBool());

  client.close();
  client = asio::ip::tcp::socket(clientIo);
  connect(client);
  const auto [second, secondDaily] = logIn();
  EXPECT_EQ(second["princessInfo"].size(), 2u);
  EXPECT_EQ(second["princess"][std::size_t{0}]["skill4Point"].toInt(), 0);
  EXPECT_EQ(second["princess"][std::size_t{0}]["impression"].toInt(), 70);
  EXPECT_EQ(secondDaily["currentDailyAward"].bytes(), (amf::Bytes{0xE0})) << "boxes 0 to 2 opened";
}

TEST(DevServerPrincessMeet, TheFirstWinOfAChaptersLastTollgateMeetsItsPrincessOnce) {
  const char* root = std::getenv("QX_SOURCE_DIR");
  ASSERT_NE(root, nullptr);
  const princess::PrincessBook book = princess::PrincessBook::fromContent(std::string(root) + "/content");
  AccountState state(DevScenario::parse(kPrincessScenario).demoAccount());
  EXPECT_FALSE(princess::meetAfterWin(state, book, 2, true)) << "tollgate 2 finishes no chapter";
  EXPECT_FALSE(princess::meetAfterWin(state, book, 3, false)) << "not the first win";
  EXPECT_FALSE(princess::meetAfterWin(state, book, 4001, true)) << "not a story tollgate";
  const auto met = princess::meetAfterWin(state, book, 3, true);
  ASSERT_TRUE(met);
  EXPECT_EQ((*met)["result"].toInt(), 888);
  EXPECT_EQ((*met)["princess"]["princessId"].toInt(), 4) << "chapter 1 gives princess 4";
  EXPECT_EQ((*met)["princess"]["userPrincessId"].toInt(), 604);
  EXPECT_EQ((*met)["princessInfo"].size(), 1u);
  EXPECT_EQ(state.get("princess").size(), 4u) << "she stays the player's";
  EXPECT_FALSE(princess::meetAfterWin(state, book, 3, true)) << "a princess is met once";
}

// ---- warriors

const char* const kWarriorScenario = R"({
  "account": { "userid": "10001", "password": "pw42",
               "meetings": [ { "level": 15, "warrior": { "warriorId": 12001, "userWarriorId": 503, "impression": 0 } },
                             { "level": 30, "warrior": { "warriorId": 10003, "userWarriorId": 504 } } ] },
  "replies": { "20005": { "result": 888, "userId": "10001",
                          "warriors": [ { "warriorId": 10001, "userWarriorId": 501, "current_skin": 2 } ] } },
  "login": [ { "result": 888, "part": 1 },
             { "result": 888, "part": 2, "manorLvl": 15,
               "warriors": [ { "warriorId": 10001, "userWarriorId": 501, "isReady": true, "currentSkin": 2 },
                             { "warriorId": 10002, "userWarriorId": 502, "isReady": false, "lvl": 10 } ] },
             { "result": 888, "part": 3, "netSeed": 0.25 }, { "result": 888, "part": 4, "manorLvl": 15, "gold": 120 },
             { "result": 888, "part": 5 } ]
})";

TEST_F(DevServerTest, WarriorAnswersChangeTheAccountAndTheNextFight) {
  restart(kWarriorScenario);
  send(QXUpwardProtocol::LOGIN, amf::Value::object({{"userIdStr", "10001"}, {"passwordStr", "pw42"}}));
  // The five parts, then the task lines, the day's tasks and the two flower rankings that follow a login.
  for (int part = 1; part <= 9; ++part) receive();
  const auto ask = [&](std::int32_t id, amf::Value body) {
    send(static_cast<std::int16_t>(id), body);
    return receiveOperation(client);
  };
  const auto fightWarriors = [&] {
    std::vector<std::int32_t> ids;
    const auto fight = ask(QXUpwardProtocol::FIGHT_INFO, amf::Value::object());
    if (fight)
      for (const auto& w : fight->body["warriors"].elements()) ids.push_back(w["userWarriorId"].toInt());
    return ids;
  };
  struct Case {
    const char* what;
    std::int32_t id;
    amf::Value body;
    std::int32_t result;
  };
  const Case cases[] = {
      {"the last ready warrior stays", QXUpwardProtocol::WARRIOR_FIRE, amf::Value::object({{"userWarriorId", 501}}),
       warriors::LAST_READY},
      {"a warrior not held", QXUpwardProtocol::WARRIOR_RECRUIT, amf::Value::object({{"userWarriorId", 999}}),
       warriors::NOT_HELD},
      {"ready", QXUpwardProtocol::WARRIOR_RECRUIT, amf::Value::object({{"userWarriorId", 502}}), 888},
      {"stood down", QXUpwardProtocol::WARRIOR_FIRE, amf::Value::object({{"userWarriorId", 501}}), 888},
      {"an empty name", QXUpwardProtocol::UPDATE_WARRIOR_NAME,
       amf::Value::object({{"user_warrior_id", 502}, {"warrior_name", ""}}), warriors::EMPTY_NAME},
      {"a blank name", QXUpwardProtocol::UPDATE_WARRIOR_NAME,
       amf::Value::object({{"user_warrior_id", 502}, {"warrior_name", "   "}}), warriors::EMPTY_NAME},
      {"a banned name, capitals too", QXUpwardProtocol::UPDATE_WARRIOR_NAME,
       amf::Value::object({{"user_warrior_id", 502}, {"warrior_name", "xBADWORDx"}}), warriors::BANNED_NAME},
      {"renamed", QXUpwardProtocol::UPDATE_WARRIOR_NAME,
       amf::Value::object({{"user_warrior_id", 502}, {"warrior_name", "Snow"}}), 888},
      {"a slot", QXUpwardProtocol::ADD_RECRUIT_WARRIOR_LIMIT, amf::Value::object(), 888},
      {"a second slot, short of gold", QXUpwardProtocol::ADD_RECRUIT_WARRIOR_LIMIT, amf::Value::object(),
       warriors::NOT_ENOUGH_GOLD},
  };
  for (const auto& c : cases) {
    const auto reply = ask(c.id, c.body);
    ASSERT_TRUE(reply) << c.what;
    EXPECT_EQ(reply->body["result"].toInt(), c.result) << c.what;
  }
  EXPECT_EQ(fightWarriors(), (std::vector<std::int32_t>{502})) << "the fight takes the ready warriors";

  const auto meeting = ask(QXUpwardProtocol::MEETTING_WARRIOR, amf::Value::object());
  ASSERT_TRUE(meeting);
  EXPECT_EQ(meeting->body["result"].toInt(), 888);
  const auto pushed = receiveOperation(client);
  ASSERT_TRUE(pushed);
  EXPECT_EQ(pushed->id, QXDownwardProtocol::MEET_WARRIOR);
  ASSERT_EQ(pushed->body["meet_warriors"].elements().size(), 1u) << "only the meetings the level has reached";
  EXPECT_EQ(pushed->body["meet_warriors"][std::size_t{0}]["userWarriorId"].toInt(), 503);
  ask(QXUpwardProtocol::MEETTING_WARRIOR, amf::Value::object());
  const auto none = receive(&client, 200);
  EXPECT_TRUE(!none || none->id != QXDownwardProtocol::MEET_WARRIOR) << "a warrior met is not met again";

  client.close();
  client = asio::ip::tcp::socket(clientIo);
  connect(client);
  send(QXUpwardProtocol::LOGIN, amf::Value::object({{"userIdStr", "10001"}, {"passwordStr", "pw42"}}));
  std::vector<amf::Value> parts;
  for (int part = 1; part <= 5; ++part) parts.push_back(receive()->body);
  const auto& held = parts[1]["warriors"].elements();
  ASSERT_EQ(held.size(), 3u);
  EXPECT_FALSE(held[0]["isReady"].toBool());
  EXPECT_TRUE(held[1]["isReady"].toBool());
  EXPECT_EQ(held[1]["warriorName"].toText(), "Snow");
  EXPECT_EQ(parts[3]["gold"].toInt(), 50) << "120 less the name's 20 and the slot's 50";
  EXPECT_EQ(parts[4]["addRecruitNum"].toInt(), 1) << "a field no part held goes into the last";
}

// A hostile server's list of one value N times goes out as the value once
// and references to it; the fight room still knows each player's warriors.
TEST(ScenarioValue, ASharedListIsOneValueAndReferences) {
  const auto json = nlohmann::json::parse(R"({"$shared": 3000, "of": {"userId": "10001", "warriors":
      {"$shared": 3000, "of": {"userWarriorId": 5}}}})");
  const std::string wire = amf::encode(scenarioValue(json, 0));
  EXPECT_LT(wire.size(), 16000u) << "unshared it would be some 100 MB";
  const amf::Value read = amf::decode(wire);
  ASSERT_EQ(read.size(), 3000u);
  EXPECT_EQ(read[2999]["warriors"].size(), 3000u);
  EXPECT_EQ(read[2999]["warriors"][0]["userWarriorId"].toInt(), 5);
  ASSERT_EQ(scenarioElements(json).size(), 1u);
  EXPECT_EQ(scenarioElements(nlohmann::json::array({1, 2})).size(), 2u);
  for (const char* bad : {R"({"$shared": -1, "of": 1})", R"({"$shared": 1000001, "of": 1})"})
    EXPECT_THROW(scenarioValue(nlohmann::json::parse(bad), 0), std::runtime_error) << bad;
}

}  // namespace

// The adventure from the account's state: customs 1 passed, energy 15,
// gold 30, one energy purchase a day, a 30 s cool-down after each story fight.
const char* const kAdventureScenario = R"({
  "account": { "userid": "10001", "password": "pw42",
               "adventure": { "fightCoolSeconds": 30, "buyEnergyLimit": 1 } },
  "login": [ { "result": 888, "part": 1 }, { "result": 888, "part": 2, "finishTollgates": { "$bytes": [128] } },
             { "result": 888, "part": 3, "netSeed": 0.25 },
             { "result": 888, "part": 4, "gold": 30, "silver": 0, "energy": 15, "maxEnergy": 40, "buyEnergyPrice": 20,
               "buyEnergyNum": 0, "manorLvl": 12 },
             { "result": 888, "part": 5 } ],
  "fightKeys": { "2": { "result": 888, "fightKey": "k-2", "tollgateId": 2 },
                 "4001": { "result": 888, "fightKey": "k-4001", "tollgateId": 4001 } }
})";

class DevServerAdventureTest : public DevServerManorTest {
 protected:
  void SetUp() override {
    DevServerManorTest::SetUp();
    restartOnTestClock(kAdventureScenario);
    server->setAwards(BattleAwards::fromContent(QX_APPDIR, BattleAwards::Account{}, {1, 0, 0}));
    server->setAdventure(adventure::AdventureBook::fromContent(QX_APPDIR));
    logIn(client, "10001", "pw42");
  }
};

TEST_F(DevServerAdventureTest, FightsCostEnergyAndStartTheCoolDownAndPurchasesAreRefusedPastTheLimitOrUnpaid) {
  const ManorCase cases[] = {
      {QXUpwardProtocol::LOOK_RECENT_CLEARANCE, amf::Value::object({{"custom_Id", 2}}), 888,
       {{"tollgateId", 2}, {"finishSmallTollgates", 0}, {"totalTollgateCount", 1}}},
      {QXUpwardProtocol::LOOK_RECENT_CLEARANCE, amf::Value::object({{"custom_Id", 4}}), 888,
       {{"tollgateId", 4}, {"finishSmallTollgates", 0}, {"unsealTollgateCount", 1}, {"totalTollgateCount", 8}}},
      {QXUpwardProtocol::LOOK_RECENT_CLEARANCE, amf::Value::object({{"custom_Id", 99}}), adventure::NO_CUSTOMS, {}},
      {QXUpwardProtocol::ENTER_FIGHT_KEY, amf::Value::object({{"tollgateId", 2}}), 888, {{"fightCoolTime", 30}, {"fightCoolStatus", 0}}},
      {QXUpwardProtocol::ENTER_FIGHT_KEY, amf::Value::object({{"tollgateId", 2}}), adventure::COOLING, {}},
      {QXUpwardProtocol::FIGHT_FIRST_BATCH, amf::Value::object(), 888, {{"fightCoolTime", 30}}},
      {QXUpwardProtocol::ENTER_FIGHT_KEY, amf::Value::object({{"tollgateId", 4001}}), 888, {}},  // trials cost nothing
      {QXUpwardProtocol::FIGHT_COOL_DOWN, amf::Value::object(), 888, {{"gold", 20}, {"fightCoolTime", 0}, {"fightCoolStatus", 1}}},
      {QXUpwardProtocol::ENTER_FIGHT_KEY, amf::Value::object({{"tollgateId", 2}}), adventure::NOT_ENOUGH_ENERGY, {}},
      {QXUpwardProtocol::BUY_ENERGY, amf::Value::object(), 888, {{"gold", 0}, {"energy", 25}, {"buyEnergyNum", 1}, {"buyEnergyPrice", 30}}},
      {QXUpwardProtocol::BUY_ENERGY, amf::Value::object(), adventure::BUY_LIMIT, {}},
      {QXUpwardProtocol::FIGHT_COOL_DOWN, amf::Value::object(), adventure::NOT_ENOUGH_GOLD, {}},
  };
  for (const ManorCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.request) + " " + c.body.toText());
    const amf::Value answer = ask(c.request, c.body);
    EXPECT_EQ(answer["result"].toInt(), c.result);
    for (const auto& [key, value] : c.fields) EXPECT_EQ(answer[key].toInt(), value) << key;
  }
}

TEST_F(DevServerAdventureTest, AWinMovesTheProgressAndTheCoolDownRunsOnTheServersClock) {
  ASSERT_EQ(ask(QXUpwardProtocol::ENTER_FIGHT_KEY, amf::Value::object({{"tollgateId", 2}}))["fightKey"].toText(), "k-2");
  advanceTo(nowMs + 12'000);
  EXPECT_EQ(ask(QXUpwardProtocol::FIGHT_FIRST_BATCH, amf::Value::object())["fightCoolTime"].toInt(), 18);
  ASSERT_EQ(ask(QXUpwardProtocol::SHOW_AWARD, amf::Value::object({{"fightKey", "k-2"}, {"life", 5},
                                                                  {"boxArray", amf::Value::array({0, 0, 0})}}))["result"].toInt(),
            888);
  const amf::Value award = ask(QXUpwardProtocol::TO_AWARD, amf::Value::object());
  ASSERT_EQ(award["result"].toInt(), 888);
  EXPECT_EQ(award["finishTollgates"].bytes(), (amf::Bytes{0xC0})) << "customs 1 and now 2";
  ASSERT_EQ(award["finishSmallTollgates"].size(), 2U);
  EXPECT_EQ(award["finishSmallTollgates"][1].toInt(), 1);
  ASSERT_GE(award["chapterAwardStateArray"].size(), 3U);
  EXPECT_EQ(award["chapterAwardStateArray"][0].toInt(), 1) << "6 medals reach the first award's 3";
  EXPECT_EQ(award["chapterAwardStateArray"][1].toInt(), 1) << "and the second's 6";
  EXPECT_EQ(award["chapterAwardStateArray"][2].toInt(), 0);
  EXPECT_EQ(award["energy"].toInt(), 5);
  EXPECT_EQ(award["fightCoolTime"].toInt(), 18);
  EXPECT_FALSE(award["fightCoolStatus"].toBool());
  advanceTo(nowMs + 18'000);
  const amf::Value batch = ask(QXUpwardProtocol::FIGHT_FIRST_BATCH, amf::Value::object());
  EXPECT_EQ(batch["fightCoolTime"].toInt(), 0);
  EXPECT_TRUE(batch["fightCoolStatus"].toBool());
  // A second login shows the progress.
  asio::ip::tcp::socket again(clientIo);
  connect(again);
  sendPayload(payload(QXUpwardProtocol::LOGIN, amf::Value::object({{"userIdStr", "10001"}, {"passwordStr", "pw42"}})), &again);
  std::optional<Reply> part;
  for (int n = 1; n <= 2; ++n) part = receive(&again);
  ASSERT_TRUE(part);
  EXPECT_EQ(part->body["finishTollgates"].bytes(), (amf::Bytes{0xC0}));
}

// ---- chat relays

namespace {

std::vector<QXChatMessage> batchOf(const amf::Value& body) {
  const auto& bytes = body["contents"].bytes();
  return QXChatBatch::read(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())).value_or(
      std::vector<QXChatMessage>{});
}

amf::Value batchBody(const std::string& userId, const std::string& content, std::int32_t vip) {
  QXChatMessage line;
  line.userId = userId;
  line.name = "impostor";
  line.content = content;
  line.vipLvl = vip;
  const std::string batch = QXChatBatch::write({line});
  return amf::Value::object({{"contents", amf::Value::byteArray(amf::Bytes(batch.begin(), batch.end()))}});
}

class DevServerChatTest : public DevServerManorTest {
 protected:
  // The next push of that id to the socket, passing over the world chat's demo lines.
  std::optional<Reply> pushed(asio::ip::tcp::socket& socket, std::int32_t id, int turns = 2000) {
    for (;;) {
      auto reply = receive(&socket, turns);
      if (!reply) return reply;
      if (reply->id == static_cast<std::int16_t>(QXDownwardProtocol::WORLD_CHAT_TO_USERS) &&
          !batchOf(reply->body).empty() && batchOf(reply->body)[0].userId == "20001")
        continue;
      EXPECT_EQ(reply->id, static_cast<std::int16_t>(id));
      return reply;
    }
  }
};

TEST_F(DevServerChatTest, LinesAreRelayedToTheirAudienceStampedFromTheSendersSession) {
  asio::ip::tcp::socket player(clientIo);
  connect(player);
  logIn(client, "10001", "pw42");
  logIn(player, "10002", "pw77");
  struct Relay {
    std::int32_t request;
    std::int32_t push;
  };
  // Channel and team lines are the team hall's and room's (DevServerTeamChatTest): from neither, refused.
  EXPECT_EQ(ask(QXUpwardProtocol::TEAM_CHAT_CHANNEL, batchBody("10001", "hi", 10), &player)["result"].toInt(),
            ProtocolErrorCode::INVITE_NOT_IN_CHANNEL);
  EXPECT_EQ(ask(QXUpwardProtocol::TEAM_CHAT_ROOM, batchBody("10001", "hi", 10), &player)["result"].toInt(),
            ProtocolErrorCode::JOIN_ROOM_NOT_EXIST);
  // Both are royal knights: class lines reach both (DevServerClassChatTest: only the class).
  for (const Relay r : {Relay{QXUpwardProtocol::CLASS_CHAT, QXDownwardProtocol::CLASS_CHAT_TO_USERS},
                        Relay{QXUpwardProtocol::CHAT_WORLD, QXDownwardProtocol::WORLD_CHAT_TO_USERS}}) {
    SCOPED_TRACE(r.request);
    const amf::Value answer = ask(static_cast<std::int16_t>(r.request), batchBody("10001", "hi", 10), &player);
    EXPECT_EQ(answer["result"].toInt(), 888);
    for (asio::ip::tcp::socket* socket : {&client, &player}) {
      const auto push = pushed(*socket, r.push);
      ASSERT_TRUE(push);
      const auto lines = batchOf(push->body);
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0].userId, "10002") << "the session's id, not the line's";
      EXPECT_EQ(lines[0].name, "player two");
      EXPECT_EQ(lines[0].vipLvl, 0);
      EXPECT_EQ(lines[0].content, "hi");
    }
  }
  // World chat costs gold: 3 → 1, then refused.
  EXPECT_EQ(ask(QXUpwardProtocol::CHAT_WORLD, batchBody("", "a", 0))["gold"].toInt(), 1);
  for (asio::ip::tcp::socket* socket : {&client, &player}) ASSERT_TRUE(pushed(*socket, QXDownwardProtocol::WORLD_CHAT_TO_USERS));
  EXPECT_EQ(ask(QXUpwardProtocol::CHAT_WORLD, batchBody("", "b", 0))["result"].toInt(), ProtocolErrorCode::GOLD_ERROR);
  EXPECT_NE(ask(QXUpwardProtocol::TEAM_CHAT_CHANNEL, amf::Value::object({{"contents", amf::Value::byteArray({1, 2})}}))["result"].toInt(),
            888);

  // A private line reaches its target only; an unknown target is USER_NOT_FOUND.
  amf::Value privateLine = batchBody("10002", "psst", 0);
  privateLine.set("to", "10002");
  EXPECT_EQ(ask(QXUpwardProtocol::TEAM_CHAT_PRIVATE, privateLine)["result"].toInt(), 888);
  const auto whisper = pushed(player, QXDownwardProtocol::PRIVATE_CHAT_MEASSGE);
  ASSERT_TRUE(whisper);
  EXPECT_EQ(batchOf(whisper->body)[0].userId, "10001");
  privateLine.set("to", "99999");
  EXPECT_EQ(ask(QXUpwardProtocol::TEAM_CHAT_PRIVATE, privateLine)["result"].toInt(), social::USER_NOT_FOUND);

  // The chat screen's world line: 30033 type 3 and a preview line, to everyone.
  EXPECT_EQ(ask(QXUpwardProtocol::USER_CHAT, amf::Value::object({{"to", amf::Value::null()}, {"body", "<b>yo</b>"}, {"type", 3}}),
                &player)["result"].toInt(),
            888);
  for (asio::ip::tcp::socket* socket : {&client, &player}) {
    const auto line = pushed(*socket, QXDownwardProtocol::USER_CHAT_SEND_OTHER);
    ASSERT_TRUE(line);
    const amf::Value& result = line->body["chatResult"];
    EXPECT_EQ(result[std::size_t{0}].toInt(), 3);
    EXPECT_EQ(result[std::size_t{2}].toText(), "<b>yo</b>");
    EXPECT_EQ(result[std::size_t{3}][std::size_t{0}].toText(), "10002");
    EXPECT_EQ(result[std::size_t{3}][std::size_t{1}].toText(), "player two");
    const auto preview = pushed(*socket, QXDownwardProtocol::WORLD_CHAT_TO_USERS);
    ASSERT_TRUE(preview);
    EXPECT_EQ(batchOf(preview->body)[0].content, "<b>yo</b>");
  }
}

}  // namespace

// The dev server's fight room without sockets: seats, the common start,
// stamping at its tick + lead, the leader-only requests, a placement on a
// held cell, and the tick-too-quick notice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "tools/devserver/FightRoom.h"

namespace {

namespace amf = runtime::amf;
using Up = QXUpwardProtocol;
using Down = QXDownwardProtocol;

struct Sent {
  int client;
  std::int32_t id;
  amf::Value body;
};

class FightRoomTest : public ::testing::Test {
 protected:
  FightRoomTest() {
    config.players = {"10001", "10002"};
    config.leader = "10001";
  }
  FightRoom& room() {
    if (!room_)
      room_ = std::make_unique<FightRoom>(
          config, [this](int c, std::int32_t id, const amf::Value& body) { sent.push_back({c, id, body}); },
          [this] { return now; }, [](const std::string&) {});
    return *room_;
  }
  // Both seated and ready (client 2 a second after client 1), then sent cleared.
  void start() {
    ASSERT_EQ(room().seatOf(1, ""), "10001");
    ASSERT_EQ(room().seatOf(2, ""), "10002");
    room().onRequest(1, Up::READY_FIGHT, amf::Value::object({{"tickCount", 0}}));
    now += 1000;
    room().onRequest(2, Up::READY_FIGHT, amf::Value::object({{"tickCount", 0}}));
  }
  std::vector<Sent> of(std::int32_t id) const {
    std::vector<Sent> out;
    for (const auto& s : sent)
      if (s.id == id) out.push_back(s);
    return out;
  }

  FightRoom::Config config;
  std::int64_t now = 5000;
  std::vector<Sent> sent;
  std::unique_ptr<FightRoom> room_;
};

TEST_F(FightRoomTest, EveryClientStartsAtTheSameMomentOfItsOwnClock) {
  start();
  const auto starts = of(Down::START_FIGHT);
  ASSERT_EQ(starts.size(), 2U);
  EXPECT_EQ(starts[0].body["tickCount"].toInt(), 25 + 25) << "ready a second earlier: 25 ticks more";
  EXPECT_EQ(starts[1].body["tickCount"].toInt(), 25);
  EXPECT_EQ(room().seatOf(3, ""), std::nullopt) << "a third client finds no seat";
}

TEST_F(FightRoomTest, OperationsAreStampedAtTheRoomsTickPlusTheLeadForEverySeat) {
  start();
  now += 25 * 40 + 100 * 40 + 20;  // tick 100 of the fight
  ASSERT_EQ(room().tick(), 100);
  sent.clear();
  struct Case {
    int client;
    std::int32_t request;
    std::int32_t broadcast;  // 0: refused
  } cases[] = {
      {2, Up::FIGHT_FOCUS, Down::PLAYER_FIGHT_FOCUS},
      {1, Up::IMMEDIATE_FIGHT, Down::IMMEDIATE_FIGHT_SUCCEED},
      {2, Up::IMMEDIATE_FIGHT, 0},
      {2, Up::REQUEST_NEXT_BATCH, 0},
      {2, Up::CREATE_OBSTACLE, 0},
      {2, Up::REMOVE_OBSTACLE, Down::REMOVE_OBSTACLE_SUCCEED},
      {2, Up::TOWER_LVL_UP, Down::TOWER_LVL_UP_SUCCEED},
      {1, Up::USE_PRINCESS_SKILL, Down::USE_PRINCESS_SKILL_SUCCEED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    sent.clear();
    const bool accepted = room().onRequest(c.client, c.request, amf::Value::object({{"x", 2}, {"y", 3}}));
    EXPECT_EQ(accepted, c.broadcast != 0);
    if (!c.broadcast) {
      EXPECT_TRUE(sent.empty());
      continue;
    }
    ASSERT_EQ(sent.size(), 2U);
    for (const Sent& s : sent) {
      EXPECT_EQ(s.id, c.broadcast);
      EXPECT_EQ(s.body["tickCount"].toInt(), 110);
      EXPECT_EQ(s.body["result"].toInt(), 888);
    }
  }
}

TEST_F(FightRoomTest, APlacementOnAHeldCellIsRefusedUntilTheTowerIsSold) {
  start();
  now += 2000;
  sent.clear();
  const auto place = amf::Value::object({{"x", 4}, {"y", 5}, {"userWarriorId", 7}, {"cost", 90}});
  room().onRequest(2, Up::CREATE_WARRIOR, place);
  EXPECT_EQ(of(Down::CREATE_WARRIOR_SUCCEED).size(), 2U);
  EXPECT_EQ(of(Down::CREATE_WARRIOR_SUCCEED)[0].body["userId"].toText(), "10002");
  room().onRequest(1, Up::CREATE_WARRIOR, place);
  const auto failed = of(Down::CREATE_WARRIOR_FAILED);
  ASSERT_EQ(failed.size(), 1U);
  EXPECT_EQ(failed[0].client, 1);
  EXPECT_EQ(failed[0].body["cost"].toInt(), 90);
  room().onRequest(2, Up::REMOVE_TOWER, place);
  room().onRequest(1, Up::CREATE_WARRIOR, place);
  EXPECT_EQ(of(Down::CREATE_WARRIOR_SUCCEED).size(), 4U);
}

TEST_F(FightRoomTest, NothingBeforeTheStartAndAClientAheadIsToldByHowMuch) {
  ASSERT_EQ(room().seatOf(1, "10002"), "10002") << "a logged-in player takes its own seat";
  EXPECT_FALSE(room().onRequest(1, Up::FIGHT_FOCUS, amf::Value::object()));
  ASSERT_EQ(room().seatOf(2, ""), "10001");
  room().onRequest(1, Up::READY_FIGHT, amf::Value::object());
  room().onRequest(2, Up::READY_FIGHT, amf::Value::object());
  now += 25 * 40 + 240 * 40;  // the room at tick 240
  sent.clear();
  room().onRequest(1, Up::SYNCHRONIZED_TICK, amf::Value());  // the client's tick 251
  ASSERT_EQ(of(Down::SYNCHRONIZED_TICK).size(), 1U);
  EXPECT_EQ(of(Down::SYNCHRONIZED_TICK)[0].body["serverTick"].toInt(), 240);
  ASSERT_EQ(of(Down::TICK_TOO_QUICKLY).size(), 1U);
  EXPECT_EQ(of(Down::TICK_TOO_QUICKLY)[0].body["beyondTick"].toInt(), 11);
  sent.clear();
  room().onRequest(2, Up::FIGHT_FOCUS, amf::Value::object({{"tickCount", 243}}));  // within the margin
  EXPECT_TRUE(of(Down::TICK_TOO_QUICKLY).empty());
}

}  // namespace

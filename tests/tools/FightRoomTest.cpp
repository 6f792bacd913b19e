// The dev server's fight room without sockets: seats bound to accounts, the
// common start and the tick notices, stamping at its tick + lead, the
// leader-only requests, what it refuses, leaves and the READY time-out, and
// the tick-too-quick notice.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "network/ProtocolErrorCode.h"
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

// The room gets a clock moved by hand, a timer queue and a recording sender, so a test drives time
// with advance() and reads the outcome from sent. A timer fires only inside advance().
class FightRoomTest : public ::testing::Test {
 protected:
  // Player 10001 leads and owns warrior 501; 10002 owns 511 and 512. A test that needs other
  // settings changes config before its first call of room().
  FightRoomTest() {
    config.players = {"10001", "10002"};
    config.leader = "10001";
    config.warriors = {{"10001", {501}}, {"10002", {511, 512}}};
  }
  // Builds the room on first use and hands back the same one after that, so config has to be final
  // by then; room_.reset() makes the next call build a new one.
  FightRoom& room() {
    if (!room_)
      room_ = std::make_unique<FightRoom>(
          config,
          [this](int c, std::int32_t id, const amf::Value& body) {
            // Recorded before the client is dropped, so the message that costs a client its seat
            // still counts in sent. The erase makes the drop happen once; leave() then re-enters
            // the room in the middle of its own sending.
            sent.push_back({c, id, body});
            // As the server does with a client that does not read: it leaves while the room sends.
            if (dropOnSend.erase(c)) room_->leave(c);
          },
          [this] { return now; },
          [this](std::int64_t delay, std::function<void()> fn) { timers.emplace(now + delay, std::move(fn)); },
          [](const std::string&) {});
    return *room_;
  }
  // Moves the room's clock, running the calls due on the way.
  void advance(std::int64_t ms) {
    const std::int64_t end = now + ms;
    // Calls due exactly at the end run too: advance(999) leaves a call due in 1000 ms waiting, and
    // a further advance(1) runs it. A call that schedules another one inside the span gets that
    // one run in the same pass.
    while (!timers.empty() && timers.begin()->first <= end) {
      // The clock stands at the call's own due time while it runs, so a delay it asks for counts
      // from there and not from the end of the span.
      now = timers.begin()->first;
      // Taken out of the map before the call, because the call may add timers itself and begin()
      // could then be another entry.
      auto fn = std::move(timers.begin()->second);
      timers.erase(timers.begin());
      fn();
    }
    now = end;
  }
  // Both seated and ready (client 2 a second after client 1), the start
  // wait over, then sent cleared: the room at tick 0.
  void start() {
    ASSERT_EQ(room().seatOf(1, "10001"), "10001");
    ASSERT_EQ(room().seatOf(2, "10002"), "10002");
    room().onRequest(1, Up::READY_FIGHT, amf::Value::object({{"tickCount", 0}}));
    advance(1000);
    room().onRequest(2, Up::READY_FIGHT, amf::Value::object({{"tickCount", 0}}));
    // With client 1 ready at 5000 and client 2 at 6000, the 25 ticks of 40 ms count from the
    // second READY and end at 7000.
    advance(25 * 40);
    ASSERT_EQ(of(Down::START_FIGHT).size(), 2U);
    sent.clear();
  }
  // A request's outcome: refused with nothing sent (`broadcast` 0), or its broadcast sent to both seats.
  void expectRelayed(bool accepted, std::int32_t broadcast) const {
    EXPECT_EQ(accepted, broadcast != 0);
    if (!broadcast) {
      EXPECT_TRUE(sent.empty());
      return;
    }
    ASSERT_EQ(sent.size(), 2U);
    for (const Sent& s : sent) EXPECT_EQ(s.id, broadcast);
  }
  // Copies the matching messages in send order, so the result stays valid when sent is cleared or
  // grows.
  std::vector<Sent> of(std::int32_t id) const {
    std::vector<Sent> out;
    for (const auto& s : sent)
      if (s.id == id) out.push_back(s);
    return out;
  }

  FightRoom::Config config;
  std::int64_t now = 5000;
  // Keyed by due time; calls due at the same moment keep the order they were scheduled in.
  std::multimap<std::int64_t, std::function<void()>> timers;
  std::vector<Sent> sent;
  std::set<int> dropOnSend;  // clients that leave at the next send to them
  std::unique_ptr<FightRoom> room_;
};

// Client 1's two refusals leave it unbound: it can still take 10002. A seat goes to the first
// client that asks for it with the matching account, and leaving does not free it for another
// client.
TEST_F(FightRoomTest, ASeatBelongsToItsLoggedInPlayerAlone) {
  EXPECT_EQ(room().seatOf(1, ""), std::nullopt) << "not logged in";
  EXPECT_EQ(room().seatOf(1, "10003"), std::nullopt) << "not a player of the fight";
  EXPECT_EQ(room().seatOf(1, "10002"), "10002");
  EXPECT_EQ(room().seatOf(2, "10002"), std::nullopt) << "the seat is taken";
  EXPECT_EQ(room().seatOf(2, "10001"), "10001");
  room().leave(1);
  EXPECT_EQ(room().seatOf(3, "10002"), std::nullopt) << "a seat left stays empty";
}

TEST_F(FightRoomTest, EveryClientIsToldToStartWhenTheWaitIsOverAndHearsTheTickEveryFiveTicks) {
  ASSERT_TRUE(room().seatOf(1, "10001"));
  ASSERT_TRUE(room().seatOf(2, "10002"));
  room().onRequest(1, Up::READY_FIGHT, amf::Value::object({{"tickCount", 0}}));
  room().onRequest(2, Up::READY_FIGHT, amf::Value::object({{"tickCount", 0}}));
  advance(25 * 40 - 1);
  EXPECT_TRUE(of(Down::START_FIGHT).empty()) << "the start wait is not over";
  advance(1);
  const auto starts = of(Down::START_FIGHT);
  ASSERT_EQ(starts.size(), 2U);
  for (const Sent& s : starts) EXPECT_EQ(s.body["tickCount"].toInt(), 0) << "passed on every clock: begin at once";
  // Ten ticks of 40 ms hold the notices of tick 0, of tick 5 at 200 ms and of tick 10 at 400 ms,
  // the very end of the span.
  advance(10 * 40);
  std::vector<int> ticks;
  for (const Sent& s : of(Down::SYNCHRONIZED_TICK))
    if (s.client == 2) ticks.push_back(s.body["serverTick"].toInt());
  EXPECT_EQ(ticks, (std::vector<int>{0, 5, 10}));
}

TEST_F(FightRoomTest, OperationsAreStampedAtTheRoomsTickPlusTheLeadForEverySeat) {
  start();
  room().onRequest(2, Up::CREATE_WARRIOR, amf::Value::object({{"x", 2}, {"y", 3}, {"userWarriorId", 511}}));
  // The extra 20 ms put the clock half way through a tick: 4020 / 40 rounds down to 100, and with
  // the lead of 10 each stamp has to be 110.
  advance(100 * 40 + 20);  // tick 100 of the fight
  ASSERT_EQ(room().tick(), 100);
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
  // One body serves every request. It carries no tickCount, so the 110 can only come from the
  // room's own clock.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    sent.clear();
    expectRelayed(
        room().onRequest(c.client, c.request, amf::Value::object({{"x", 2}, {"y", 3}, {"targetLevel", 2}})),
        c.broadcast);
    for (const Sent& s : sent) {
      EXPECT_EQ(s.body["tickCount"].toInt(), 110);
      EXPECT_EQ(s.body["result"].toInt(), 888);
    }
  }
}

// Client 2 has its warrior 511 on (4, 5) at star level 2; every request
// below is refused and broadcasts nothing.
TEST_F(FightRoomTest, WhatNoClientMayDoIsRefusedAndBroadcastsNothing) {
  start();
  room().onRequest(2, Up::CREATE_WARRIOR, amf::Value::object({{"x", 4}, {"y", 5}, {"userWarriorId", 511}}));
  room().onRequest(2, Up::TOWER_LVL_UP, amf::Value::object({{"x", 4}, {"y", 5}, {"targetLevel", 2}}));
  // Two copies, one a seat, show that the tower stands at level 2 before the refusals start;
  // without it several cases would be refused for another reason.
  ASSERT_EQ(of(Down::TOWER_LVL_UP_SUCCEED).size(), 2U);
  struct Case {
    const char* what;
    int client;
    std::int32_t request;
    amf::Value body;
  } cases[] = {
      {"a placement left of the map", 1, Up::CREATE_WARRIOR, amf::Value::object({{"x", -1}, {"y", 0}, {"userWarriorId", 501}})},
      {"a placement right of the map", 1, Up::CREATE_WARRIOR, amf::Value::object({{"x", 30}, {"y", 0}, {"userWarriorId", 501}})},
      {"a placement below the map", 1, Up::CREATE_WARRIOR, amf::Value::object({{"x", 0}, {"y", 20}, {"userWarriorId", 501}})},
      {"a placement on a held cell", 1, Up::CREATE_WARRIOR, amf::Value::object({{"x", 4}, {"y", 5}, {"userWarriorId", 501}})},
      {"a placement of another's warrior", 1, Up::CREATE_WARRIOR, amf::Value::object({{"x", 1}, {"y", 1}, {"userWarriorId", 511}})},
      {"a placement of no warrior", 2, Up::CREATE_WARRIOR, amf::Value::object({{"x", 1}, {"y", 1}, {"userWarriorId", 99}})},
      {"a sale of another's tower", 1, Up::REMOVE_TOWER, amf::Value::object({{"x", 4}, {"y", 5}})},
      {"a sale of an empty cell", 2, Up::REMOVE_TOWER, amf::Value::object({{"x", 1}, {"y", 1}})},
      {"a star-up of another's tower", 1, Up::TOWER_LVL_UP, amf::Value::object({{"x", 4}, {"y", 5}, {"targetLevel", 3}})},
      {"a star-up beyond the table", 2, Up::TOWER_LVL_UP, amf::Value::object({{"x", 4}, {"y", 5}, {"targetLevel", 99}})},
      {"a star-up to the level it has", 2, Up::TOWER_LVL_UP, amf::Value::object({{"x", 4}, {"y", 5}, {"targetLevel", 2}})},
      {"an obstacle off the map", 2, Up::REMOVE_OBSTACLE, amf::Value::object({{"x", 0}, {"y", -3}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sent.clear();
    room().onRequest(c.client, c.request, c.body);
    // A refused placement is answered, by CREATE_WARRIOR_FAILED to its sender; the other refusals
    // are silent. The loop checks who got what, and the count after it that exactly one or none
    // went out.
    for (const Sent& s : sent) {
      EXPECT_EQ(s.client, c.client) << "only the sender hears of it";
      EXPECT_EQ(s.id, Down::CREATE_WARRIOR_FAILED);
    }
    EXPECT_EQ(of(Down::CREATE_WARRIOR_FAILED).size(), c.request == Up::CREATE_WARRIOR ? 1U : 0U);
  }
  // The tower stood through all of it: its owner sells it, and the cell is
  // free once the sale has run (tick 10), not before.
  sent.clear();
  // The sale is asked for at tick 0 and stamped 10. A placement is judged at its own stamped tick:
  // asked for at tick 0 that is 10 too and is refused, one tick later it is 11 and finds the cell
  // free.
  ASSERT_TRUE(room().onRequest(2, Up::REMOVE_TOWER, amf::Value::object({{"x", 4}, {"y", 5}})));
  room().onRequest(1, Up::CREATE_WARRIOR, amf::Value::object({{"x", 4}, {"y", 5}, {"userWarriorId", 501}}));
  EXPECT_EQ(of(Down::CREATE_WARRIOR_FAILED).size(), 1U) << "placed at tick 10, the sale's own tick";
  advance(40);
  room().onRequest(1, Up::CREATE_WARRIOR, amf::Value::object({{"x", 4}, {"y", 5}, {"userWarriorId", 501}}));
  EXPECT_EQ(of(Down::CREATE_WARRIOR_SUCCEED).size(), 2U);
}

TEST_F(FightRoomTest, TheOthersAreToldOfALeaveAndTheLeadersRightsPassDownTheList) {
  config.players = {"10001", "10002", "10003"};
  config.warriors["10003"] = {521};
  ASSERT_TRUE(room().seatOf(1, "10001"));
  ASSERT_TRUE(room().seatOf(2, "10002"));
  ASSERT_TRUE(room().seatOf(3, "10003"));
  for (int c = 1; c <= 3; ++c) room().onRequest(c, Up::READY_FIGHT, amf::Value::object());
  advance(25 * 40 + 400);
  sent.clear();
  // Clients 1 and 3 are told, not the one leaving. Each notice names the leader as it is after the
  // change.
  room().leave(2);
  auto told = of(Down::USER_LEAVE_BATTLE);
  ASSERT_EQ(told.size(), 2U);
  EXPECT_EQ(told[0].body["userId"].toText(), "10002");
  EXPECT_EQ(told[0].body["leaderUserId"].toText(), "10001") << "a member left: the leader stays";
  EXPECT_FALSE(room().onRequest(3, Up::IMMEDIATE_FIGHT, amf::Value::object()));
  sent.clear();
  // 10002's seat is already empty, so the leader's rights skip it and go to 10003, whose
  // IMMEDIATE_FIGHT was refused a moment ago and now passes.
  room().leave(1);
  told = of(Down::USER_LEAVE_BATTLE);
  ASSERT_EQ(told.size(), 1U);
  EXPECT_EQ(told[0].client, 3);
  EXPECT_EQ(told[0].body["leaderUserId"].toText(), "10003") << "the first player of the list still seated";
  EXPECT_EQ(room().leader(), "10003");
  EXPECT_TRUE(room().onRequest(3, Up::IMMEDIATE_FIGHT, amf::Value::object()));
  EXPECT_EQ(of(Down::IMMEDIATE_FIGHT_SUCCEED).size(), 1U);
}

TEST_F(FightRoomTest, ASeatNeverReadyEndsTheStartWithAMessageForTheReadyOnes) {
  config.readyTimeoutMs = 20000;
  ASSERT_TRUE(room().seatOf(1, "10001"));
  room().onRequest(1, Up::READY_FIGHT, amf::Value::object());
  ASSERT_TRUE(room().seatOf(2, "10002"));  // seated, never ready
  // Seats and READY all happened at clock time 5000, so the time-out falls due at 25000 and this
  // advance stops one millisecond before it.
  advance(19999);
  EXPECT_TRUE(sent.empty());
  advance(1);
  ASSERT_EQ(sent.size(), 1U);
  EXPECT_EQ(sent[0].client, 1);
  // The failure comes back under the request's own id, READY_FIGHT, with the error in result.
  EXPECT_EQ(sent[0].id, Up::READY_FIGHT);
  EXPECT_EQ(sent[0].body["result"].toInt(), ProtocolErrorCode::CANT_START_FIGHT);
  EXPECT_FALSE(room().started());
  advance(60000);
  EXPECT_EQ(sent.size(), 1U) << "told once";
}

TEST_F(FightRoomTest, NothingBeforeTheStartAndAClientAheadIsToldByHowMuch) {
  ASSERT_EQ(room().seatOf(1, "10002"), "10002");
  EXPECT_FALSE(room().onRequest(1, Up::FIGHT_FOCUS, amf::Value::object()));
  ASSERT_EQ(room().seatOf(2, "10001"), "10001");
  room().onRequest(1, Up::READY_FIGHT, amf::Value::object());
  room().onRequest(2, Up::READY_FIGHT, amf::Value::object());
  advance(25 * 40 + 240 * 40 + 10);  // the room at tick 240
  sent.clear();
  // The request carries no tick, so the client's 251 is the room's own reckoning: 251 - 240 gives
  // the 11 sent as beyondTick.
  room().onRequest(1, Up::SYNCHRONIZED_TICK, amf::Value());  // the client's tick 251
  ASSERT_EQ(of(Down::SYNCHRONIZED_TICK).size(), 1U);
  EXPECT_EQ(of(Down::SYNCHRONIZED_TICK)[0].body["serverTick"].toInt(), 240);
  ASSERT_EQ(of(Down::TICK_TOO_QUICKLY).size(), 1U);
  EXPECT_EQ(of(Down::TICK_TOO_QUICKLY)[0].body["beyondTick"].toInt(), 11);
  sent.clear();
  // Tick 243 is 3 ahead of the room's 240, which is tolerated without a notice.
  room().onRequest(2, Up::FIGHT_FOCUS, amf::Value::object({{"tickCount", 243}}));  // within the margin
  EXPECT_TRUE(of(Down::TICK_TOO_QUICKLY).empty());
}

// The boss stage's props: anyone may wake a tower that stands, or water a
// monster; each is stamped and broadcast to every seat with its sender.
TEST_F(FightRoomTest, TheWakeUpAndTheWellsWaterAreRelayedToEverySeat) {
  start();
  room().onRequest(1, Up::CREATE_WARRIOR, amf::Value::object({{"x", 4}, {"y", 5}, {"userWarriorId", 501}}));
  struct Case {
    const char* what;
    std::int32_t request;
    amf::Value body;
    std::int32_t broadcast;  // 0: refused
  } cases[] = {
      {"a wake-up of another's tower", Up::WAKE_UP_TOWER, amf::Value::object({{"x", 4}, {"y", 5}}), Down::WAKE_UP_TOWER_SUCCEED},
      {"a wake-up of an empty cell", Up::WAKE_UP_TOWER, amf::Value::object({{"x", 1}, {"y", 1}}), 0},
      {"a wake-up off the map", Up::WAKE_UP_TOWER, amf::Value::object({{"x", 40}, {"y", 5}}), 0},
      {"water on a monster", Up::WATER_MONSTER, amf::Value::object({{"monsterID", 1003}}), Down::WATER_MONSTER_SUCCEED},
      {"water on no monster", Up::WATER_MONSTER, amf::Value::object({{"monsterID", 0}}), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sent.clear();
    expectRelayed(room().onRequest(2, c.request, c.body), c.broadcast);
    for (const Sent& s : sent) {
      EXPECT_EQ(s.body["userId"].toText(), "10002");
      // The fight is still at tick 0, so the stamp is the lead alone.
      EXPECT_EQ(s.body["tickCount"].toInt(), 10);
      for (const char* key : {"x", "y", "monsterID"}) {
        if (!c.body.has(key)) continue;
        EXPECT_EQ(s.body[key].toInt(), c.body[key].toInt()) << key;
      }
    }
  }
}

// Ticks no client of the fight can be at: refused before any arithmetic on
// them, nothing broadcast and nobody held.
TEST_F(FightRoomTest, ATickOutsideTheFightIsRefused) {
  start();
  advance(100 * 40);
  // With the room at tick 100 the last tick accepted is 100 + 250 + 3 = 353, so 354 is the first
  // one refused above it and -1 the nearest below the fight. The limits of int32 could overflow in
  // a sum or difference made before the range check.
  const std::int32_t cases[] = {std::numeric_limits<std::int32_t>::min(), -1, 100 + 250 + 4,
                                std::numeric_limits<std::int32_t>::max()};
  for (const std::int32_t tick : cases) {
    SCOPED_TRACE(tick);
    sent.clear();
    EXPECT_FALSE(room().onRequest(2, Up::FIGHT_FOCUS, amf::Value::object({{"monsterID", 1001}, {"tickCount", tick}})));
    EXPECT_TRUE(sent.empty());
  }
  sent.clear();
  EXPECT_TRUE(room().onRequest(2, Up::FIGHT_FOCUS, amf::Value::object({{"monsterID", 1001}, {"tickCount", 100 + 250 + 3}})));
  EXPECT_EQ(of(Down::TICK_TOO_QUICKLY).size(), 1U) << "a sync interval ahead: held, not refused";
}

// A send may drop its client, whose seat then leaves the room: every loop
// over the seats goes on with the others.
TEST_F(FightRoomTest, ASeatThatLeavesWhileTheRoomSendsLeavesTheOthersServed) {
  config.players = {"10001", "10002", "10003"};
  config.warriors["10003"] = {521};
  config.readyTimeoutMs = 20000;
  for (int c = 1; c <= 3; ++c) ASSERT_TRUE(room().seatOf(c, config.players[static_cast<std::size_t>(c - 1)]));
  room().onRequest(1, Up::READY_FIGHT, amf::Value::object());
  room().onRequest(2, Up::READY_FIGHT, amf::Value::object());
  // Client 3 never gets ready, so the time-out notifies clients 1 and 2. Client 1's notice is
  // recorded and drops it while the room is still sending; client 2's must come all the same, and
  // the lead passes to 10002.
  dropOnSend = {1};
  advance(20000);  // the READY time-out's notices: client 1 leaves at its own
  EXPECT_EQ(of(Up::READY_FIGHT).size(), 2U) << "client 2 told as well";
  EXPECT_EQ(room().leader(), "10002");

  // The room() call in start() then builds a new room with two players; the clock runs on from
  // where it was.
  room_.reset();
  sent.clear();
  dropOnSend.clear();
  config.players = {"10001", "10002"};
  start();
  dropOnSend = {1};  // at the broadcast of client 2's focus
  // Client 1 comes first in the broadcast: it gets the focus and leaves, client 2 hears of the
  // leave, and then client 2 gets its own copy of the focus.
  EXPECT_TRUE(room().onRequest(2, Up::FIGHT_FOCUS, amf::Value::object({{"monsterID", 1001}})));
  EXPECT_EQ(of(Down::USER_LEAVE_BATTLE).size(), 1U);
  ASSERT_EQ(of(Down::PLAYER_FIGHT_FOCUS).size(), 2U);
  EXPECT_EQ(of(Down::PLAYER_FIGHT_FOCUS)[1].client, 2) << "the broadcast went on";
  dropOnSend = {2};  // the sender's own broadcast drops it
  // The sender loses its seat during its own request, which still counts as accepted; the next one
  // is refused.
  EXPECT_TRUE(room().onRequest(2, Up::FIGHT_FOCUS, amf::Value::object({{"monsterID", 1001}, {"tickCount", 1}})));
  EXPECT_FALSE(room().onRequest(2, Up::FIGHT_FOCUS, amf::Value::object())) << "its seat is gone";
}

}  // namespace

// The dev server's card draw after a won team fight: the deal, the keyed
// picks and their grants, the pushes to the other member, the double drop
// and the refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "tools/devserver/AccountState.h"
#include "tools/devserver/Scenario.h"
#include "tools/devserver/TeamDraw.h"

namespace {

namespace amf = runtime::amf;
using Up = QXUpwardProtocol;
using Down = QXDownwardProtocol;

// Runs a whole draw for two players in memory. Messages leave by two routes: deal and timedOut go
// through the callback into pushes, while a handler's messages to other players come back in its
// answer's toPlayers.
class TeamDrawServer : public ::testing::Test {
 protected:
  // The pool has four cards of different kinds, so a test can't know which one a box holds and
  // must branch on the card's ct. The leader starts with 40 gold and 100 silver.
  TeamDrawServer()
      : scenario(DevScenario::parse(R"({
          "account": { "userid": "10001", "password": "pw" },
          "partners": [ { "userid": "10002", "password": "pw2" } ],
          "login": [ { "result": 888, "part": 1 }, { "result": 888, "part": 2 }, { "result": 888, "part": 3 },
                     { "result": 888, "part": 4, "gold": 40, "silver": 100, "teamCount": 3, "items": [], "loots": [] },
                     { "result": 888, "part": 5 } ] })")),
        leader(scenario.accounts[0]),
        member(scenario.accounts[1]),
        draws(nlohmann::json::parse(R"([{"ct": 1, "value": 300}, {"ct": 4, "value": 2}, {"ct": 3, "value": 11},
                                        {"ct": 10, "value": 5}])"),
              [this](const std::string& userid, std::int32_t id, const amf::Value& body) { pushes.push_back({userid, id, body}); },
              [](const std::string&) {}) {
    draws.addHandlers(handlers);
  }
  HandlerAnswer ask(AccountState& state, std::int32_t id, amf::Value body = amf::Value::object({})) {
    return handlers[id](state, body);
  }
  // A pick and its confirmation; the confirmation's answer.
  HandlerAnswer pick(AccountState& state, std::int32_t pos) {
    // Picking takes two steps: the first answer names a key, an index and the price, and the
    // second request must send them back. The gold of 0 sent here is no offer; the server sets the
    // price.
    HandlerAnswer granted = ask(state, Up::TRY_CHOOSE_TREASURE, amf::Value::object({{"choose", pos}, {"gold", 0}}));
    // Hands the refusal back unchanged, so the caller sees the first step's error code.
    if (!granted.body) return granted;
    const amf::Value& g = *granted.body;
    return ask(state, Up::CHOOSE_TREASURE, amf::Value::object({{"chooseKey", g["chooseKey"]},
                                                               {"treasureIndex", g["treasureIndex"]},
                                                               {"gold", g["gold"]}}));
  }
  struct Push {
    std::string userid;
    std::int32_t id;
    amf::Value body;
  };
  // Declaration order matters here: the accounts are built from the scenario, and draws comes last
  // because its callback writes to pushes.
  DevScenario scenario;
  AccountState leader, member;
  HandlerTable handlers;
  std::vector<Push> pushes;
  teamdraw::Draws draws;
};

TEST_F(TeamDrawServer, AWinDealsOneDrawAndEachPickIsKeyedGrantedAndHeardByTheOthers) {
  // Both members get their own push of the draw, hence two entries for one deal.
  draws.deal(3001, 2, {"10001", "10002"});
  ASSERT_EQ(pushes.size(), 2u);
  EXPECT_EQ(pushes[0].id, Down::TREASURE_INFO);
  const amf::Value draw = pushes[0].body;
  EXPECT_EQ(draw["cards"].size(), 4u);
  EXPECT_EQ(draw["tollgateId"].toInt(), 3001);
  // A draw begins only with the key from the push; a wrong one is refused without spoiling the
  // draw, as the next request shows.
  EXPECT_FALSE(ask(leader, Up::BEGIN_TREASURE, amf::Value::object({{"treasureKey", "other"}})).body);
  const HandlerAnswer begun = ask(leader, Up::BEGIN_TREASURE, amf::Value::object({{"treasureKey", draw["treasureKey"]}}));
  ASSERT_TRUE(begun.body);
  EXPECT_EQ((*begun.body)["teamCount"].toInt(), 3);

  const HandlerAnswer granted = ask(leader, Up::TRY_CHOOSE_TREASURE, amf::Value::object({{"choose", 1}, {"gold", 0}}));
  ASSERT_TRUE(granted.body);
  EXPECT_EQ((*granted.body)["gold"].toInt(), 0) << "the first box is free";
  // A forged chooseKey fails with 1005 but leaves the granted pick open, so the true key still
  // works right after.
  EXPECT_EQ(ask(leader, Up::CHOOSE_TREASURE, amf::Value::object({{"chooseKey", "forged"}, {"treasureIndex", 1}, {"gold", 0}}))
                .error,
            1005);
  const amf::Value& g = *granted.body;
  const HandlerAnswer done = ask(leader, Up::CHOOSE_TREASURE, amf::Value::object({{"chooseKey", g["chooseKey"]},
                                                                                  {"treasureIndex", g["treasureIndex"]},
                                                                                  {"gold", g["gold"]}}));
  ASSERT_TRUE(done.body);
  const amf::Value card = (*done.body)["card"];
  // The card revealed on confirmation is the one already fixed in the first step.
  EXPECT_EQ(card["id"].toInt(), g["showId"].toInt());
  // The leader learns the result from the answer, so only the other member needs a message.
  ASSERT_EQ(done.toPlayers.size(), 1u);
  EXPECT_EQ(done.toPlayers[0].userid, "10002");
  EXPECT_EQ(done.toPlayers[0].protocolId, Down::PLAYER_CHOOSE_TREASURE);
  EXPECT_EQ(done.toPlayers[0].body["open"].toText(), "10001");
  EXPECT_EQ(done.toPlayers[0].body["choose"].toInt(), 1);
  // The card is the player's now, as the answer's balances say.
  EXPECT_EQ((*done.body)["gold"].toInt(), leader.getInt("gold"));
  EXPECT_EQ((*done.body)["silver"].toInt(), leader.getInt("silver"));
  const std::int32_t ct = card["ct"].toInt();
  // Which card the box held is the server's shuffle; each kind lands in its store.
  if (ct == 4) {
    EXPECT_EQ((*done.body)["updateLoots"].size(), 1u);
  } else if (ct == 3) {
    EXPECT_EQ((*done.body)["preference"].size(), 1u);
  } else if (ct == 1) {
    // With the pool's value of 300 this is 100 + 300 = 400 silver.
    EXPECT_EQ(leader.getInt("silver"), 100 + card["value"].toInt());
  }

  // Opened boxes are shared by the team: the leader took box 1, so the member can't have it
  // either.
  EXPECT_EQ(ask(member, Up::TRY_CHOOSE_TREASURE, amf::Value::object({{"choose", 1}, {"gold", 0}})).error, 1005)
      << "an opened box";
  // Position 16 lies outside the four cards dealt.
  EXPECT_EQ(ask(member, Up::TRY_CHOOSE_TREASURE, amf::Value::object({{"choose", 16}, {"gold", 0}})).error, 1005);

  // The double drop: once per pick, for its gold.
  const HandlerAnswer doubled = ask(leader, Up::TREASURE_DOUBLE);
  ASSERT_TRUE(doubled.body);
  EXPECT_EQ((*doubled.body)["card"]["id"].toInt(), card["id"].toInt());
  // Doubling grants the same card once more and charges its price. If it was the gold card of 5,
  // the balance is 40 + 5 + 5 less the price; otherwise it is 40 less the price.
  EXPECT_EQ(leader.getInt("gold"), (ct == 10 ? 40 + card["value"].toInt() * 2 : 40) - teamdraw::kDoublePrice);
  EXPECT_EQ(ask(leader, Up::TREASURE_DOUBLE).error, 1005);

  // Four cards, two members: three picks each; the second and later cost gold.
  leader.set("gold", 500);
  const HandlerAnswer second = ask(leader, Up::TRY_CHOOSE_TREASURE, amf::Value::object({{"choose", 0}, {"gold", 0}}));
  ASSERT_TRUE(second.body);
  EXPECT_EQ((*second.body)["gold"].toInt(), teamdraw::pickPrice(3)) << "the price of the three boxes still closed";
  ASSERT_TRUE(ask(leader, Up::CHOOSE_TREASURE, amf::Value::object({{"chooseKey", (*second.body)["chooseKey"]},
                                                                  {"treasureIndex", (*second.body)["treasureIndex"]},
                                                                  {"gold", (*second.body)["gold"]}}))
                  .body);
  // Box 2 is still closed and a pick is still left, so the lack of gold is the only reason for
  // 1004.
  leader.set("gold", 0);
  EXPECT_EQ(ask(leader, Up::TRY_CHOOSE_TREASURE, amf::Value::object({{"choose", 2}, {"gold", 0}})).error, 1004);
  leader.set("gold", 500);
  // The refused attempt used up nothing: the same box can be picked once the gold is there. This
  // is the leader's third pick, after boxes 1 and 0.
  ASSERT_TRUE(pick(leader, 2).body);
  // Box 3 is closed and the gold is enough, so 1006 can only come from the limit of three picks.
  EXPECT_EQ(ask(leader, Up::TRY_CHOOSE_TREASURE, amf::Value::object({{"choose", 3}, {"gold", 0}})).error, 1006)
      << "the last box stays for the other member";
  // This is the member's first pick, as its attempts on boxes 1 and 16 were refused and don't
  // count.
  EXPECT_TRUE(pick(member, 3).body);
}

TEST_F(TeamDrawServer, ATimeOutSendsThePlayersDrawAgainAndNoPoolDealsNothing) {
  // With no draw dealt yet, a timeout has nothing to send and must stay silent.
  draws.timedOut("10001");
  EXPECT_TRUE(pushes.empty());
  draws.deal(3001, 2, {"10001", "10002"});
  draws.timedOut("10002");
  ASSERT_EQ(pushes.size(), 3u);
  EXPECT_EQ(pushes[2].userid, "10002");
  // Entries 0 and 1 came from the deal and entry 2 from the timeout. The equal key shows that the
  // running draw was sent again, not a new one dealt.
  EXPECT_EQ(pushes[2].body["treasureKey"].toText(), pushes[1].body["treasureKey"].toText());
  // A second object with an empty card pool writes into the same list, so any message from it
  // would raise the count above 3.
  teamdraw::Draws empty(nlohmann::json::array(), [this](const std::string& u, std::int32_t id, const amf::Value& b) {
    pushes.push_back({u, id, b});
  }, [](const std::string&) {});
  empty.deal(3001, 2, {"10001"});
  EXPECT_EQ(pushes.size(), 3u);
  EXPECT_EQ(teamdraw::pickPrice(15), 12) << "as the content's team_drop_gold";
}

}  // namespace

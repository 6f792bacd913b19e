/*
 * Tests the dev server's arena over two scripted accounts that share it with bots. A player first
 * asks for the show, picks a target from its list, challenges, and collects the result before
 * challenging again; the tests follow that order and check what each step refuses when it comes
 * too early or twice. Both accounts live in one map that the arena searches by user id, so a fight
 * asked for by one account also changes the other. The clock stands still unless a test moves it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "network/ProtocolErrorCode.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "tools/devserver/AccountState.h"
#include "tools/devserver/Arena.h"
#include "tools/devserver/Scenario.h"

namespace {

namespace amf = runtime::amf;

// Two accounts in the arena with the bots: the strong 10001 (rank 120) and
// the weak 10002 (rank 119), each with two warriors.
class DevServerArena : public ::testing::Test {
 protected:
  DevServerArena()
      : scenario(DevScenario::parse(R"({
          "account": { "userid": "10001", "password": "pw" },
          "partners": [ { "userid": "10002", "password": "pw", "login": {
              "2": { "warriors": [ { "warriorId": 10001, "userWarriorId": 701, "warriorName": "弱一", "lvl": 1 },
                                   { "warriorId": 12001, "userWarriorId": 702, "lvl": 1 } ] },
              "4": { "userName": "邻居", "myRank": 119, "manorLvl": 5, "gold": 10, "sportsCount": 0, "sportsBuyCount": 0 } } } ],
          "login": [ { "result": 888, "part": 1 },
                     { "result": 888, "part": 2, "warriors": [
                         { "warriorId": 10001, "userWarriorId": 501, "warriorName": "强一", "lvl": 60, "hitPointPotential": 50 },
                         { "warriorId": 10002, "userWarriorId": 502, "warriorName": "强二", "lvl": 60 } ] },
                     { "result": 888, "part": 3 },
                     { "result": 888, "part": 4, "userName": "演示", "myRank": 120, "manorLvl": 12, "gold": 50,
                       "sportsCount": 0, "sportsBuyCount": 0, "gameVipLevel": 0, "winCount": 0, "silver": 0, "honourPoint": 0 },
                     { "result": 888, "part": 5 } ] })")) {
    // The accounts are put in the map before the arena is built, so its lookup can find both from
    // the start.
    for (const auto& account : scenario.accounts) states.emplace(account.userid, AccountState(account));
    auto arena = std::make_shared<arena::Arena>(
        [this](const std::string& id) -> AccountState* {
          // Gives null for an id that is not in the map. For the others the pointer stays good,
          // because a std::map does not move its elements.
          const auto found = states.find(id);
          return found == states.end() ? nullptr : &found->second;
        },
        std::vector<std::string>{"10001", "10002"}, [this] { return nowMs; });
    arena::addHandlers(handlers, arena);
  }
  HandlerAnswer ask(const char* who, std::int32_t id, amf::Value body = amf::Value::object({})) {
    return handlers[id](states.at(who), body);
  }
  // The show reply's entry of a user id.
  static amf::Value entryOf(const amf::Value& show, const std::string& id) {
    // The result is a copy of the entry, so it does not depend on the show answer. An id that is
    // not listed gives an undefined value, which the caller has to check for.
    const amf::Value& list = show["sportsList"];
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list.at(i)["userId"].toText() == id) return list.at(i);
    return amf::Value();
  }

  DevScenario scenario;
  std::map<std::string, AccountState> states;
  HandlerTable handlers;
  std::int64_t nowMs = 1'000'000;
};

// Replays the battle report row by row against the hit points sent with it, so the report, the
// winner and the new ranks have to agree with each other.
TEST_F(DevServerArena, AChallengeIsFoughtToTheLastWarriorAndSwapsTheRanks) {
  const HandlerAnswer show = ask("10001", QXUpwardProtocol::SPORTS_SHOW);
  ASSERT_TRUE(show.body);
  EXPECT_EQ((*show.body)["rank"].toInt(), 120);
  const amf::Value neighbour = entryOf(*show.body, "10002");
  ASSERT_FALSE(neighbour.isUndefined());
  // The targetId is taken from the show's entry and sent back as it came; only the rank and user
  // id are written out here.
  const HandlerAnswer fight = ask("10001", QXUpwardProtocol::SPORTS_CHALLENGE,
                                  amf::Value::object({{"targetId", neighbour["targetId"]}, {"rank", 119}, {"targetUserId", "10002"}}));
  ASSERT_TRUE(fight.body) << fight.why;
  const amf::Value& body = *fight.body;
  EXPECT_EQ(body["battle_win_uid"].toText(), "10001");
  // The rows take each warrior's hit points down; a kill exactly when none are left.
  std::map<std::string, std::vector<std::int32_t>> hp;
  // The challenger's warriors come under warrior and the target's under tagwarrior. They are
  // stored by user id because the report rows name the striker by id.
  for (const char* side : {"warrior", "tagwarrior"})
    for (std::size_t i = 0; i < body[side].size(); ++i)
      hp[side == std::string("warrior") ? "10001" : "10002"].push_back(body[side].at(i)["totalHP"].toInt());
  std::map<std::string, std::size_t> front;
  // Both sides begin with their first warrior. front counts the fallen of a side and so is also
  // the index of the warrior now fighting; left holds that warrior's remaining hit points.
  std::map<std::string, std::int32_t> left{{"10001", hp["10001"][0]}, {"10002", hp["10002"][0]}};
  const amf::Value& report = body["battle_report"];
  ASSERT_GT(report.size(), 0u);
  for (std::size_t i = 0; i < report.size(); ++i) {
    // In a row, item 0 is the striker's user id, item 3 the damage and item 4 is 1 for a kill. The
    // damage therefore comes off the other side.
    const std::string struck = report.at(i).at(0).toText() == "10001" ? "10002" : "10001";
    left[struck] -= report.at(i).at(3).toInt();
    EXPECT_EQ(report.at(i).at(4).toInt() == 1, left[struck] <= 0) << "row " << i;
    // The count goes up only when a warrior falls, since the left condition is tested first. If
    // another warrior is waiting, his full hit points are loaded; after the last one nothing is
    // loaded and the count equals the size of the side.
    if (left[struck] <= 0 && ++front[struck] < hp[struck].size()) left[struck] = hp[struck][front[struck]];
  }
  EXPECT_EQ(front["10002"], hp["10002"].size()) << "the opponent's last warrior falls";
  EXPECT_EQ(report.at(report.size() - 1).at(4).toInt(), 1) << "the report ends on that kill";
  // The lower number is the better rank: the winner moves from 120 to the loser's 119.
  EXPECT_EQ(states.at("10001").getInt("myRank"), 119);
  EXPECT_EQ(body["sportsCount"].toInt(), 1);
  EXPECT_EQ(body["sportsCd"].toInt(), arena::COOL_DOWN_SECONDS);
  // A clean win over another account takes its front warrior and tells it.
  EXPECT_EQ(body["isRob"].toInt(), 2);
  // The loser's front warrior is the first in the login list of 10002.
  EXPECT_EQ(body["robWarriorName"].toText(), "弱一");
  ASSERT_EQ(fight.toPlayers.size(), 1u);
  EXPECT_EQ(fight.toPlayers[0].userid, "10002");
  EXPECT_EQ(fight.toPlayers[0].protocolId, QXDownwardProtocol::SEND_BATTLE_REPORT);
  EXPECT_EQ(fight.toPlayers[0].body["whoRobIam_Id"].toText(), "10001");

  // Until the result is collected another challenge is refused with 180; then the cool-down holds it.
  EXPECT_EQ(ask("10001", QXUpwardProtocol::SPORTS_CHALLENGE, amf::Value::object({{"targetId", neighbour["targetId"]}})).error,
            ProtocolErrorCode::YOU_CHALLENGING);
  // Collecting the result lifts the first refusal. The clock has not moved since the fight, so the
  // next challenge meets the cool-down instead.
  const HandlerAnswer result = ask("10001", QXUpwardProtocol::SPORTS_RESULT);
  ASSERT_TRUE(result.body);
  EXPECT_EQ((*result.body)["silver"].toInt(), 1200) << "gift 7103";
  EXPECT_EQ(ask("10001", QXUpwardProtocol::SPORTS_CHALLENGE, amf::Value::object({{"targetId", neighbour["targetId"]}})).error,
            arena::ARENA_COOLING);
  // The robbed account's next fight leaves the taken warrior out; its show names the robbery.
  const HandlerAnswer robbed = ask("10002", QXUpwardProtocol::SPORTS_SHOW);
  ASSERT_TRUE(robbed.body);
  // No time has passed since the robbery, so the full period is still left.
  EXPECT_EQ((*robbed.body)["robTime"].toInt(), arena::ROB_SECONDS);
  EXPECT_EQ((*robbed.body)["whoRobIam"].toText(), "演示");
}

TEST_F(DevServerArena, CountersBuyingClearingAndWorship) {
  // The show comes first because it sets up the rank reward that SPORTS_AWARD claims further down.
  ask("10001", QXUpwardProtocol::SPORTS_SHOW);
  const HandlerAnswer bought = ask("10001", QXUpwardProtocol::SPORTS_BUY_COUNT);
  ASSERT_TRUE(bought.body);
  // Buying lowers the used count by one instead of raising a limit, so from 0 it goes to -1. The
  // price is 2 gold, 50 - 48.
  EXPECT_EQ((*bought.body)["sportsCount"].toInt(), -1) << "a bought challenge nets the used count";
  EXPECT_EQ((*bought.body)["gold"].toInt(), 48);
  EXPECT_EQ(ask("10001", QXUpwardProtocol::SPORTS_BUY_COUNT).error, arena::BUY_LIMIT) << "VIP 0 buys one";
  // Sets a running cool-down without a fight. Ninety seconds count as two started minutes at 2
  // gold each, which takes the gold from 48 to 44.
  states.at("10001").arenaCoolUntilMs = nowMs + 90'000;
  const HandlerAnswer cleared = ask("10001", QXUpwardProtocol::SPORTS_CD);
  ASSERT_TRUE(cleared.body);
  EXPECT_EQ((*cleared.body)["sportsCd"].toInt(), 0);
  EXPECT_EQ((*cleared.body)["gold"].toInt(), 44) << "two minutes started: 4 gold";
  const HandlerAnswer award = ask("10001", QXUpwardProtocol::SPORTS_AWARD);
  ASSERT_TRUE(award.body) << "the band's reward of the first show";
  EXPECT_EQ(ask("10001", QXUpwardProtocol::SPORTS_AWARD).error, arena::NOTHING_TO_CLAIM);
  const HandlerAnswer elites = ask("10001", QXUpwardProtocol::AREAN_ELITE);
  ASSERT_TRUE(elites.body);
  EXPECT_EQ((*elites.body)["eliteList"].size(), 10u);
  // The idol is taken from the answer, so the test does not depend on who leads the list.
  const std::string idol = (*elites.body)["eliteList"].at(0)["userId"].toText();
  const HandlerAnswer worship = ask("10001", QXUpwardProtocol::WORSHIP_PLAYER, amf::Value::object({{"user_id", idol}}));
  ASSERT_TRUE(worship.body);
  EXPECT_TRUE((*worship.body)["isWorship"].toBool());
  EXPECT_EQ((*worship.body)["addhonour"].toInt(), arena::WORSHIP_HONOUR);
  // The count is compared with the earlier list, so the test holds whatever the idol's count was
  // at the start.
  EXPECT_EQ((*worship.body)["eliteList"].at(0)["worshipCount"].toInt(),
            (*elites.body)["eliteList"].at(0)["worshipCount"].toInt() + 1);
  // The same idol cannot be worshipped twice while the clock stands still.
  EXPECT_EQ(ask("10001", QXUpwardProtocol::WORSHIP_PLAYER, amf::Value::object({{"user_id", idol}})).error,
            arena::ALREADY_WORSHIPPED);
}

}  // namespace

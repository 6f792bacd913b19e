/*
 * Drives the dev server's guild handlers in memory, with one AccountState a player and a clock the
 * tests move by hand. A request goes through ask() to its handler, and the answer carries the
 * asker's own body or error together with messages for players, which pushesTo() picks out by
 * protocol. The hall keeps its guilds from one request to the next, so the order of calls inside a
 * test matters: founding, joining, then positions. Positions run from 0 for a plain member over 1
 * (essence), 2 (official) and 3 (vice chairman) to 4, the leader.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "network/ProtocolErrorCode.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "tools/devserver/Guild.h"

namespace {

namespace amf = runtime::amf;
using json = nlohmann::json;
using Up = QXUpwardProtocol;
using Down = QXDownwardProtocol;
using E = ProtocolErrorCode;

// The dev server's guild hall over the content's guild_info, with players
// "1".."9" at manor 12 and 500 gold, and "low" at manor 5.
class GuildServerTest : public ::testing::Test {
 protected:
  // Each test gets a new hall, so no guild carries over between tests. Only "low" is under the
  // manor level that founding asks for, and each player starts with 500 gold, enough to found.
  GuildServerTest() {
    for (const char* id : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "low"}) {
      DevScenario::Account a;
      a.userid = id;
      a.loginParts = {json{{"manorLvl", std::string(id) == "low" ? 5 : 12}, {"gold", 500}, {"silver", 0},
                           {"userName", std::string("P") + id}, {"gameVipLevel", 2}}};
      accounts_.emplace(id, std::make_unique<AccountState>(a));
    }
    guild::addHandlers(
        handlers_, guild::makeHall(),
        [this](const std::string& id) -> AccountState* {
          const auto found = accounts_.find(id);
          return found == accounts_.end() ? nullptr : found->second.get();
        },
        [this] { return nowMs_; });
  }
  HandlerAnswer ask(const std::string& who, std::int32_t id, amf::Value body = amf::Value::object({})) {
    return handlers_.at(id)(*accounts_.at(who), body);
  }
  // Folds an answer into one number: the result field when there is a body, 888 in the accepted
  // cases here, and otherwise the error code.
  static std::int32_t result(const HandlerAnswer& a) { return a.body ? (*a.body)["result"].toInt() : a.error; }
  // Gives the new guild's id, or the error code negated, which keeps a refusal apart from an id:
  // too little gold comes back as -E::GOLD_ERROR.
  std::int32_t found(const std::string& who, const std::string& name) {
    const HandlerAnswer made = ask(who, Up::CREATE_UNIONS, amf::Value::object({{"unionsName", name}}));
    return made.body ? (*made.body)["unionsId"].toInt() : -made.error;
  }
  // Does both halves of joining: the player applies, then the leader accepts. A failed ASSERT
  // leaves this helper only, and the calling test goes on.
  void join(const std::string& who, std::int32_t guildId, const std::string& leader) {
    ASSERT_EQ(result(ask(who, Up::APPLY_JOIN_UNIONS, amf::Value::object({{"unionsId", guildId}}))), 888);
    ASSERT_EQ(result(ask(leader, Up::ACCEPT_UNIONS_APPLY, amf::Value::object({{"applyUserId", who}}))), 888);
  }
  std::int32_t confer(const std::string& by, const std::string& who, std::int32_t position) {
    return result(ask(by, Up::UPDATE_UNIONS_POSITION, amf::Value::object({{"memberUserId", who}, {"position", position}})));
  }
  // Recipients come in the order the handler listed them, and the tests compare that order too.
  static std::vector<std::string> pushesTo(const HandlerAnswer& a, std::int32_t push) {
    std::vector<std::string> to;
    for (const auto& d : a.toPlayers)
      if (d.protocolId == push) to.push_back(d.userid);
    return to;
  }
  std::int32_t gold(const std::string& who) const { return accounts_.at(who)->getInt("gold"); }

  // Read through the lambda whenever the hall asks for the time, so a test lets time pass by
  // adding to it.
  std::int64_t nowMs_ = 1'000'000'000;
  std::map<std::string, std::unique_ptr<AccountState>> accounts_;
  HandlerTable handlers_;
};

TEST_F(GuildServerTest, FoundingChecksLevelNameAndGoldThenChargesAndMakesTheLeader) {
  EXPECT_EQ(found("low", "Low"), -E::CREATE_UNIONS_LEVEL_ERROR);
  EXPECT_EQ(found("1", ""), -E::USER_NAME_IS_NULL);
  EXPECT_EQ(found("1", "a b"), -E::USER_NAME_IS_NULL);
  // Length counts characters and not bytes: seven are refused here, while the six of the name
  // founded below take 18 bytes in UTF-8 and pass.
  EXPECT_EQ(found("1", "七个字的名字啊"), -E::USER_NAME_IS_NULL) << "seven characters";
  // One gold short of the price is refused; with 500 the founding goes through and leaves 500 -
  // CREATE_GOLD.
  accounts_.at("1")->set("gold", guild::CREATE_GOLD - 1);
  EXPECT_EQ(found("1", "Foxes"), -E::GOLD_ERROR);
  accounts_.at("1")->set("gold", 500);
  const HandlerAnswer made = ask("1", Up::CREATE_UNIONS, amf::Value::object({{"unionsName", "六个字的名字"}}));
  ASSERT_EQ(result(made), 888) << made.why;
  const amf::Value& body = *made.body;
  EXPECT_EQ(body["gold"].toInt(), 500 - guild::CREATE_GOLD);
  EXPECT_TRUE(body["isJoinUnions"].toBool());
  EXPECT_EQ(body["position"].toInt(), 4);
  EXPECT_EQ(body["chairman"].toText(), "P1");
  EXPECT_EQ(body["unionsLvl"].toInt(), 1);
  EXPECT_EQ(body["totalMemberNum"].toInt(), 10) << "guild_num of level 1";
  EXPECT_EQ(body["unionsArray"].size(), 1u);
  // Two different checks: player 2 is free but the name is taken, while player 1 has a free name
  // but a guild already.
  EXPECT_EQ(found("2", "六个字的名字"), -E::UNIONS_NAME_IS_EXISTS);
  EXPECT_EQ(found("1", "Other"), -E::ALREADY_JOIN_UNIONS);
  const HandlerAnswer listed = ask("1", Up::SHOW_UNIONS_LIST);
  EXPECT_TRUE((*listed.body)["isJoinUnions"].toBool());
  EXPECT_EQ((*listed.body)["unionsName"].toText(), "六个字的名字");
}

TEST_F(GuildServerTest, ApplicationsReachTheOfficialsAndAnAcceptanceWithdrawsTheOthers) {
  const std::int32_t foxes = found("1", "Foxes");
  const std::int32_t hares = found("2", "Hares");
  const HandlerAnswer applied = ask("9", Up::APPLY_JOIN_UNIONS, amf::Value::object({{"unionsId", foxes}}));
  ASSERT_EQ(result(applied), 888);
  EXPECT_EQ((*applied.body)["applyCount"].toInt(), 1);
  EXPECT_FALSE((*applied.body)["isApply"].toBool()) << "no second application to the same guild";
  EXPECT_EQ(pushesTo(applied, Down::SYNC_REFRESH_UNIONS_APPLY_DATA), std::vector<std::string>{"1"});
  EXPECT_EQ(result(ask("9", Up::APPLY_JOIN_UNIONS, amf::Value::object({{"unionsId", foxes}}))), E::ALREADY_FIND_UNIONS_MEMBER_INFO);
  // Player 9 now has two applications pending at once, which is allowed; applyCount stays 2 until
  // one is accepted.
  ASSERT_EQ(result(ask("9", Up::APPLY_JOIN_UNIONS, amf::Value::object({{"unionsId", hares}}))), 888);
  const HandlerAnswer list = ask("9", Up::SHOW_UNIONS_LIST);
  EXPECT_FALSE((*list.body)["isJoinUnions"].toBool());
  EXPECT_EQ((*list.body)["applyCount"].toInt(), 2);

  const HandlerAnswer applicants = ask("1", Up::SHOW_UNIONS_APPLY_LIST);
  ASSERT_EQ((*applicants.body)["unionsApplyArr"].size(), 1u);
  EXPECT_EQ((*applicants.body)["unionsApplyArr"][0]["applyUserName"].toText(), "P9");
  EXPECT_EQ((*applicants.body)["unionsApplyArr"][0]["position"].toInt(), 4) << "the viewer's own";
  // Player 8 has not applied to this guild, so there is nothing to accept.
  EXPECT_EQ(result(ask("2", Up::ACCEPT_UNIONS_APPLY, amf::Value::object({{"applyUserId", "8"}}))), E::NOT_FIND_UNIONS_MEMBER_INFO);

  // The acceptance empties the list of Foxes, tells the acceptor and the new member, and takes
  // back player 9's application to Hares, which is why leader 2 gets a refresh.
  const HandlerAnswer accepted = ask("1", Up::ACCEPT_UNIONS_APPLY, amf::Value::object({{"applyUserId", "9"}}));
  ASSERT_EQ(result(accepted), 888) << accepted.why;
  EXPECT_EQ((*accepted.body)["unionsApplyArr"].size(), 0u);
  EXPECT_EQ(pushesTo(accepted, Down::SYNC_ACCEPT_JOIN_UNIONS_DATA), (std::vector<std::string>{"1", "9"}))
      << "the acceptor's own count and members too";
  EXPECT_EQ(pushesTo(accepted, Down::SYNC_REFRESH_UNIONS_APPLY_DATA), std::vector<std::string>{"2"})
      << "the other guild's application is withdrawn";
  EXPECT_EQ((*ask("2", Up::SHOW_UNIONS_APPLY_LIST).body)["unionsApplyArr"].size(), 0u);
  EXPECT_EQ((*ask("9", Up::SHOW_UNIONS_LIST).body)["currMemberNum"].toInt(), 2);

  const HandlerAnswer refusedBy = [&] {
    EXPECT_EQ(result(ask("8", Up::APPLY_JOIN_UNIONS, amf::Value::object({{"unionsId", hares}}))), 888);
    return ask("2", Up::REFUSE_UNIONS_APPLY, amf::Value::object({{"applyUserId", "8"}}));
  }();
  ASSERT_EQ(result(refusedBy), 888);
  ASSERT_EQ(pushesTo(refusedBy, Down::SYNC_REFUSE_APPLY_UNIONS), std::vector<std::string>{"8"});
  // Once refused, player 8 may apply again and has no application pending.
  EXPECT_TRUE(refusedBy.toPlayers[0].body["isApply"].toBool());
  EXPECT_EQ(refusedBy.toPlayers[0].body["applyCount"].toInt(), 0);
}

TEST_F(GuildServerTest, FivePendingApplicationsAreTheMost) {
  std::vector<std::int32_t> guilds;
  // Six leaders are needed, because a player in a guild cannot found another.
  for (const char* leader : {"1", "2", "3", "4", "5", "6"}) guilds.push_back(found(leader, std::string("G") + leader));
  for (std::size_t i = 0; i < 5; ++i)
    EXPECT_EQ(result(ask("9", Up::APPLY_JOIN_UNIONS, amf::Value::object({{"unionsId", guilds[i]}}))), 888);
  // The sixth application is refused with five pending; cancelling the one to the first guild
  // makes it four, and the same request then passes.
  EXPECT_EQ(result(ask("9", Up::APPLY_JOIN_UNIONS, amf::Value::object({{"unionsId", guilds[5]}}))), E::APPLY_JOIN_MAX_COUNT);
  EXPECT_EQ(result(ask("9", Up::CANCEL_JOIN_UNIONS, amf::Value::object({{"unionsId", guilds[0]}}))), 888);
  EXPECT_EQ(result(ask("9", Up::APPLY_JOIN_UNIONS, amf::Value::object({{"unionsId", guilds[5]}}))), 888);
}

// Level 1 of guild_info: one vice chairman, one official, two essences; every cost 0.
TEST_F(GuildServerTest, PositionsAreConferredByRankAndPlacesLeft) {
  const std::int32_t id = found("1", "Foxes");
  for (const char* who : {"2", "3", "4", "5"}) join(who, id, "1");
  EXPECT_EQ(confer("1", "2", 2), 888);
  const HandlerAnswer panel = ask("2", Up::SHOW_UNIONS_POSITION_PANEL, amf::Value::object({{"memberUserId", "3"}}));
  ASSERT_EQ(result(panel), 888);
  EXPECT_EQ((*panel.body)["myPosition"].toInt(), 2);
  // Row 2 of positionArray is the official and row 1 the essence; the second number of a row is
  // the places left.
  EXPECT_EQ((*panel.body)["positionArray"][2][1].toInt(), 0) << "the one official place is taken";
  EXPECT_EQ((*panel.body)["positionArray"][1][1].toInt(), 2);
  EXPECT_EQ(confer("2", "3", 2), E::NO_POPEDOM_OPERATION_UNIONS) << "not below one's own";
  const HandlerAnswer conferred = ask("2", Up::UPDATE_UNIONS_POSITION, amf::Value::object({{"memberUserId", "3"}, {"position", 1}}));
  ASSERT_EQ(result(conferred), 888);
  // The member concerned gets a message of its own, while the guild's new data goes to everyone
  // but player 2, who made the request and has the answer.
  EXPECT_EQ(pushesTo(conferred, Down::SYNC_UPDATE_POSITION), std::vector<std::string>{"3"});
  EXPECT_EQ(pushesTo(conferred, Down::SYNC_UPDATE_POSITION_UNIONS_DATA), (std::vector<std::string>{"1", "3", "4", "5"}));
  // Fills the second of the two essence places, so the next one finds none left.
  EXPECT_EQ(confer("2", "4", 1), 888);
  EXPECT_EQ(confer("2", "5", 1), E::CONFIG_POSITION_COUNT_IS_MAX) << "two essence places";
  EXPECT_EQ(confer("3", "5", 0), E::NO_POPEDOM_OPERATION_UNIONS) << "an essence confers nothing";
  // Player 3 rises from essence to vice chairman. The leader may confer rank 3, so after this only
  // the number of places stops player 4 from getting it.
  EXPECT_EQ(confer("1", "3", 3), 888);
  EXPECT_EQ(confer("1", "4", 3), E::CONFIG_POSITION_COUNT_IS_MAX) << "one vice chairman place";
  EXPECT_EQ(confer("1", "4", 4), E::NO_POPEDOM_OPERATION_UNIONS) << "never the leader's";
  EXPECT_EQ(result(ask("2", Up::SHOW_UNIONS_POSITION_PANEL, amf::Value::object({{"memberUserId", "3"}}))),
            E::NO_POPEDOM_OPERATION_UNIONS) << "an official over the vice chairman";
}

TEST_F(GuildServerTest, TransferAndKickCostNothingAtLevelOneAndTellTheMembers) {
  const std::int32_t id = found("1", "Foxes");
  for (const char* who : {"2", "3"}) join(who, id, "1");
  EXPECT_EQ(result(ask("2", Up::ASSIGNMENT_UNIONS_PROSIDENT, amf::Value::object({{"memberUserId", "3"}}))),
            E::NO_POPEDOM_OPERATION_UNIONS);
  const HandlerAnswer kicked = ask("1", Up::KICK_UNIONS_MEMBER, amf::Value::object({{"memberUserId", "3"}}));
  ASSERT_EQ(result(kicked), 888);
  // 500 less the 100 paid for founding; the kick took nothing.
  EXPECT_EQ((*kicked.body)["gold"].toInt(), 400) << "kick_gold 0";
  EXPECT_EQ(pushesTo(kicked, Down::SYNC_KICK_UNIONS_MEMBER_DATA), std::vector<std::string>{"2"});
  EXPECT_EQ(kicked.toPlayers[0].body["currMemberNum"].toInt(), 2);
  // The two positions are swapped: player 2 had 0 and gets 4, player 1 had 4 and gets 0.
  const HandlerAnswer handed = ask("1", Up::ASSIGNMENT_UNIONS_PROSIDENT, amf::Value::object({{"memberUserId", "2"}}));
  ASSERT_EQ(result(handed), 888);
  EXPECT_EQ((*handed.body)["position"].toInt(), 0) << "the old leader takes the member's position";
  EXPECT_EQ((*handed.body)["chairman"].toText(), "P2");
  ASSERT_EQ(pushesTo(handed, Down::SYNC_ASSIGNMENT_PRESIDENT_DATA), std::vector<std::string>{"2"});
  EXPECT_EQ(handed.toPlayers[0].body["position"].toInt(), 4);
}

TEST_F(GuildServerTest, QuittingAndTakingOverFollowThePositionAndTheDismissal) {
  const std::int32_t id = found("1", "Foxes");
  for (const char* who : {"2", "3", "4"}) join(who, id, "1");
  // With this and the next line the ranks differ: 1 leads, 2 is official, 3 essence and 4 a plain
  // member.
  EXPECT_EQ(confer("1", "2", 2), 888);
  EXPECT_EQ(confer("1", "3", 1), 888);
  // In the normal state the leader cannot quit, the official cannot dismiss the guild, and there
  // is nothing to take over.
  EXPECT_EQ(result(ask("1", Up::QUIT_UNIONS)), E::IS_UNIONS_PRESIDENT);
  EXPECT_EQ(result(ask("2", Up::DISSOLVE_UNIONS)), E::NOT_UNIONS_PRESIDENT);
  EXPECT_EQ(result(ask("2", Up::TAKE_OVER_UNIONS)), E::UNIONS_ALREADY_NORMAL_STATE);

  const HandlerAnswer dismissed = ask("1", Up::DISSOLVE_UNIONS);
  ASSERT_EQ(result(dismissed), 888);
  EXPECT_EQ((*dismissed.body)["unionsState"].toInt(), 1);
  EXPECT_EQ((*dismissed.body)["dissolveCountDown"].toInt(), guild::DISSOLVE_SECONDS);
  EXPECT_EQ(pushesTo(dismissed, Down::SYNC_DISSOLVE_UNIONS_DATA), (std::vector<std::string>{"2", "3", "4"}));
  EXPECT_EQ(result(ask("1", Up::DISSOLVE_UNIONS)), E::UNIONS_ALREADY_DISSOLVE_STATE);
  EXPECT_EQ(result(ask("2", Up::QUIT_UNIONS)), E::NO_POPEDOM_OPERATION_UNIONS) << "an official stays";
  EXPECT_EQ(result(ask("1", Up::EDIT_UNIONS_ANNOUNCEMENT, amf::Value::object({{"announcement", "x"}}))),
            E::UNIONS_ALREADY_DISSOLVE_STATE);
  const HandlerAnswer quit = ask("3", Up::QUIT_UNIONS);
  ASSERT_EQ(result(quit), 888) << "an essence may go";
  EXPECT_EQ(pushesTo(quit, Down::SYNC_QUIT_UNIONS_DATA), (std::vector<std::string>{"1", "2", "4"}));
  // The count-down follows the clock: an hour later the list shows 3600 seconds less.
  nowMs_ += 3600 * 1000;
  EXPECT_EQ((*ask("4", Up::SHOW_UNIONS_LIST).body)["dissolveCountDown"].toInt(), guild::DISSOLVE_SECONDS - 3600);

  // Taking over makes the official leader and also ends the dismissal: unionsState goes back to 0.
  // The old leader drops in rank and may now quit.
  const HandlerAnswer taken = ask("2", Up::TAKE_OVER_UNIONS);
  ASSERT_EQ(result(taken), 888) << taken.why;
  EXPECT_EQ((*taken.body)["position"].toInt(), 4);
  EXPECT_EQ((*taken.body)["unionsState"].toInt(), 0);
  EXPECT_EQ(pushesTo(taken, Down::SYNC_TAKE_OVER_UNIONS_DATA), (std::vector<std::string>{"1", "4"}));
  EXPECT_EQ(result(ask("1", Up::QUIT_UNIONS)), 888) << "the old leader is a member now";

  // A cancelled dismissal can be begun again. The hall is given a clock but no timer, so the
  // guild's end shows at the next request, here exactly DISSOLVE_SECONDS later.
  ASSERT_EQ(result(ask("2", Up::DISSOLVE_UNIONS)), 888);
  ASSERT_EQ(result(ask("2", Up::CANCEL_DISSOLVE_UNIONS)), 888);
  ASSERT_EQ(result(ask("2", Up::DISSOLVE_UNIONS)), 888);
  nowMs_ += guild::DISSOLVE_SECONDS * 1000;
  EXPECT_FALSE((*ask("4", Up::SHOW_UNIONS_LIST).body)["isJoinUnions"].toBool()) << "dissolved when the count-down ran out";
  EXPECT_EQ((*ask("4", Up::SHOW_UNIONS_LIST).body)["unionsArray"].size(), 0u);
}

TEST_F(GuildServerTest, TheNoticeIsTheLeadersAndTheAwardComesOnceADay) {
  const std::int32_t id = found("1", "Foxes");
  for (const char* who : {"2", "3"}) join(who, id, "1");
  // Position 3 is what lets player 2 edit the notice below, while player 3, still at 0, is
  // refused.
  EXPECT_EQ(confer("1", "2", 3), 888);
  EXPECT_EQ(result(ask("3", Up::EDIT_UNIONS_ANNOUNCEMENT, amf::Value::object({{"announcement", "x"}}))),
            E::NO_POPEDOM_OPERATION_UNIONS);
  const HandlerAnswer edited = ask("2", Up::EDIT_UNIONS_ANNOUNCEMENT,
                                   amf::Value::object({{"announcement", std::string(300, 'a') + "<b>"}}));
  ASSERT_EQ(result(edited), 888);
  // The 303 bytes are cut to MAX_NOTICE_BYTES, and what is left is all a's: the tag at the end
  // falls away with the cut.
  EXPECT_EQ((*edited.body)["announcement"].toText().size(), guild::MAX_NOTICE_BYTES);
  EXPECT_EQ((*ask("3", Up::SHOW_UNIONS_LIST).body)["announcement"].toText(), std::string(guild::MAX_NOTICE_BYTES, 'a'));

  const HandlerAnswer award = ask("3", Up::RECEIVE_UNIONS_AWARD);
  ASSERT_EQ(result(award), 888);
  EXPECT_EQ((*award.body)["awardState"].toInt(), 1);
  // Silver began at 0, so the total equals the award itself.
  EXPECT_EQ((*award.body)["silver"].toInt(), guild::AWARD_SILVER);
  EXPECT_EQ((*award.body)["salaryArray"][1].toInt(), 1);
  EXPECT_EQ(result(ask("3", Up::RECEIVE_UNIONS_AWARD)), E::TODAY_IS_ALREADY_RECEIVED);
  EXPECT_EQ((*ask("3", Up::SHOW_UNIONS_LIST).body)["awardState"].toInt(), 1);
  // One award's worth: the refused second request added nothing.
  EXPECT_EQ((*ask("3", Up::SHOW_UNIONS_LIST).body)["unionsExp"].toInt(), guild::AWARD_EXP);
  // A full day in milliseconds, so the date has changed whatever hour the test's clock started at.
  nowMs_ += 86'400'000;
  EXPECT_EQ((*ask("3", Up::SHOW_UNIONS_LIST).body)["awardState"].toInt(), 0);
  EXPECT_EQ(result(ask("3", Up::RECEIVE_UNIONS_AWARD)), 888) << "a new day";
  EXPECT_EQ(result(ask("9", Up::RECEIVE_UNIONS_AWARD)), E::NO_JOIN_UNIONS);
}

}  // namespace

/*
 * Runs the friend and mail handlers between two accounts that live in one map, so that an action
 * of one player can be checked in the state of the other. The fixture supplies the handlers with
 * lookups by id and by name and with a fixed clock, and ask plays the request of a chosen account.
 * Messages for another player are not sent anywhere: they come back in the answer's toPlayers,
 * where the tests read them. Mail ids are taken from the pushed or listed rows and used in later
 * requests.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "tools/devserver/AccountState.h"
#include "tools/devserver/Friends.h"
#include "tools/devserver/Mail.h"

namespace {

namespace amf = runtime::amf;
using Up = QXUpwardProtocol;
using Down = QXDownwardProtocol;

// Builds an account directly, without a scenario text. The unread count of 2 agrees with the two
// system mails each box starts with, and the single card 3005 is the stack that the attachment
// test adds to.
DevScenario::Account account(const std::string& id, const std::string& name) {
  DevScenario::Account a;
  a.userid = id;
  a.loginParts = {nlohmann::json{{"part", 1}, {"nickName", name}},
                  nlohmann::json{{"part", 4}, {"manorLvl", 12}, {"gold", 500}, {"silver", 10}, {"noReadCount", 2},
                                 {"items", nlohmann::json::array({{{"id", 1}, {"num", 1}, {"type", 104}, {"itemId", 3005}}})}}};
  return a;
}

// Two accounts, their friends and mail boxes, as the dev server keeps them.
class ServerMail : public ::testing::Test {
 protected:
  // The handlers keep lambdas that capture this, so they are valid only as long as the fixture.
  // Pointers into states stay good because std::map does not move its elements on insertion.
  ServerMail() {
    states.try_emplace("10001", account("10001", "演示玩家"));
    states.try_emplace("10002", account("10002", "林间游侠"));
    // Gives nullptr for an unknown id; the handlers use this to skip or refuse a player.
    const auto byId = [this](const std::string& id) -> AccountState* {
      auto found = states.find(id);
      return found == states.end() ? nullptr : &found->second;
    };
    // The list follows the map's order, by account id.
    friends::addHandlers(table, {byId, [this] {
                                   std::vector<AccountState*> all;
                                   for (auto& [id, state] : states) all.push_back(&state);
                                   return all;
                                 }});
    mail::addHandlers(table,
                      {byId,
                       [this](const std::string& name) -> AccountState* {
                         // Compares the nickName held in each state as JSON and takes the first
                         // match.
                         for (auto& [id, state] : states)
                           if (state.get("nickName") == nlohmann::json(name)) return &state;
                         return nullptr;
                       }},
                      [] { return std::int64_t{1'800'000'000'000}; });
  }
  // Uses at() for both lookups, so an unregistered protocol id or an unknown account throws
  // instead of creating an empty entry.
  HandlerAnswer ask(const std::string& who, std::int32_t id, amf::Value body = amf::Value::object({})) {
    return table.at(id)(states.at(who), body);
  }
  // Rows are arrays whose first column is the id, read as text. The result is a copy, so it may be
  // taken from a temporary answer.
  static std::vector<std::string> ids(const amf::Value& rows) {
    std::vector<std::string> out;
    for (const amf::Value& row : rows.elements()) out.push_back(row.at(0).toText());
    return out;
  }
  std::map<std::string, AccountState> states;
  HandlerTable table;
};

TEST_F(ServerMail, FriendshipsGoBothWaysAndSkipWhatIsHeld) {
  const HandlerAnswer candidates = ask("10001", Up::SHOW_CAN_ADD_USER_LIST);
  ASSERT_TRUE(candidates.body);
  const auto offered = ids((*candidates.body)["canAddFriendList"]);
  ASSERT_EQ(offered, (std::vector<std::string>{"10002", "20006", "20007"})) << "accounts first, then bots";
  EXPECT_EQ((*candidates.body)["canAddFriendList"].at(0).size(), 3u) << "a candidate row is id, name, level";

  // One id of each kind: 10002 can be added, 99999 is no player, and 20001 is a friend already.
  // One success is enough for state to be true.
  const HandlerAnswer added = ask("10001", Up::ADD_USER_FRIEND,
                                  amf::Value::object({{"addUserId", amf::Value::array({"10002", "99999", "20001"})}}));
  ASSERT_TRUE(added.body);
  EXPECT_TRUE((*added.body)["state"].toBool());
  EXPECT_EQ(ids((*added.body)["addFriendProp"]), std::vector<std::string>{"10002"}) << "unknown ids and friends held are skipped";
  EXPECT_EQ((*added.body)["addFriendProp"].at(0).at(1).toText(), "林间游侠");
  // The adder is appended at the end of the other account's list, after the friends it had.
  const auto theirs = ids((*ask("10002", Up::SHOW_USER_FRIEND_LIST).body)["friendArr"]);
  EXPECT_EQ(theirs.back(), "10001") << "the other account has the adder too";
  // Adding the same player again adds nobody, so state is false, though a body is still returned.
  const HandlerAnswer again = ask("10001", Up::ADD_USER_FRIEND, amf::Value::object({{"addUserId", amf::Value::array({"10002"})}}));
  EXPECT_FALSE((*again.body)["state"].toBool());
  EXPECT_EQ(ids((*ask("10001", Up::SHOW_CAN_ADD_USER_LIST).body)["canAddFriendList"]),
            (std::vector<std::string>{"20006", "20007"}));
}

TEST_F(ServerMail, APlayerMailIsPushedReadAndDeleted) {
  // The name matches neither account and no userId is given, so there is nobody to deliver to.
  EXPECT_EQ(ask("10001", Up::WRITE_MAIL, amf::Value::object({{"userName", "无人"}, {"content", "你好"}})).error,
            mail::RECIPIENT_NOT_FOUND);
  // Empty content is answered with the same error as content that is too long.
  EXPECT_EQ(ask("10001", Up::WRITE_MAIL, amf::Value::object({{"userName", "林间游侠"}, {"content", ""}})).error,
            mail::MAIL_TOO_LONG);
  // The typed name belongs to no account, but the userId does, so the mail still reaches 10002.
  const HandlerAnswer sent = ask("10001", Up::WRITE_MAIL, amf::Value::object({{"userName", "别名"}, {"userId", "10002"},
                                                                              {"content", "<b>今晚</b>打魔王"}}));
  ASSERT_TRUE(sent.body);
  EXPECT_TRUE((*sent.body)["state"].toBool());
  ASSERT_EQ(sent.toPlayers.size(), 1u) << "the id wins over the typed name";
  EXPECT_EQ(sent.toPlayers[0].userid, "10002");
  EXPECT_EQ(sent.toPlayers[0].protocolId, Down::SEND_MAIL_TO_USER);
  // A reference into sent, which has to stay alive while pushed is used. In a mail row, column 0
  // is the mail id, column 1 the sender's name and column 10 the sender's id.
  const amf::Value& pushed = sent.toPlayers[0].body;
  EXPECT_EQ(pushed["type"].toInt(), 1);
  EXPECT_EQ(pushed["noReadCount"].toInt(), 3) << "two demo system mails and the new one";
  EXPECT_EQ(pushed["mail"].at(1).toText(), "演示玩家");
  EXPECT_EQ(pushed["mail"].at(10).toText(), "10001");
  EXPECT_EQ(states.at("10002").getInt("noReadCount"), 3) << "the next login's count";

  // The recipient reads the mail by the id from the push. Reading lowers the unread count from 3
  // to 2.
  const std::int32_t id = pushed["mail"].at(0).toInt();
  const HandlerAnswer read = ask("10002", Up::READ_USER_MAIL, amf::Value::object({{"mailId", id}}));
  ASSERT_TRUE(read.body);
  EXPECT_EQ((*read.body)["type"].toInt(), 1);
  EXPECT_FALSE((*read.body)["hasAccessory"].toBool());
  EXPECT_EQ((*read.body)["noReadCount"].toInt(), 2);
  // The id is listed twice and 777 does not exist, yet one id is reported: duplicates and unknown
  // mails are dropped without an error.
  const HandlerAnswer gone = ask("10002", Up::DELETE_USER_MAIL,
                                 amf::Value::object({{"delMailIds", amf::Value::array({id, id, 777})}, {"type", 1}}));
  EXPECT_EQ((*gone.body)["mailIds"].size(), 1u);
  EXPECT_EQ((*ask("10002", Up::SHOW_USER_MAIL_INFO).body)["playerMail"].size(), 0u);
  EXPECT_EQ(ask("10002", Up::READ_USER_MAIL, amf::Value::object({{"mailId", id}})).error, mail::NO_SUCH_MAIL);
}

TEST_F(ServerMail, ASystemMailsAttachmentsAreGrantedOnce) {
  // boxes must outlive system and gift, which are references into its body.
  const HandlerAnswer boxes = ask("10002", Up::SHOW_USER_MAIL_INFO);
  const amf::Value& system = (*boxes.body)["systemMail"];
  ASSERT_EQ(system.size(), 2u);
  // The second system mail carries the attachments: column 4 is their number and column 5 the
  // list, where the second entry of each row is its kind.
  const amf::Value& gift = system.at(1);
  EXPECT_EQ(gift.at(4).toInt(), 2) << "two attachments";
  EXPECT_EQ(gift.at(5).at(0).at(1).toInt(), 4) << "a card";
  const std::int32_t id = gift.at(0).toInt();
  // Reading the mail is what grants the attachments: gold goes from 500 to 550, and two cards join
  // the one held, giving num 3 and addNum 2.
  const HandlerAnswer first = ask("10002", Up::READ_USER_MAIL, amf::Value::object({{"mailId", id}}));
  ASSERT_TRUE(first.body);
  EXPECT_TRUE((*first.body)["hasAccessory"].toBool());
  EXPECT_EQ((*first.body)["gold"].toInt(), 550) << "the new total";
  ASSERT_EQ((*first.body)["updateItems"].size(), 1u);
  EXPECT_EQ((*first.body)["updateItems"].at(0)["num"].toInt(), 3) << "the card lands on its stack";
  EXPECT_EQ((*first.body)["updateItems"].at(0)["addNum"].toInt(), 2);
  // Reading again still succeeds, but hasAccessory is now false and the total stays at 550, so a
  // repeated request cannot collect twice.
  const HandlerAnswer second = ask("10002", Up::READ_USER_MAIL, amf::Value::object({{"mailId", id}}));
  EXPECT_FALSE((*second.body)["hasAccessory"].toBool());
  EXPECT_EQ((*second.body)["gold"].toInt(), 550) << "granted once";
  EXPECT_EQ(states.at("10002").getInt("gold"), 550);
}

}  // namespace

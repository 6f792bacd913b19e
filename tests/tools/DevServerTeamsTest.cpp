#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "network/ProtocolErrorCode.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "tools/devserver/AccountState.h"
#include "tools/devserver/Teams.h"

namespace {

namespace amf = runtime::amf;
using Up = QXUpwardProtocol;
using Down = QXDownwardProtocol;
using Code = ProtocolErrorCode;

DevScenario::Account account(const std::string& id, std::int32_t level, std::int32_t teamCount) {
  DevScenario::Account a;
  a.userid = id;
  a.loginParts = {nlohmann::json{{"part", 1}, {"nickName", "玩家" + id}},
                  nlohmann::json{{"part", 4}, {"manorLvl", level}, {"teamCount", teamCount}, {"fightCapability", 1000},
                                 {"gold", 100}}};
  return a;
}

class TeamHall : public ::testing::Test {
 protected:
  TeamHall() {
    auto book = std::make_shared<teams::TeamBook>();
    book->channels[1] = {15, 39};
    book->tollgates[3001] = {15, 2};
    book->tollgates[3002] = {15, 1};
    for (const auto& [id, level, count] : {std::tuple{"1", 20, 2}, std::tuple{"2", 20, 1}, std::tuple{"3", 20, 0},
                                           std::tuple{"4", 10, 1}})
      states.try_emplace(id, account(id, level, count));
    hall = std::make_unique<teams::Hall>(
        book, [this](const std::string& to, std::int32_t id, const amf::Value& body) { pushes.push_back({to, id, body}); },
        [this](const std::string& id) -> AccountState* {
          auto found = states.find(id);
          return found == states.end() ? nullptr : &found->second;
        },
        [](const std::string&) {});
    hall->addHandlers(table);
  }
  HandlerAnswer ask(const std::string& who, std::int32_t id, amf::Value body = amf::Value::object({})) {
    return table.at(id)(states.at(who), body);
  }
  std::vector<std::int32_t> pushedTo(const std::string& who) const {
    std::vector<std::int32_t> ids;
    for (const auto& push : pushes)
      if (push.to == who) ids.push_back(push.id);
    return ids;
  }
  struct Push {
    std::string to;
    std::int32_t id;
    amf::Value body;
  };
  std::map<std::string, AccountState> states;
  std::unique_ptr<teams::Hall> hall;
  HandlerTable table;
  std::vector<Push> pushes;
};

TEST_F(TeamHall, ARoomFromCreationToTheBeginWithItsRefusals) {
  EXPECT_EQ(ask("4", Up::JOIN_TEAM_SHOW_ROOM_LIST, amf::Value::object({{"teamGroup", 1}})).error, Code::TEAM_ACTIVITIES_END)
      << "below the channel's lowest level";
  for (const char* who : {"1", "2", "3"}) ASSERT_TRUE(ask(who, Up::JOIN_TEAM_SHOW_ROOM_LIST, amf::Value::object({{"teamGroup", 1}})).body);
  const auto create = [&](const std::string& who, std::int32_t tollgate, amf::Value password) {
    return ask(who, Up::CREATE_TEAM_ROOM, amf::Value::object({{"tollgateId", tollgate}, {"difficulty", 1}, {"fightLimit", 0},
                                                              {"password", std::move(password)}}));
  };
  EXPECT_EQ(create("3", 3001, amf::Value::null()).error, Code::TEAM_COUNT_LESS_THAN_1);
  EXPECT_EQ(create("1", 9999, amf::Value::null()).error, Code::CREATE_ROOM_ERROR);
  EXPECT_EQ(create("1", 3001, amf::Value("ABC")).error, Code::CREATE_ROOM_ERROR) << "upper case is no password";
  const HandlerAnswer made = create("1", 3001, amf::Value("ab12"));
  ASSERT_TRUE(made.body);
  const amf::Value& room = *made.body;
  EXPECT_EQ(room["leaderUserId"].toText(), "1");
  EXPECT_EQ(room["fightLimit"].toInt(), 1) << "a fight limit of 0 is 1";
  EXPECT_TRUE(room["hasPassword"].toBool());
  EXPECT_EQ(room["userId"].toText(), "1") << "the creator's own member keys at the top";
  ASSERT_EQ(made.pushes.size(), 1u);
  EXPECT_EQ(made.pushes[0].first, Down::PLAYER_GAME_READY) << "the room's ready count follows the answer";
  EXPECT_EQ(made.pushes[0].second["readyCount"].toInt(), 1);
  const std::int32_t rid = room["rid"].toInt();

  const auto join = [&](const std::string& who, amf::Value password) {
    return ask(who, Up::JOIN_TEAM_ROOM, amf::Value::object({{"roomId", rid}, {"password", std::move(password)}}));
  };
  EXPECT_EQ(join("2", amf::Value::null()).error, Code::JOIN_ROOM_PASSWORD_ERROR);
  EXPECT_EQ(ask("2", Up::JOIN_TEAM_ROOM, amf::Value::object({{"roomId", 555}})).error, Code::JOIN_ROOM_NOT_EXIST);
  EXPECT_EQ(hall->begin("1").error, Code::CANT_START_FIGHT) << "a seat is free";
  const HandlerAnswer joined = join("2", amf::Value("ab12"));
  ASSERT_TRUE(joined.body);
  EXPECT_EQ((*joined.body)["roomUserArr"].size(), 2u);
  EXPECT_EQ(pushedTo("1").back(), Down::SYNC_TEAM_FIGHT_USER_AND_ROOM);
  EXPECT_EQ(join("3", amf::Value("ab12")).error, Code::TEAM_COUNT_LESS_THAN_1);
  EXPECT_EQ(hall->begin("1").error, Code::CANT_START_FIGHT) << "the member is not ready";
  EXPECT_EQ(hall->begin("2").error, Code::CANT_START_FIGHT) << "only the leader begins";

  EXPECT_EQ(ask("2", Up::UPDATE_ROOM_DIFFICULTY, amf::Value::object({{"difficulty", 3}})).error, Code::CREATE_ROOM_ERROR)
      << "only the leader changes the room";
  pushes.clear();
  ASSERT_TRUE(ask("1", Up::UPDATE_ROOM_DIFFICULTY, amf::Value::object({{"difficulty", 3}})).body);
  EXPECT_EQ(pushedTo("2").front(), Down::UPDATE_ROOM_DIFFICULTY) << "the members hear the change under its own id";
  const HandlerAnswer ready = ask("2", Up::PLAYER_GAME_READY, amf::Value::object({{"isReady", true}}));
  ASSERT_TRUE(ready.body);
  EXPECT_EQ((*ready.body)["readyCount"].toInt(), 2) << "the leader counts as ready";
  const teams::Hall::Begin begun = hall->begin("1");
  EXPECT_EQ(begun.error, 0);
  EXPECT_EQ(begun.members, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(states.at("2").getInt("teamCount"), 0) << "each member pays one team battle";
  EXPECT_EQ(join("3", amf::Value("ab12")).error, Code::TEAM_COUNT_LESS_THAN_1);
  // The fight ends for the room, and a won one's draw is dealt, once every member has ended it:
  // a member behind in the lock step is not handed the draw inside its battle.
  std::vector<std::vector<std::string>> dealt;
  hall->setOnWon([&](std::int32_t, std::int32_t, const std::vector<std::string>& members) { dealt.push_back(members); });
  pushes.clear();
  hall->fightOver("2", true);
  EXPECT_TRUE(pushedTo("1").empty() && pushedTo("2").empty() && dealt.empty()) << "the leader's battle goes on";
  hall->fightOver("2", true);
  EXPECT_TRUE(dealt.empty()) << "a second end of the same member";
  hall->fightOver("1", true);
  ASSERT_FALSE(pushedTo("1").empty());
  EXPECT_EQ(pushedTo("1").front(), Down::SYNC_FIGHT_OVER_ROOM_USERS_INFO);
  EXPECT_EQ(pushedTo("2").front(), Down::SYNC_FIGHT_OVER_ROOM_USERS_INFO);
  EXPECT_EQ(dealt, (std::vector<std::vector<std::string>>{{"1", "2"}}));
}

TEST_F(TeamHall, AKickReachesTheRemovedAloneAndTheLeaderPassesOnLeaving) {
  for (const char* who : {"1", "2"}) ASSERT_TRUE(ask(who, Up::JOIN_TEAM_SHOW_ROOM_LIST, amf::Value::object({{"teamGroup", 1}})).body);
  const HandlerAnswer made = ask("1", Up::CREATE_TEAM_ROOM, amf::Value::object({{"tollgateId", 3001}, {"difficulty", 1},
                                                                                {"fightLimit", 1}, {"password", ""}}));
  ASSERT_TRUE(made.body);
  EXPECT_FALSE((*made.body)["hasPassword"].toBool()) << "an empty password is none";
  const std::int32_t rid = (*made.body)["rid"].toInt();
  ASSERT_TRUE(ask("2", Up::JOIN_TEAM_ROOM, amf::Value::object({{"roomId", rid}, {"password", amf::Value::null()}})).body);
  EXPECT_EQ(ask("2", Up::TICK_TEAM_PLAYER, amf::Value::object({{"kickUserId", "1"}})).error, Code::NOT_KICK);
  pushes.clear();
  const HandlerAnswer kicked = ask("1", Up::TICK_TEAM_PLAYER, amf::Value::object({{"kickUserId", "2"}}));
  ASSERT_TRUE(kicked.body);
  EXPECT_TRUE(kicked.silent) << "the leader gets no 25004 of his own";
  EXPECT_EQ(pushedTo("1").front(), Down::TEAM_ROOM_USER_EXIT_ROOM);
  const auto toMember = pushedTo("2");
  EXPECT_NE(std::find(toMember.begin(), toMember.end(), Down::TICK_TEAM_PLAYER), toMember.end());
  ASSERT_TRUE(ask("2", Up::JOIN_TEAM_ROOM, amf::Value::object({{"roomId", rid}, {"password", amf::Value::null()}})).body);
  pushes.clear();
  hall->leave("1");
  ASSERT_FALSE(pushes.empty());
  EXPECT_EQ(pushes.front().id, Down::TEAM_ROOM_USER_EXIT_ROOM);
  EXPECT_EQ(pushes.front().body["leaderUserId"].toText(), "2") << "the lead passes to the next member";
}

}  // namespace

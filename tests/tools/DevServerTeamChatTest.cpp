// Channel and team chat reach only the sender's hall and room on the dev server.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "network/ProtocolErrorCode.h"
#include "network/QXChatBatch.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "tools/devserver/AccountState.h"
#include "tools/devserver/Chat.h"
#include "tools/devserver/Teams.h"

namespace {

namespace amf = runtime::amf;
using Up = QXUpwardProtocol;
using Down = QXDownwardProtocol;
using Code = ProtocolErrorCode;

DevScenario::Account account(const std::string& id) {
  DevScenario::Account a;
  a.userid = id;
  a.loginParts = {nlohmann::json{{"part", 1}, {"nickName", "玩家" + id}, {"userName", "玩家" + id}},
                  nlohmann::json{{"part", 4}, {"manorLvl", 20}, {"teamCount", 3}, {"fightCapability", 1000}}};
  return a;
}

amf::Value teamChatBatch(const std::string& text) {
  QXChatMessage line;
  line.userId = "someone else";
  line.content = text;
  const std::string bytes = QXChatBatch::write({line});
  return amf::Value::object({{"contents", amf::Value::byteArray(amf::Bytes(bytes.begin(), bytes.end()))}});
}

class TeamChat : public ::testing::Test {
 protected:
  TeamChat() {
    auto book = std::make_shared<teams::TeamBook>();
    book->channels[1] = {15, 39};
    book->channels[2] = {15, 39};
    book->tollgates[3001] = {15, 2};
    for (const char* id : {"1", "2", "3", "4"}) states.try_emplace(id, account(id));
    hall = std::make_unique<teams::Hall>(
        book, [](const std::string&, std::int32_t, const amf::Value&) {},
        [this](const std::string& id) -> AccountState* {
          auto found = states.find(id);
          return found == states.end() ? nullptr : &found->second;
        },
        [](const std::string&) {});
    hall->addHandlers(table);
    chat::addHandlers(
        table, [this](const std::string& id) { return states.count(id) > 0; },
        {[this](const std::string& id) { return hall->channelMates(id); },
         [this](const std::string& id) { return hall->roomMates(id); },
         [](const std::string& id) { return std::vector<std::string>{id}; }});
  }
  HandlerAnswer ask(const std::string& who, std::int32_t id, amf::Value body = amf::Value::object({})) {
    return table.at(id)(states.at(who), body);
  }
  static std::vector<std::string> hearers(const HandlerAnswer& answer, std::int32_t push) {
    std::vector<std::string> out;
    for (const auto& directed : answer.toPlayers)
      if (directed.protocolId == push) out.push_back(directed.userid);
    return out;
  }
  std::map<std::string, AccountState> states;
  std::unique_ptr<teams::Hall> hall;
  HandlerTable table;
};

TEST_F(TeamChat, ChannelLinesStayInTheHallAndTeamLinesInTheRoomStampedWithTheSender) {
  using Names = std::vector<std::string>;
  EXPECT_EQ(ask("1", Up::TEAM_CHAT_CHANNEL, teamChatBatch("hi")).error, Code::INVITE_NOT_IN_CHANNEL) << "in no hall yet";
  for (const auto& [who, channel] : {std::pair{"1", 1}, std::pair{"2", 1}, std::pair{"3", 1}, std::pair{"4", 2}})
    ASSERT_TRUE(ask(who, Up::JOIN_TEAM_SHOW_ROOM_LIST, amf::Value::object({{"teamGroup", channel}})).body);
  const HandlerAnswer line = ask("2", Up::TEAM_CHAT_CHANNEL, teamChatBatch("大家好"));
  ASSERT_TRUE(line.body);
  EXPECT_TRUE(line.broadcasts.empty()) << "never to every player";
  EXPECT_EQ(hearers(line, Down::CHANNEL_CHAT_MEASSGE), (Names{"1", "2", "3"})) << "channel 2's player hears nothing";
  const auto& bytes = line.toPlayers.front().body["contents"].bytes();
  const auto lines = QXChatBatch::read(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  ASSERT_TRUE(lines && lines->size() == 1);
  EXPECT_EQ((*lines)[0].userId, "2") << "the sender's session, not the client's word";
  EXPECT_EQ((*lines)[0].name, "玩家2");
  EXPECT_EQ((*lines)[0].content, "大家好");

  EXPECT_EQ(ask("1", Up::TEAM_CHAT_ROOM, teamChatBatch("x")).error, Code::JOIN_ROOM_NOT_EXIST) << "in no room yet";
  ASSERT_TRUE(ask("1", Up::CREATE_TEAM_ROOM, amf::Value::object({{"tollgateId", 3001}, {"difficulty", 1}, {"fightLimit", 0},
                                                                 {"password", amf::Value::null()}}))
                  .body);
  ASSERT_TRUE(ask("3", Up::JOIN_TEAM_ROOM, amf::Value::object({{"roomId", 101}, {"password", amf::Value::null()}})).body);
  EXPECT_EQ(hearers(ask("3", Up::TEAM_CHAT_ROOM, teamChatBatch("go")), Down::ROOM_CHAT_MEASSGE), (Names{"1", "3"}));
  EXPECT_EQ(hearers(ask("1", Up::TEAM_CHAT_CHANNEL, teamChatBatch("still")), Down::CHANNEL_CHAT_MEASSGE), (Names{"1", "2", "3"}))
      << "a room's members still stand in the hall";
  EXPECT_EQ(ask("3", Up::TEAM_CHAT_ROOM, amf::Value::object({})).error, 2505) << "a batch that does not read";
  ASSERT_TRUE(ask("3", Up::EXIT_TEAM_ROOM).body);
  EXPECT_EQ(hearers(ask("1", Up::TEAM_CHAT_ROOM, teamChatBatch("alone")), Down::ROOM_CHAT_MEASSGE), (Names{"1"}));
  hall->leave("2");
  EXPECT_EQ(ask("2", Up::TEAM_CHAT_CHANNEL, teamChatBatch("gone")).error, Code::INVITE_NOT_IN_CHANNEL) << "out of the hall";
}

}  // namespace

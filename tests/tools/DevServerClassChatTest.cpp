// Class lines reach only the logged-in players of the sender's knight class on the dev server.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "network/QXChatBatch.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "tools/devserver/AccountState.h"
#include "tools/devserver/Chat.h"

namespace {

namespace amf = runtime::amf;

// Class 0 leaves the classType field out, so the classless player is tested with a missing field
// and not with a zero.
DevScenario::Account account(const std::string& id, std::int32_t classType) {
  DevScenario::Account a;
  a.userid = id;
  nlohmann::json part{{"part", 4}, {"userName", "骑士" + id}};
  if (classType != 0) part["classType"] = classType;
  a.loginParts = {nlohmann::json{{"part", 1}}, part};
  return a;
}

// Packs a single line the way a client sends it, as a byte array under contents. The user id in it
// is false on purpose: the server has to put the real sender in its place.
amf::Value batch(const std::string& text) {
  QXChatMessage line;
  line.userId = "forged";
  line.content = text;
  const std::string bytes = QXChatBatch::write({line});
  return amf::Value::object({{"contents", amf::Value::byteArray(amf::Bytes(bytes.begin(), bytes.end()))}});
}

TEST(DevServerClassChat, AClassLineReachesTheSendersClassMatesOnlineAndAClasslessSenderAlone) {
  std::map<std::string, AccountState> states;
  // 1, 2 and 5 royal (5 not logged in), 3 abyssal, 4 in no class.
  for (const auto& [id, classType] : std::vector<std::pair<std::string, std::int32_t>>{
           {"1", 1}, {"2", 1}, {"3", 2}, {"4", 0}, {"5", 1}})
    states.try_emplace(id, account(id, classType));
  // Account 5 has a state and the right class but is not in this list, so leaving it out of the
  // hearers proves that being online counts as well.
  const std::vector<std::string> online{"1", "2", "3", "4"};
  HandlerTable table;
  // The first two audiences stay empty, so whatever is delivered must come from the third, the
  // class audience.
  const chat::Audience nobody = [](const std::string&) { return std::vector<std::string>{}; };
  chat::addHandlers(table, [](const std::string&) { return true; },
                    {nobody, nobody,
                     chat::classAudience([&online] { return online; },
                                         [&states](const std::string& id) -> const AccountState* {
                                           const auto found = states.find(id);
                                           return found == states.end() ? nullptr : &found->second;
                                         })});
  // Sends one line as the given player and returns the user ids it was addressed to, in order. The
  // checks inside are EXPECT and not ASSERT, because a failing ASSERT returns without a value and
  // this function has to return one.
  const auto hearers = [&](const std::string& who) {
    const HandlerAnswer answer = table.at(QXUpwardProtocol::CLASS_CHAT)(states.at(who), batch("为了骑士团"));
    EXPECT_TRUE(answer.body) << who;
    EXPECT_TRUE(answer.broadcasts.empty()) << "never to every player";
    std::vector<std::string> out;
    for (const auto& directed : answer.toPlayers) {
      EXPECT_EQ(directed.protocolId, QXDownwardProtocol::CLASS_CHAT_TO_USERS);
      const auto& bytes = directed.body["contents"].bytes();
      const auto lines = QXChatBatch::read(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
      // The tests for a readable batch and for one line come first, so the user id is not looked
      // up in a batch that is missing or empty.
      EXPECT_TRUE(lines && lines->size() == 1 && (*lines)[0].userId == who) << "stamped with the sender";
      out.push_back(directed.userid);
    }
    return out;
  };
  using Names = std::vector<std::string>;
  // The sender is among the hearers of his own line.
  EXPECT_EQ(hearers("1"), (Names{"1", "2"})) << "the abyssal, the classless and the offline mate hear nothing";
  EXPECT_EQ(hearers("3"), (Names{"3"}));
  EXPECT_EQ(hearers("4"), (Names{"4"})) << "a player in no class is his only hearer";
  EXPECT_EQ(table.at(QXUpwardProtocol::CLASS_CHAT)(states.at("2"), amf::Value::object({})).error, 2505)
      << "a batch that does not read";
}

}  // namespace

/*
 * Checks the dev server's ranking answers by calling the SHOW_RANK_PANEL handler directly, with no
 * network between. The fixture registers the handler with a callback that supplies the two
 * accounts, and each request is made on behalf of the first. The tests compare order, the asking
 * player's place and the optional columns for each ranking type, then the refusal of types outside
 * the range.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "network/QXUpwardProtocol.h"
#include "tools/devserver/AccountState.h"
#include "tools/devserver/Rankings.h"

namespace {

using runtime::amf::Value;
using Up = QXUpwardProtocol;

// Builds an account with just the fields the rankings read, so a test can place a player by level,
// progress or wins.
DevScenario::Account account(const char* userid, const char* name, int level, int progress, int wins) {
  DevScenario::Account a;
  a.userid = userid;
  a.loginParts = {nlohmann::json{{"manorLvl", level}, {"userName", name}, {"tollgateProgress", progress}, {"winCount", wins}}};
  return a;
}

// The ranking answers over two accounts beside the bots.
class RankingsServer : public ::testing::Test {
 protected:
  void SetUp() override {
    // The callback hands out pointers to the fixture's own members, which must therefore outlive
    // every call through the table.
    rankings::addHandlers(table, [this] { return std::vector<const AccountState*>{&me, &other}; });
  }
  HandlerAnswer ask(int type) { return table.at(Up::SHOW_RANK_PANEL)(me, Value::object({{"type", Value(type)}})); }

  AccountState me{account("10001", "演示玩家", 12, 3, 1)};
  AccountState other{account("10002", "林间游侠", 41, 11, 30)};
  HandlerTable table;
};

TEST_F(RankingsServer, EachTypeRanksByItsOwnKeyWithThePlayersPlace) {
  struct Case {
    int type;
    std::int32_t myRank;
    const char* first;
    const char* key;  // the type's own column, or none
  };
  // Level: 45, 42, 41 (林间游侠), 40, 30, 20, 12 (me, 7th); progress 12, 11, 11 (the bot first on a tie) ... 3, 3 (me
  // after the bot, 8th); wins 30 (林间游侠), 9 ... 2, 1 (me, 8th).
  for (const Case& c : {Case{0, 7, "勇者阿强", nullptr}, Case{1, 8, "勇者阿强", "tollgateProgress"},
                        Case{2, 8, "林间游侠", "continuousWin"}}) {
    const HandlerAnswer a = ask(c.type);
    ASSERT_TRUE(a.body) << c.type;
    const Value& body = *a.body;
    EXPECT_EQ(body["type"].toInt(), c.type);
    EXPECT_EQ(body["myRank"].toInt(), c.myRank) << c.type;
    const Value& rows = body["rankArr"];
    // Two accounts and seven bots make nine rows.
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows.at(0)["userName"].toText(), c.first) << c.type;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows.at(i)["rank"].toInt(), static_cast<std::int32_t>(i + 1));
      // Fighting capacity follows from the level alone: level 12 gives 1440.
      EXPECT_EQ(rows.at(i)["fightingCapacity"].toInt(), rows.at(i)["manorLvl"].toInt() * 120);
    }
    // Ranks count from 1 and rows from 0, so rank 7 is row 6.
    EXPECT_EQ(rows.at(static_cast<std::size_t>(c.myRank - 1))["userId"].toText(), "10001");
    // Type 0 has no column of its own, so both must be undefined. The null test comes first
    // because a std::string must not be built from a null pointer.
    for (const char* column : {"tollgateProgress", "continuousWin"})
      EXPECT_EQ(rows.at(0)[column].isUndefined(), c.key == nullptr || std::string(c.key) != column) << c.type << column;
  }
  EXPECT_EQ((*ask(1).body)["rankArr"].at(1)["userName"].toText(), "月光骑士");
}

TEST_F(RankingsServer, AnUnknownTypeIsRefused) {
  // The values just outside the accepted range 0 to 2.
  for (int type : {-1, 3}) EXPECT_FALSE(ask(type).body) << type;
}

}  // namespace

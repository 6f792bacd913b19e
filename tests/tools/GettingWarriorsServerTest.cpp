// The dev server's first-warrior choice, summons and summon cards, from the account state.
#include <gtest/gtest.h>

#include <set>

#include "data/QXBannedWords.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "tools/devserver/AccountState.h"
#include "tools/devserver/FirstWarrior.h"
#include "tools/devserver/Scenario.h"
#include "tools/devserver/Summon.h"

namespace {

using runtime::amf::Value;
using Up = QXUpwardProtocol;

// Player 10001 as the tests start: no warriors, 50 gold, 300 silver and 4 summon tickets, the
// figures that the price checks below subtract from.
DevScenario::Account newPlayer() {
  DevScenario::Account a;
  a.userid = "10001";
  a.loginParts = {nlohmann::json{{"userId", 10001}}, nlohmann::json{{"warriors", nlohmann::json::array()}},
                  nlohmann::json{{"gold", 50}, {"silver", 300}, {"summonTickets", 4}}};
  return a;
}

// Both handler sets share one table and one AccountState, so what one request spends or keeps is
// there for the next.
class GettingWarriorsServer : public ::testing::Test {
 protected:
  void SetUp() override {
    // The taken names depend on who asks; for player 10001 there is one, 远方旅人. The banned list
    // holds the single word 坏人.
    firstwarrior::addHandlers(table, [](const std::string& asker) {
      return asker == "10001" ? std::set<std::string>{"远方旅人"} : std::set<std::string>{};
    }, QXBannedWords::parse("坏人\n"));
    // The draws come round in the order 0.0, 0.5, 0.9 in place of chance; over three cards 0.5
    // picks the middle one, 3006.
    summon::addHandlers(table, [this] { return draws[next++ % draws.size()]; }, {3002, 3006, 3009});
  }
  HandlerAnswer ask(std::int32_t id, Value body = Value::object()) { return table.at(id)(state, body); }
  HandlerTable table;
  AccountState state{newPlayer()};
  std::vector<double> draws{0.0, 0.5, 0.9};
  std::size_t next = 0;
};

TEST_F(GettingWarriorsServer, TheFirstWarriorNeedsAFreeNameAndAnOfferedWarriorAndIsKept) {
  struct Case {
    const char* name;
    std::int32_t warrior;
    std::int32_t error;  // 0: accepted
  };
  // The order matters: the refused cases come first and must keep nothing, then 小明 is accepted,
  // and only after that can a further choice be ALREADY_CHOSEN. 坏人王 is refused for containing a
  // banned word, not for being one.
  const Case cases[] = {
      {"", 10002, firstwarrior::NAME_EMPTY},
      {"  ", 10002, firstwarrior::NAME_EMPTY},
      {"远方旅人", 10002, firstwarrior::NAME_TAKEN},
      {"坏人王", 10002, firstwarrior::BANNED_NAME},
      {"小明", 12001, firstwarrior::NOT_OFFERED},
      {"小明", 10003, 0},
      {"小红", 10001, firstwarrior::ALREADY_CHOSEN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.warrior));
    const HandlerAnswer answer =
        ask(Up::CHOOSE_INIT_WARRIOR, Value::object({{"warriorId", c.warrior}, {"userName", c.name}}));
    EXPECT_EQ(answer.error, c.error);
    EXPECT_EQ(answer.body.has_value(), c.error == 0);
    if (!answer.body) continue;
    EXPECT_EQ((*answer.body)["userName"].toText(), "小明");
    EXPECT_EQ((*answer.body)["warriorId"].toInt(), 10003);
    ASSERT_EQ((*answer.body)["warriors"].size(), 1u);
    EXPECT_EQ((*answer.body)["warriors"][std::size_t{0}]["warriorName"].toText(), "灰姑娘");
    EXPECT_TRUE((*answer.body)["warriors"][std::size_t{0}]["isReady"].toBool());
  }
  // Kept for the first fight and the next login.
  EXPECT_EQ(state.get("userName"), "小明");
  EXPECT_EQ(state.getInt("picWarriorId"), 10003);
  // The chosen name replaces the one the fight data came with, 演示玩家.
  const Value fight = firstwarrior::withChosenName(
      state, Value::object({{"userId", "10001"}, {"userName", "演示玩家"}}));
  EXPECT_EQ(fight["userName"].toText(), "小明");
}

TEST_F(GettingWarriorsServer, ASummonSpendsItsTicketsForGoodAndItsCardsJoinTheWarehouse) {
  ASSERT_TRUE(ask(Up::SHOW_WARRIOR_SUMMON_PANEL).body);
  EXPECT_EQ((*ask(Up::SHOW_WARRIOR_SUMMON_PANEL).body)["ticketCount"].toInt(), 4);
  // Type 1 costs 1 ticket, type 2 costs 3 and type 3 costs 5. From 4 tickets type 3 is refused and
  // spends nothing, type 2 leaves 1, type 1 takes the last, and the next type 1 finds none.
  EXPECT_EQ(ask(Up::SUMMON_WARRIOR, Value::object({{"type", 3}})).error, summon::TOO_FEW_TICKETS) << "5 tickets for 4";
  EXPECT_EQ(ask(Up::SUMMON_WARRIOR, Value::object({{"type", 4}})).error, summon::BAD_REQUEST);
  const HandlerAnswer middle = ask(Up::SUMMON_WARRIOR, Value::object({{"type", 2}}));
  ASSERT_TRUE(middle.body);
  EXPECT_EQ((*middle.body)["ticketCount"].toInt(), 1);
  ASSERT_EQ((*middle.body)["cardList"].size(), 3u);
  EXPECT_EQ((*middle.body)["cardList"][std::size_t{1}].toInt(), 3006);
  EXPECT_EQ((*middle.body)["updateItems"].size(), 3u);
  EXPECT_EQ(state.summonTickets, 1);
  // Still three entries, although the first panel answer above had already put a card in the
  // warehouse.
  EXPECT_EQ(state.get("items").size(), 3u);
  EXPECT_TRUE(ask(Up::SUMMON_WARRIOR, Value::object({{"type", 1}})).body);
  EXPECT_EQ(ask(Up::SUMMON_WARRIOR, Value::object({{"type", 1}})).error, summon::TOO_FEW_TICKETS) << "tickets stay spent";
}

TEST_F(GettingWarriorsServer, TheSummonCardAnswersFollowTheFirstPanelAnswerOnce) {
  // The first panel answer brings three more messages along, and their order is checked too: the
  // panel, the card taken, the conjure.
  const HandlerAnswer first = ask(Up::SHOW_WARRIOR_SUMMON_PANEL);
  ASSERT_TRUE(first.body);
  std::vector<std::int32_t> ids;
  for (const auto& [id, body] : first.pushes) ids.push_back(id);
  EXPECT_EQ(ids, (std::vector<std::int32_t>{QXDownwardProtocol::SHOW_WARRIOR_CONJURE_PANEL,
                                            QXDownwardProtocol::GET_WARRIOR_CONJURE, QXDownwardProtocol::CONJURE_WARRIOR}));
  // The card taken costs silver and lands in the warehouse; the conjure costs gold.
  EXPECT_EQ(first.pushes[1].second["silver"].toInt(), 300 - summon::TAKE_CARD_SILVER);
  EXPECT_EQ(first.pushes[1].second["updateItems"][std::size_t{0}]["itemId"].toInt(), 3002);
  EXPECT_EQ(first.pushes[2].second["gold"].toInt(), 50 - summon::CONJURE_GOLD);
  // 50 gold less the conjure's price leaves 40, so the price is 10 and the account itself was
  // charged, not just the message filled in.
  EXPECT_EQ(state.getInt("gold"), 40);
  EXPECT_TRUE(ask(Up::SHOW_WARRIOR_SUMMON_PANEL).pushes.empty());
  // Asked, a card that is not at its index is refused.
  EXPECT_EQ(ask(Up::GET_WARRIOR_CONJURE, Value::object({{"index", 7}, {"cardID", 3002}})).error, summon::BAD_REQUEST);
}

TEST(FirstWarriorScenario, IsANewPlayerAskedToChooseWithAPartnerWhoseNameIsTaken) {
  const DevScenario scenario = DevScenario::load(std::string(QX_DEVSERVER_SCENARIOS) + "/first-warrior.json");
  // The login parts are known by position: 1 holds the warriors, 3 the player's name and 4 the
  // flag that asks for the choice.
  const auto& parts = scenario.demoAccount().loginParts;
  ASSERT_EQ(parts.size(), 5u);
  EXPECT_TRUE(parts[4].value("isPopChooseWarrior", false));
  EXPECT_TRUE(parts[1]["warriors"].empty());
  EXPECT_TRUE(scenario.fightKeys.count(1));
  ASSERT_EQ(scenario.accounts.size(), 2u);
  EXPECT_EQ(scenario.accounts[1].loginParts[3]["userName"], "rover");
}

}  // namespace

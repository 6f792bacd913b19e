// The dev server's warrior gifts from the account state.
#include <gtest/gtest.h>

#include "network/QXUpwardProtocol.h"
#include "tools/devserver/AccountState.h"
#include "tools/devserver/Meeting.h"
#include "tools/devserver/Scenario.h"

namespace {

using runtime::amf::Value;
using json = nlohmann::json;

// 10001 is blue (quality 3), threshold 100, gift card 11.
DevScenario::Account player(int impression) {
  // The balances are small on purpose: 40 gold covers one gold gift but not two, and 12 cards run
  // out at the thirteenth.
  DevScenario::Account a;
  a.userid = "10001";
  a.loginParts = {json{{"userId", 10001}},
                  json{{"warriors", json::array({{{"warriorId", 10001}, {"userWarriorId", 501}, {"impression", impression},
                                                   {"silverCount", 0}, {"goldCount", 0}}})}},
                  json{{"gold", 40}, {"silver", 300},
                       {"items", json::array({{{"id", 1}, {"num", 12}, {"type", 104}, {"itemId", 11}}})}}};
  return a;
}

// Each test gets a fresh handler table and account, so a gift's effects add up within one test but
// never leak into the next.
class MeetingServer : public ::testing::Test {
 protected:
  void SetUp() override { meeting::addHandlers(table); }
  // Calls the registered handler directly on the shared state. The count matters for card gifts;
  // the gold gifts here pass 0 and still succeed.
  HandlerAnswer gift(bool gold, int count, int id = 501) {
    return table.at(QXUpwardProtocol::SEND_WARRIOR_GIFT)(
        state, Value::object({{"userWarriorId", id}, {"isGold", gold}, {"toGiftNum", count}}));
  }
  HandlerTable table;
  AccountState state{player(80)};
};

TEST_F(MeetingServer, GiftsSpendCardsOrGoldAndRaiseTheImpression) {
  // Each card adds one point: 80 + 5 = 85, and 12 - 5 leaves 7 cards.
  HandlerAnswer silver = gift(false, 5);
  ASSERT_TRUE(silver.body);
  EXPECT_EQ((*silver.body)["impression"].toInt(), 85);
  EXPECT_EQ((*silver.body)["silverCount"].toInt(), 5);
  EXPECT_EQ((*silver.body)["updateItems"][0]["num"].toInt(), 7);
  EXPECT_FALSE((*silver.body)["isAwarded"].toBool());

  // A gold gift adds ten points, 85 to 95, and takes 30 of the 40 gold. No card is spent, so
  // updateItems stays empty.
  HandlerAnswer gold = gift(true, 0);
  ASSERT_TRUE(gold.body);
  EXPECT_EQ((*gold.body)["impression"].toInt(), 95);
  EXPECT_EQ((*gold.body)["goldCount"].toInt(), 1);
  EXPECT_EQ((*gold.body)["gold"].toInt(), 10) << "10 * quality 3";
  EXPECT_EQ((*gold.body)["updateItems"].size(), 0u);
  EXPECT_EQ(gift(true, 0).error, meeting::TOO_LITTLE_GOLD) << "the second costs 35";

  // 95 + 5 lands exactly on the threshold of 100, which is enough for the award and its silver.
  HandlerAnswer last = gift(false, 5);
  ASSERT_TRUE(last.body);
  EXPECT_TRUE((*last.body)["isAwarded"].toBool());
  EXPECT_EQ((*last.body)["silver"].toInt(), 300 + meeting::AWARD_SILVER);
  EXPECT_EQ(state.get("warriors")[0]["impression"], 100) << "kept for the next login";
  // Two cards are still left, so this refusal comes from the warrior's state and not from the
  // stock.
  EXPECT_EQ(gift(false, 1).error, meeting::NO_WARRIOR) << "already won over";
}

TEST_F(MeetingServer, BadGiftsAreRefusedAndChangeNothing) {
  // One more than the 12 cards held; zero and negative counts get the same error.
  EXPECT_EQ(gift(false, 13).error, meeting::TOO_FEW_CARDS);
  EXPECT_EQ(gift(false, 0).error, meeting::TOO_FEW_CARDS);
  EXPECT_EQ(gift(false, -2).error, meeting::TOO_FEW_CARDS);
  EXPECT_EQ(gift(false, 1, 999).error, meeting::NO_WARRIOR);
  // Read from the account itself, because a refusal has no body to compare.
  EXPECT_EQ(state.get("items")[0]["num"], 12);
  EXPECT_EQ(state.get("warriors")[0]["impression"], 80);
}

}  // namespace

/*
 * Drives the event shop's handlers directly with request objects, against one demo account whose
 * state carries over from call to call within a test. The fixture loads the goods and gifts,
 * registers the handlers and then begins the login, which puts the day's remaining counts into the
 * state. Purchases and gift codes answer either with a body of new values or with an error and a
 * reason. Time comes from a field of the fixture, so a test reaches the next day by adding to it.
 * The shop tests need QX_SOURCE_DIR, while the date test stands alone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "network/QXUpwardProtocol.h"
#include "tools/devserver/AccountState.h"
#include "tools/devserver/EventShop.h"
#include "tools/devserver/Scenario.h"

namespace {

namespace amf = runtime::amf;

// 2026-12-28 12:00 UTC, inside the sample goods' window 2026-1-1 .. 2030-12-31.
constexpr std::int64_t kNoon = 1798459200000;
constexpr std::int64_t kShopDay = 86400000;

// The demo purse: 500 gold, 5000 silver, no pieces, manor level 12. The shop is
// the content's shop_info; gift 1602 gives 800 silver and 5 energy, 1606 50
// gold and 1000 silver.
class EventShopServer : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared, so scenario has to stay above state,
  // which is built from it. The books start empty and are filled in the body.
  EventShopServer()
      : scenario(DevScenario::parse(R"({
          "account": { "userid": "10001", "password": "pw" },
          "login": [ { "result": 888, "part": 1 }, { "result": 888, "part": 2 }, { "result": 888, "part": 3 },
                     { "result": 888, "part": 4 },
                     { "result": 888, "part": 5, "gold": 500, "silver": 5000, "energy": 10, "warriorPatch": 0,
                       "manorLvl": 12, "rechargeOrderMoney": "" } ] })")),
        state(scenario.demoAccount()) {
    // Without the variable both books stay empty, and the ASSERT at the head of each fixture test
    // stops it with a hint instead of letting later checks fail confusingly.
    const char* root = std::getenv("QX_SOURCE_DIR");
    if (root != nullptr) {
      *shop = eventshop::ShopBook::fromContent(std::string(root) + "/content");
      *gifts = awards::AwardBook::fromContent(std::string(root) + "/content");
    }
    // The clock captures this and reads now at each call, so a change to now reaches handlers that
    // are already registered.
    eventshop::addHandlers(handlers, shop, gifts,
                           std::make_shared<const std::map<std::string, std::int32_t>>(
                               std::map<std::string, std::int32_t>{{"WELCOME 2026", 1606}}),
                           [this] { return now; });
    // Has to follow the loading of the shop, since the counts it writes come from the goods.
    eventshop::beginLogin(state, *shop, now);
  }
  HandlerAnswer buy(std::int32_t id, std::int32_t num) {
    return handlers[QXUpwardProtocol::OLYMPIC_EVENT](state, amf::Value::object({{"id", id}, {"num", num}}));
  }
  HandlerAnswer redeem(const std::string& code) {
    return handlers[QXUpwardProtocol::AWARD_SD_KEY](state, amf::Value::object({{"cdk", code}}));
  }

  std::int64_t now = kNoon;
  DevScenario scenario;
  AccountState state;
  std::shared_ptr<eventshop::ShopBook> shop = std::make_shared<eventshop::ShopBook>();
  std::shared_ptr<awards::AwardBook> gifts = std::make_shared<awards::AwardBook>();
  HandlerTable handlers;
};

TEST_F(EventShopServer, GoldGoodsSellUntilTheDailyLimitThenRefuseUntilANewDay) {
  ASSERT_FALSE(shop->goods.empty()) << "QX_SOURCE_DIR names the checkout";
  EXPECT_EQ(state.get("olympicEventCount")["1"], 2) << "the login names the day's limit";
  EXPECT_EQ(state.get("olympicEventCount")["3"], -1) << "unlimited";
  const HandlerAnswer first = buy(1, 1);
  ASSERT_TRUE(first.body) << first.why;
  // One unit costs 10 gold: 500 - 10 = 490. One of the two units is left, so eventId is still -1;
  // the second purchase uses up the limit and eventId becomes the goods' id, 1.
  EXPECT_EQ((*first.body)["gold"].toInt(), 490);
  EXPECT_EQ((*first.body)["eventId"].toInt(), -1);
  EXPECT_EQ((*first.body)["olympicEventCount"]["1"].toInt(), 1);
  const HandlerAnswer second = buy(1, 1);
  ASSERT_TRUE(second.body) << second.why;
  EXPECT_EQ((*second.body)["eventId"].toInt(), 1) << "the limit is reached";
  EXPECT_EQ((*second.body)["olympicEventIds"].elements().size(), 1u);
  EXPECT_EQ((*second.body)["olympicEventIds"][0].toInt(), 1);
  const HandlerAnswer third = buy(1, 1);
  EXPECT_FALSE(third.body);
  EXPECT_EQ(third.error, eventshop::LIMIT_REACHED);
  EXPECT_EQ(state.getInt("gold"), 480) << "a refusal charges nothing";
  // No new login is begun here: the purchase itself has to notice the new day. The count restarts
  // at 2 and this unit leaves 1.
  now += kShopDay;
  const HandlerAnswer nextDay = buy(1, 1);
  ASSERT_TRUE(nextDay.body) << nextDay.why;
  EXPECT_EQ((*nextDay.body)["olympicEventCount"]["1"].toInt(), 1);
}

TEST_F(EventShopServer, EveryUnitGrantsItsGiftAndEachCurrencyIsChecked) {
  ASSERT_FALSE(shop->goods.empty()) << "QX_SOURCE_DIR names the checkout";
  const HandlerAnswer silver = buy(2, 3);
  ASSERT_TRUE(silver.body) << silver.why;
  // Three units at 100 silver cost 300 and each grants gift 1602, so 5000 - 300 + 2400 = 7100. The
  // gift is listed once per unit, hence three entries.
  EXPECT_EQ((*silver.body)["silver"].toInt(), 5000 - 300 + 3 * 800);
  EXPECT_EQ((*silver.body)["gifts"].elements().size(), 3u);
  EXPECT_EQ((*silver.body)["eventId"].toInt(), 2);
  struct Case {
    std::int32_t id, num, error;
    const char* why;
  };
  // The rows depend on the state at this point: goods 2 were just bought three times, and the
  // pieces and recharges are filled in only after the loop. Six units of goods 10 are refused as a
  // whole, not cut down to five.
  const Case refused[] = {
      {2, 1, eventshop::LIMIT_REACHED, "three a day"},
      {4, 1, eventshop::MEANS_SHORT, "no warrior pieces"},
      {6, 1, eventshop::MEANS_SHORT, "no single recharge of 100..500"},
      {8, 1, eventshop::NOT_ON_SALE, "the window ended in 2025"},
      {9, 1, eventshop::NOT_ON_SALE, "level window 30..99"},
      {10, 6, eventshop::LIMIT_REACHED, "five a day"},
      {10, 0, eventshop::NOT_ON_SALE, "no unit"},
      {99, 1, eventshop::NOT_ON_SALE, "no such goods"},
  };
  for (const Case& c : refused) {
    const HandlerAnswer answer = buy(c.id, c.num);
    EXPECT_FALSE(answer.body) << c.why;
    EXPECT_EQ(answer.error, c.error) << c.why;
  }
  // The recharges are a comma-separated list, and one amount in range is enough: 10 is below 100,
  // but 200 fits.
  state.set("rechargeOrderMoney", "10,200");
  EXPECT_TRUE(buy(6, 1).body) << "a past recharge of 200";
  // Two units at 5 pieces each take 10 of the 12.
  state.set("warriorPatch", 12);
  const HandlerAnswer pieces = buy(4, 2);
  ASSERT_TRUE(pieces.body) << pieces.why;
  EXPECT_EQ((*pieces.body)["warriorPatch"].toInt(), 2);
}

TEST_F(EventShopServer, AGiftCodeGrantsOncePerAccountAsTyped) {
  ASSERT_FALSE(gifts->gifts.empty()) << "QX_SOURCE_DIR names the checkout";
  EXPECT_EQ(redeem("welcome 2026").error, eventshop::UNKNOWN_CODE);
  EXPECT_EQ(redeem("WELCOME2026").error, eventshop::UNKNOWN_CODE) << "spaces are part of the code";
  // The two refused spellings before this must not use up the code. Gift 1606 then raises the gold
  // from 500 to 550.
  const HandlerAnswer taken = redeem("WELCOME 2026");
  ASSERT_TRUE(taken.body) << taken.why;
  EXPECT_EQ((*taken.body)["gold"].toInt(), 550);
  EXPECT_EQ((*taken.body)["gifts"][0].toInt(), 1606);
  const HandlerAnswer again = redeem("WELCOME 2026");
  EXPECT_FALSE(again.body);
  EXPECT_EQ(again.error, eventshop::CODE_USED);
  EXPECT_EQ(again.why.find("WELCOME"), std::string::npos) << "the code stays out of the log";
}

TEST(EventShopDates, DatesReadAsFiveLocalNumbers) {
  // The absolute value depends on the machine's time zone, so the checks ask only for a positive
  // time and a one-minute step of 60000 ms.
  EXPECT_GT(eventshop::dateMs("2026-1-1-0-0"), 0);
  EXPECT_EQ(eventshop::dateMs("2026-1-1-0-1") - eventshop::dateMs("2026-1-1-0-0"), 60000);
  // All zeros, missing parts and a part that is no number give -1, which no caller can mistake for
  // a date in the shop's window.
  for (const char* bad : {"0-0-0-0-0", "2026-1-1", "2026-x-1-0-0", ""}) EXPECT_EQ(eventshop::dateMs(bad), -1) << bad;
}

}  // namespace

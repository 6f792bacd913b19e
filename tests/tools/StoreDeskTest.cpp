// The dev server's store: tokens and users for the SDK stand-in, the
// sessions a store login may use, and KERRO_PAY crediting only a reported
// order, once.
#include <gtest/gtest.h>

#include <string>

#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "tools/devserver/AccountState.h"
#include "tools/devserver/StoreDesk.h"
#include "tools/devserver/StorePay.h"

namespace {

using runtime::amf::Value;

// Drives the desk's web pages and the KERRO_PAY handler over the same StoreDesk, so an order
// reported through notify is what pay later finds.
class Store : public ::testing::Test {
 protected:
  static DevScenario::Account account() {
    DevScenario::Account a;
    a.userid = "10001";
    a.loginParts = {nlohmann::json{{"gold", 500}, {"rechargeGold", 0}, {"firstRechargeAwardState", 0}}};
    return a;
  }
  std::string token() { return desk.page("/wardhaven/get_vindel_info.jsp", "act=get_token&code=abc").value_or(""); }
  // Reports an order as the store would, with the amount in hundredths: "5000" is 50 RMB. It
  // returns void because ASSERT_TRUE needs that, and a failure leaves only this helper, not the
  // calling test.
  void notify(const std::string& order, const std::string& hundredths, const std::string& user = "10001") {
    ASSERT_TRUE(desk.page("/wardhaven/vindel_pay.jsp",
                          "orderId=" + order + "&amount=" + hundredths + "&user=" + user + "&ext=127.0.0.1%2C2"));
  }
  HandlerAnswer pay(const std::string& order, double rmb) {
    return table.at(QXUpwardProtocol::KERRO_PAY)(
        state, Value::object({{"orderId", Value(order)}, {"RMB", Value(rmb)}, {"id", Value(2)}}));
  }

  // Feeds the desk a plain counter, which keeps runs repeatable. It is declared before the desk
  // because members are initialised in that order and the desk's callback reads it.
  std::uint64_t next = 1;
  StoreDesk desk{{"10001", "vd10001", "演示玩家"}, [this] { return next++; }};
  AccountState state{account()};
  HandlerTable table;
  void SetUp() override { storepay::addHandlers(table, desk); }
};

TEST_F(Store, ATokenNamesThePlayerAndOpensOnlyItsOwnSession) {
  const std::string issued = token();
  EXPECT_EQ(issued.size(), 40u);
  EXPECT_EQ(desk.page("/wardhaven/get_vindel_info.jsp", "act=get_user&token=" + issued),
            R"({"data":{"id":"vd10001","name":"演示玩家"}})");
  // An unknown token and an empty code both yield no page at all, not an error text.
  EXPECT_FALSE(desk.page("/wardhaven/get_vindel_info.jsp", "act=get_user&token=nope"));
  EXPECT_FALSE(desk.page("/wardhaven/get_vindel_info.jsp", "act=get_token&code="));
  // A session needs the token together with the store's user id, and gives back the game's own
  // userid. The right token with another id opens nothing.
  EXPECT_EQ(desk.sessionAccount(issued, "vd10001"), "10001");
  EXPECT_FALSE(desk.sessionAccount(issued, "vd99"));
  EXPECT_FALSE(desk.sessionAccount(std::string(40, '0'), "vd10001"));
}

TEST_F(Store, APaidOrderIsCreditedOnceWithItsPush) {
  // 5000 hundredths match the 50 RMB claimed below. That buys 500 gold, ten per RMB: 500 + 500 =
  // 1000, while rechargeGold goes from 0 to 500.
  notify("VD-1", "5000");
  const HandlerAnswer first = pay("VD-1", 50);
  ASSERT_TRUE(first.body);
  ASSERT_EQ(first.pushes.size(), 1u);
  EXPECT_EQ(first.pushes[0].first, QXDownwardProtocol::RECHARGE_PAY_KERRO_GOLD);
  const Value& push = first.pushes[0].second;
  EXPECT_EQ(push["gold"].toInt(), 1000);
  EXPECT_EQ(push["rechargeGold"].toInt(), 500);
  EXPECT_EQ(push["firstRechargeAwardState"].toInt(), 1);
  EXPECT_EQ(state.getInt("gold"), 1000);  // the next login shows it
  // The same order with the same amount is refused, and the balance stays at 1000, so repeating
  // the request cannot credit twice.
  const HandlerAnswer again = pay("VD-1", 50);
  EXPECT_FALSE(again.body);
  EXPECT_EQ(again.error, storepay::ORDER_REFUSED);
  EXPECT_EQ(state.getInt("gold"), 1000);
}

TEST_F(Store, OrdersTheStoreDidNotReportAreRefused) {
  // VD-2 is a 10 RMB order of this player and VD-3 a 50 RMB order of another, so each case below
  // fails for a single reason.
  notify("VD-2", "1000");
  notify("VD-3", "5000", "20002");
  const struct {
    const char* name;
    const char* order;
    double rmb;
  } cases[] = {{"never reported", "VD-9", 50}, {"another amount", "VD-2", 50}, {"another player's", "VD-3", 50},
               {"a negative amount", "VD-2", -10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(pay(c.order, c.rmb).body);
  }
  EXPECT_EQ(state.getInt("gold"), 500);
  // The earlier refused payments did not remove VD-2, so its second report is still recognised as
  // a duplicate.
  EXPECT_FALSE(desk.page("/wardhaven/vindel_pay.jsp", "orderId=VD-2&amount=1000&user=10001"));  // reported twice
  // An amount that is not a number is turned down when reported, before any payment could refer to
  // it.
  EXPECT_FALSE(desk.page("/wardhaven/vindel_pay.jsp", "orderId=VD-4&amount=abc&user=10001"));
}

}  // namespace

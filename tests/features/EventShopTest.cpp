/*
 * Follows an event shop purchase from the goods table through the currency checks and the count
 * popup to the server reply. The fixture loads a small table, pins the server time to one instant
 * and swaps the request sender for one that records into sent, so a test reads what would have
 * gone out. The outcome of a purchase shows in one of three places: a recorded request, a
 * scrolling message line or an alert. The EventShopRules tests call static functions directly and
 * need none of that setup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXTraceGameUi.h"
#include "enum/ComponentType.h"
#include "features/account/hud/HudMenu.h"
#include "features/rewards/QXOlympicManager.h"
#include "features/rewards/screens/AwardScreenClasses.h"
#include "features/rewards/screens/QXBuyItemNumComponent.h"
#include "features/rewards/screens/ShopItemList.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/display/Button.h"
#include "templates/QXOlympicShopInfoTemplate.h"
#include "tests/features/MainSceneFixture.h"
#include "tests/support/ServerClock.h"
#include "ui/QXAlert.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXGameUi.h"
#include "ui/QXScrollMessage.h"

namespace {

using namespace mainscenetest;
using runtime::display::TextBox;

// 2026-12-28 12:00 in the pinned zone (UTC+8).
constexpr std::int64_t kNoon = 1798430400000;

// Goods 1..6 around the window 2026-12-28 12:00 .. 2026-12-29 12:00 and the levels 10..20.
const char* const kGoods =
    "id\tname\tassets_id\tdescription\ttype\tquality\tis_package\tgift_id\tday_buy_limit\tbuy_min_level\tbuy_max_"
    "level\tcurrency\tcurrency_vip\tlevel\toriginal_price\tcurrent_price\thot_sale\tbegin_time\tend_time\tprice_"
    "min\tprice_max\n"
    "6\tSix\t1\td\t2\t1\t0\t1602\t5\t10\t20\t1\t0\t0\t0\t10\t1\t2026-12-28-12-0\t2026-12-29-12-0\t0\t0\n"
    "1\tOne\t1\td\t2\t1\t0\t1602\t5\t10\t20\t2\t0\t0\t0\t100\t0\t2026-12-27-0-0\t2026-12-28-12-0\t0\t0\n"
    "2\tEnded\t1\td\t2\t1\t0\t0\t5\t10\t20\t1\t0\t0\t0\t10\t0\t2026-12-1-0-0\t2026-12-28-11-59\t0\t0\n"
    "3\tLater\t1\td\t2\t1\t0\t0\t5\t10\t20\t1\t0\t0\t0\t10\t0\t2026-12-28-12-1\t2026-12-30-0-0\t0\t0\n"
    "4\tHigh\t1\td\t2\t1\t0\t0\t5\t13\t20\t1\t0\t0\t0\t10\t0\t2026-12-1-0-0\t2027-1-1-0-0\t0\t0\n"
    "5\tCard\t1\td\t5\t1\t0\t0\t-1\t12\t12\t6\t0\t0\t0\t5\t0\t2026-12-1-0-0\t2027-1-1-0-0\t0\t0\n"
    "7\tFree\t1\td\t4\t1\t1\t1602\t1\t1\t99\t3\t2\t0\t0\t0\t0\t2026-12-1-0-0\t2027-1-1-0-0\t0\t0\n";

// Starts every test at noon with manor level 12, the state for which the goods table is laid out.
// A test that changes the level, the balances or the counts does so on account before it calls
// manager.
class EventShop : public MainSceneFixture {
 protected:
  EventShop() {
    auto& r = *QXTemplateDataManager::instance();
    r.olympicShopInfoLoader = std::make_shared<QXTextLoader<QXOlympicShopInfoTemplate>>(tables::TableBytes{kGoods}, [] {});
    table(r.giftLoader, "gift_info.txt");
    r.localMessageLoader = std::make_shared<QXTextLoader<QXLocalMessage>>(
        tables::TableBytes{testsupport::sourceFile("content/rsc/local_message/local-message-zh-cn.txt")}, [] {});
    // Noon is both the begin of goods 6 and the end of goods 1, so either bound is tested at
    // equality. Another time would change which goods are on sale.
    clock.set(kNoon);
    manager.setAccount(&account);
    BattlePanelRequests::setSender([this](std::int32_t id, const Value& body) { sent.emplace_back(id, body); });
    // The archive names written here must match those in the screen rows below, which tie the
    // popup and the alert to their skins.
    writeSkin("BuyItemNum.zip", testsupport::sourceFile("content/bundles/BuyItemNum.json"));
    writeSkin("alert.zip", testsupport::sourceFile("content/bundles/alert.json"));
    setScreenRows("BuyItemNum\tBuyItemNum.zip\t1\t2\nalert\talert.zip\t1\t2\n");
    AwardScreenClasses::registerAll([this] { return &account; });
    QXCoreServices::installUi(std::make_shared<QXGameUi>(std::make_shared<QXTraceGameUi>()));
    settle();
    QXScrollMessage::init(*stage);
    // Level 12 is the whole level window of goods 5 and one short of the 13 that goods 4 asks for.
    account.setManorLvl(12);
  }
  // Keeps the order of its input, so comparing the result checks sorting as well as membership.
  std::vector<std::int32_t> ids(const std::vector<QXOlympicManager::Goods>& goods) const {
    std::vector<std::int32_t> out;
    for (const auto& row : goods) out.push_back(row->id);
    return out;
  }
  std::shared_ptr<QXOlympicShopInfoTemplate> goods(std::int32_t id) {
    return QXTemplateDataManager::instance()->olympicShopInfoLoader->getValue(id);
  }
  // Gives an empty text while no line exists; n is unsigned, so n - 1 would wrap round at zero.
  std::string lastLine() const {
    const std::size_t n = QXScrollMessage::lineCount();
    return n == 0 ? "" : QXScrollMessage::lineAt(n - 1)->text;
  }

  testsupport::ServerClock clock;
  QXOlympicManager manager;
  // Requests in sending order, as protocol id and body. Tests that buy more than once clear it in
  // between.
  std::vector<std::pair<std::int32_t, Value>> sent;
};

// The near misses are one minute or one level wide: goods 2 ended at 11:59, goods 3 begins at
// 12:01 and goods 4 starts at level 13.
TEST_F(EventShop, GoodsOnSaleHoldTheServerTimeInclusiveAndTheManorLevel) {
  EXPECT_EQ(ids(manager.getOlympicGoodsInfoList()), (std::vector<std::int32_t>{6, 1, 5, 7}))
      << "both ends included, table order; ended, later and above-level goods left out";
  // The full list has 6 before 1 as in the table, while a tab sorts by id, so the same two goods
  // come back swapped.
  EXPECT_EQ(ids(manager.goodsOfTab(1)), (std::vector<std::int32_t>{1, 6})) << "tab 1 (type 2) by id";
  EXPECT_EQ(ids(manager.goodsOfTab(3)), (std::vector<std::int32_t>{5})) << "tab 3 shows type 5";
  EXPECT_EQ(ids(manager.goodsOfTab(4)), (std::vector<std::int32_t>{7})) << "tab 4 shows type 4";
  // One level up brings in goods 4 (13..20) and drops goods 5 (12..12).
  account.setManorLvl(13);
  EXPECT_EQ(ids(manager.goodsOfTab(1)), (std::vector<std::int32_t>{1, 4, 6}));
  EXPECT_TRUE(manager.goodsOfTab(3).empty()) << "level window 12..12";
}

// One comma-separated entry within 100..500 is enough, both bounds included. In "501,99" each
// entry misses a different bound by one and they do not add up to a match; in "x,300" the
// unreadable entry does not stop 300 from counting.
TEST(EventShopRules, SingleRechargeNeedsOnePastAmountInsideTheBounds) {
  struct Case {
    const char* amounts;
    bool met;
  };
  for (const Case& c : {Case{"10,200", true}, Case{"10,50", false}, Case{"", false}, Case{"500", true},
                        Case{"100", true}, Case{"x,300", true}, Case{"501,99", false}})
    EXPECT_EQ(QXOlympicManager::hasSingleRecharge(c.amounts, 100, 500), c.met) << c.amounts;
}

TEST_F(EventShop, EachCurrencyIsCheckedBeforeAnythingIsSent) {
  struct Case {
    std::int32_t currency;
    std::int32_t silver, pieces, recharged, level;
    const char* recharges;
    const char* expect;  // "sent", "line <text>", "alert" or "nothing"
  };
  // Three units at 100 cost 300, hence the pairs 300 and 299 for silver and pieces. Currency 3
  // weighs the recharged total against the VIP level, 4 looks for a single past recharge within
  // the price bounds, and 5 compares the manor level with 10. Currency 9 matches no rule, so even
  // large balances lead to no request and no message.
  const Case cases[] = {
      {2, 300, 0, 0, 12, "", "sent"},
      {2, 299, 0, 0, 12, "", "line 银币不足"},
      {6, 0, 300, 0, 12, "", "sent"},
      {6, 0, 299, 0, 12, "", "line 勇士碎片不足"},
      {3, 0, 0, 500, 12, "", "sent"},
      {3, 0, 0, 499, 12, "", "alert"},
      {4, 0, 0, 0, 12, "10,200", "sent"},
      {4, 0, 0, 0, 12, "10,50", "alert"},
      {5, 0, 0, 0, 10, "", "sent"},
      {5, 0, 0, 0, 9, "", "line 庄园等级达到10级才可购买"},
      {9, 99999, 99999, 99999, 99, "", "nothing"},
  };
  for (const Case& c : cases) {
    // The row carries the conditions of all currencies at once, so the currency alone decides
    // which of them applies.
    QXOlympicShopInfoTemplate row;
    row.id = 6;
    row.currency = c.currency;
    row.current_price = 100;
    row.currency_vip = 2;
    row.level = 10;
    row.price_min = 100;
    row.price_max = 500;
    account.setSilver(c.silver);
    account.warriorPatch = c.pieces;
    account.currentRechargeGold = c.recharged;  // VIP 2 from 500
    account.manorLvl = c.level;
    account.rechargeOrderMoney = Value(std::string(c.recharges));
    sent.clear();
    // Lines pile up over the loop, so only growth beyond this mark belongs to the current case.
    const std::size_t lines = QXScrollMessage::lineCount();
    manager.buyOlympicGoods(row, 3);
    settle();
    std::string seen = "nothing";
    if (!sent.empty()) {
      seen = "sent";
      EXPECT_EQ(sent[0].first, QXUpwardProtocol::OLYMPIC_EVENT);
      EXPECT_EQ(sent[0].second["id"].toInt(), 6);
      EXPECT_EQ(sent[0].second["num"].toInt(), 3);
    } else if (QXScrollMessage::lineCount() > lines) {
      seen = "line " + lastLine();
    } else if (auto alert = QXAlert::lastShown()) {
      seen = "alert";
      EXPECT_EQ(alert->kind(), QXAlert::SYSTEM_DIALOG);
      // An alert left open would be read as the result of a later case, such as the "nothing"
      // expected for currency 9.
      alert->dismiss();
      settle();
    }
    EXPECT_EQ(seen, c.expect) << "currency " << c.currency;
  }
}

TEST_F(EventShop, GoldGoodsAskTheSpendForTheWholeCountAndFreeGoldGoodsSendAtOnce) {
  account.setGold(40);
  auto row = goods(6);
  // Five units at 10 make 50, so 40 gold falls short although it would cover a single unit.
  manager.buyOlympicGoods(*row, 5);
  settle();
  ASSERT_TRUE(QXAlert::lastShown());
  EXPECT_EQ(QXAlert::lastShown()->kind(), QXAlert::RECHARGE_DIALOG) << "50 gold due, 40 held";
  EXPECT_TRUE(sent.empty());
  // sent is not cleared after this, so the size of 1 checked below also proves that dismissing the
  // dialog sent nothing.
  QXAlert::lastShown()->dismiss();
  settle();
  row->current_price = 0;
  manager.buyOlympicGoods(*row, 5);
  settle();
  ASSERT_EQ(sent.size(), 1u) << "nothing to confirm at price 0";
  EXPECT_EQ(sent[0].second["num"].toInt(), 5);
  sent.clear();
  // The price is still 0 here, so cost cannot be what stops this purchase; the count itself is
  // refused.
  manager.buyOlympicGoods(*row, 0);
  EXPECT_TRUE(sent.empty()) << "no purchase of 0 units";
}

// The sync handler reads the account while it runs, so "pieces 7" in its text proves that the
// reply was stored before the sync was announced.
TEST_F(EventShop, TheReplyStoresTheDayStateMarksTheGoodsThenGoesToTheRewardSync) {
  std::vector<std::string> heard;
  QXFunctionScope bus;
  // Both registrations use heard as the first half of their id; these two addresses keep the ids
  // apart.
  const char owner = 0, other = 0;
  bus.registerFunction(QXGlobaldef::UPDATE_BUY_BTN_STATSUS, QXFunctionId{&heard, &owner},
                       [&](const QXFunctionArgs&) { heard.push_back("status"); });
  bus.registerFunction(QXGlobaldef::SYNC_GIFT_AWARD_USERINFO, QXFunctionId{&heard, &other}, [&](const QXFunctionArgs& args) {
    heard.push_back("sync " + args.get<Value>(0)["eventId"].toText() + " pieces " + std::to_string(account.warriorPatch));
  });
  // The counts cover three cases for the checks at the end: 0 for goods 6, -1 for goods 1 and no
  // entry for goods 5. Only eventId differs between the two replies, so the extra status comes
  // from it.
  const auto reply = [](std::int32_t eventId) {
    return Value::object({{"result", 888},
                          {"olympicEventIds", Value::array({6})},
                          {"olympicEventCount", Value::object({{"6", 0}, {"1", -1}})},
                          {"warriorPatch", 7},
                          {"eventId", eventId}});
  };
  QXFunctionManager::instance().executeFunction(std::to_string(QXDownwardProtocol::OLYMPIC_EVENT), reply(-1));
  EXPECT_EQ(heard, (std::vector<std::string>{"sync -1 pieces 7"})) << "-1: still buyable, no status";
  heard.clear();
  QXFunctionManager::instance().executeFunction(std::to_string(QXDownwardProtocol::OLYMPIC_EVENT), reply(6));
  EXPECT_EQ(heard, (std::vector<std::string>{"status", "sync 6 pieces 7"}));
  // Goods 6 is still within its dates and levels at this point, so it is the reply that turns this
  // false.
  EXPECT_FALSE(manager.isInOlympicActivityTime(*goods(6)));
  EXPECT_TRUE(manager.isInOlympicActivityTime(*goods(1)));
  EXPECT_EQ(manager.purchasesLeft(6), 0);
  EXPECT_EQ(manager.purchasesLeft(1), -1);
  EXPECT_EQ(manager.purchasesLeft(5), 0) << "a goods the count lacks";
}

TEST(EventShopRules, TheBuyCountStaysAtLeastOneAndWithinWhatIsLeft) {
  struct Case {
    std::int32_t count, by, left;
    std::int32_t expect;
    bool cut;
  };
  // A step adds by to count, lifts the sum to at least 1 and then caps it at what is left, where
  // -1 means no cap. So 5 - 10 gives 1 without a cut, and 1 + 10 with 3 left gives 3 with one.
  // With 0 left the cap wins over the floor and the count is 0. Landing exactly on the limit, as 2
  // + 1 with 3 left, is not a cut.
  const Case cases[] = {
      {1, -1, 5, 1, false}, {5, -10, 9, 1, false}, {1, 10, 3, 3, true},  {1, 10, -1, 11, false},
      {11, 10, -1, 21, false}, {1, 1, 0, 0, true},  {3, 1, 3, 3, true},   {2, 1, 3, 3, false},
  };
  for (const Case& c : cases) {
    const auto step = QXBuyItemNumComponent::step(c.count, c.by, c.left);
    EXPECT_EQ(step.count, c.expect) << c.count << " + " << c.by << " with " << c.left << " left";
    EXPECT_EQ(step.cut, c.cut) << c.count << " + " << c.by << " with " << c.left << " left";
  }
}

TEST_F(EventShop, TheCountPopupCapsAtWhatIsLeftAndCannotBuyNothing) {
  // Goods 1 costs 100 silver, so 10000 covers far more than the 3 units left and only the day
  // count can limit the purchase.
  account.olympicEventCount = Value::object({{"1", 3}});
  account.setSilver(10000);
  const auto open = [this](std::int32_t id) {
    HudMenu::openScreen(ComponentType::COMPONENT_BUY_ITEM_NUM, "QXBuyItemNumComponent", Value::array({id}));
    settle();
    return QXCompomentManager::getComponentById(ComponentType::COMPONENT_BUY_ITEM_NUM);
  };
  auto popup = open(1);
  ASSERT_TRUE(popup && popup->mainClip());
  auto& skin = *popup->mainClip();
  EXPECT_EQ(text(skin, "txt_num"), "1") << "opens at 1 whatever remains";
  // The step goes past 3 and is cut, which sets the cost to 3 x 100 and shows the line about what
  // remains.
  click(*uitest::find(skin, "btn_add_more"));
  EXPECT_EQ(text(skin, "txt_num"), "3");
  EXPECT_EQ(text(skin, "txt_cost"), "300");
  EXPECT_EQ(lastLine(), "今日还可购买3次");
  click(*uitest::find(skin, "btn_buy"));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].second["num"].toInt(), 3);
  EXPECT_FALSE(QXCompomentManager::getComponentById(ComponentType::COMPONENT_BUY_ITEM_NUM)) << "closed on buying";
  sent.clear();
  // skin still refers to the first popup's clip, so the second popup needs a reference of its own.
  popup = open(6);  // goods 6 is not in the count
  ASSERT_TRUE(popup && popup->mainClip());
  auto& second = *popup->mainClip();
  // One step from 1 with nothing left applies the cap and brings the count down to 0.
  click(*uitest::find(second, "btn_add"));
  EXPECT_EQ(text(second, "txt_num"), "0");
  EXPECT_EQ(lastLine(), "今日还可购买0次");
  auto* buy = dynamic_cast<runtime::display::Button*>(uitest::find(second, "btn_buy"));
  ASSERT_NE(buy, nullptr);
  EXPECT_FALSE(buy->enabled());
  // Clicking the disabled button checks that it really sends nothing, not just that it reports
  // itself disabled.
  click(*buy);
  EXPECT_TRUE(sent.empty()) << "nothing bought at 0";
}

TEST_F(EventShop, TheLimitTextFollowsPiecesUnlimitedSoldOutThenTheDailyLimit) {
  struct Case {
    std::int32_t currency, limit;
    bool buyable;
    const char* html;
  };
  // The first three cases all pass buyable as false, so the order of the checks decides: pieces
  // come before unlimited, and unlimited before sold out. The daily limit is shown only when none
  // of these applies.
  const Case cases[] = {
      {6, 5, false, "<font color='#0f7e0c'><b>碎片兑换</b></font>"},
      {1, -1, false, "<font color='#0f7e0c'><b>不限购</b></font>"},
      {1, 5, false, "<font color='#d75555'><b>今日已售完</b></font>"},
      {2, 5, true, "<font color='#0f7e0c'><b>每日限购5次</b></font>"},
  };
  for (const Case& c : cases) {
    QXOlympicShopInfoTemplate row;
    row.currency = c.currency;
    row.day_buy_limit = c.limit;
    EXPECT_EQ(ShopItemList::limitText(row, c.buyable), c.html);
  }
}

}  // namespace

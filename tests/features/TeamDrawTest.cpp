// The card draw after a won team battle: the proxy's wait, draw and picks,
// the draw screen over the shipped skin, and the invitation toast.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/module/BattlePanelRequests.h"
#include "battle/module/QXWaitBattleOverComponent.h"
#include "core/IUserInfoSource.h"
#include "core/QXGlobalFunction.h"
#include "core/QXGlobaldef.h"
#include "core/QXPlayerWaitWin.h"
#include "enum/ComponentType.h"
#include "enum/GoldConsumptionType.h"
#include "features/items/QXItemInfoManager.h"
#include "features/items/QXLootInfoManager.h"
#include "features/social/QXTreasureSystemProxy.h"
#include "features/social/teams/QXRoomInfoManager.h"
#include "features/social/teams/screens/QXInviteTeamComponent.h"
#include "features/social/teams/screens/QXTreasureSystemComponent.h"
#include "features/social/teams/screens/TeamScreenClasses.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "tests/features/MainSceneFixture.h"
#include "templates/QXGlobalFunction.h"
#include "tests/ui/AlertSkin.h"
#include "core/QXTraceGameUi.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXGameUi.h"

namespace {

using namespace mainscenetest;
using Up = QXUpwardProtocol;
using Down = QXDownwardProtocol;
using Screen = QXTreasureSystemComponent;

// Reads the balance through a reference, so a change to the account's gold shows at the next call.
// The account has to outlive this object, which is why the fixture uninstalls it in its
// destructor. Manor level and registration time are fixed, as the draw tests do not vary them.
class Gold final : public IUserInfoSource {
 public:
  explicit Gold(const QXUserInfo& account) : account_(account) {}
  double userGameRegTime() const override { return 0; }
  std::int32_t manorLvl() const override { return 12; }
  std::int32_t gold() const override { return account_.gold(); }

 private:
  const QXUserInfo& account_;
};

// A draw of N cards: card i has id 100 + i, silver or a loot by turns.
Value drawPush(int n, std::int32_t tollgate = 3001) {
  Value cards = Value::array();
  // Parity decides the kind. With n = 3 the cards are id 100 silver 50, id 101 loot 1 and id 102
  // silver 150, so a test can tell from an id which reward to expect.
  for (int i = 0; i < n; ++i)
    cards.push(Value::object({{"ct", i % 2 ? QXRewardCardInfo::LOOT : QXRewardCardInfo::SILVER},
                              {"id", 100 + i},
                              {"value", i % 2 ? 1 : 50 * (i + 1)}}));
  return Value::object({{"treasureKey", "k1"}, {"treasureTime", 77}, {"tollgateId", tollgate}, {"cards", cards}});
}

// Stands in for the server on both sides: outgoing requests are recorded in sent, and push() feeds
// answers to the handlers registered under the protocol id. Log lines are kept as well, because
// warnings and reward notices are checked through their "[ui]" text.
class TeamDraw : public MainSceneFixture {
 protected:
  TeamDraw() {
    // The lambda writes into this fixture's lines, so the former sink is kept and put back in the
    // destructor.
    previousSink = runtime::setLogSink([this](runtime::LogLevel, std::string_view text) { lines.emplace_back(text); });
    BattlePanelRequests::setSender([this](std::int32_t id, const Value& body) { sent.emplace_back(id, body); });
    writeSkin("TreasureSystemPanel.zip", testsupport::sourceFile("content/bundles/TreasureSystemPanel.json"));
    writeSkin("WaitBattleOverPanel.zip", testsupport::sourceFile("content/bundles/WaitBattleOverPanel.json"));
    writeSkin("InvitePanel.zip", testsupport::sourceFile("content/bundles/InvitePanel.json"));
    writeSkin("alert.zip", uitest::kAlertSkin);
    writeSkin("TeamAdventurePanel.zip", testsupport::sourceFile("content/bundles/TeamAdventurePanel.json"));
    writeSkin("ChannelPanel.zip", testsupport::sourceFile("content/bundles/ChannelPanel.json"));
    // Each row ties a screen name to one of the skin archives written above; the names must agree
    // with the files passed to writeSkin.
    setScreenRows(
        "TeamAdventurePanel\tTeamAdventurePanel.zip\t1\t2\nChannelPanel\tChannelPanel.zip\t1\t2\n"
        "TreasureSystemPanel\tTreasureSystemPanel.zip\t1\t2\nWaitBattleOverPanel\tWaitBattleOverPanel.zip\t1\t2\n"
        "InvitePanel\tInvitePanel.zip\t1\t2\nalert\talert.zip\t1\t2\n");
    QXCoreServices::installUi(std::make_shared<QXGameUi>(std::make_shared<QXTraceGameUi>()));
    QXComponentClasses::instance().registerClass<QXWaitBattleOverComponent>("QXWaitBattleOverComponent");
    TeamScreenClasses::registerAll(&account, &proxy);
    // The proxy gets pointers to the fixture's own stores, so a test can look straight into
    // account, loots and items after a push.
    proxy.setStores({&account, &loots, &items, nullptr});
    account.setGold(500);
    IUserInfoSource::install(std::make_shared<Gold>(account));
    // These two flags are reached through static session calls and not through fixture members, so
    // both are set here to give each test the same start: no draw pending and no removal from the
    // room.
    QXSession::hasReward() = true;
    QXSession::isKick() = false;
    rooms.setToMainUIModule([this] { ++mainSwitches; });
  }
  // The body runs before the members are destroyed: open screens are closed while the proxy and
  // stores they were given still exist, then the gold source that refers to the account is taken
  // out, and last the sink that writes into lines.
  ~TeamDraw() override {
    QXCompomentManager::closeAll();
    IUserInfoSource::install(nullptr);
    runtime::setLogSink(previousSink);
  }
  // Matches a part of a line, so a test may name just the telling piece of a longer message.
  bool logged(std::string_view text) const {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
  // Handlers are registered under the protocol id written as decimal text, hence the to_string.
  // The call runs them directly, with no network in between.
  void push(std::int32_t id, const Value& body) { QXFunctionManager::instance().executeFunction(std::to_string(id), body); }
  // Counts from the start of the test or from its last sent.clear(), so loops that clear the list
  // can expect small absolute numbers.
  int sentOf(std::int32_t id) const {
    return static_cast<int>(std::count_if(sent.begin(), sent.end(), [id](const auto& s) { return s.first == id; }));
  }
  // Searches from the back, so the newest request with this id wins. The reference points into
  // sent: a further request may reallocate the vector, so use the result before anything else is
  // sent.
  const Value& last(std::int32_t id) const {
    for (auto it = sent.rbegin(); it != sent.rend(); ++it)
      if (it->first == id) return it->second;
    // Static, so the reference handed back when nothing matched stays valid after the call.
    static const Value none = Value::null();
    return none;
  }
  // The draw opened and begun, the screen's boxes turned and ready.
  std::shared_ptr<Screen> openDraw(int cards, std::int32_t members = 0) {
    // The info push delivers the cards and the begin push starts the draw. Callers still have to
    // run untilReady before clicking a box, since clicks during the opening animation are ignored.
    push(Down::TREASURE_INFO, drawPush(cards));
    push(Down::BEGIN_TREASURE, Value::object({{"teamCount", 4}}));
    settle();
    // Null when the screen did not open or is of another class; the tests assert on the result
    // before they use it.
    auto screen = std::dynamic_pointer_cast<Screen>(QXCompomentManager::getComponentById(ComponentType::COMPONENT_TREASURE));
    // Zero keeps the number the screen took from the tollgate. A positive number replaces it,
    // which moves the limit on the player's own picks.
    if (screen && members > 0) screen->setTollgatePlayerNum(members);
    return screen;
  }
  void untilReady(const Screen& screen) {
    // Bounded at 100 frames, so a screen that never becomes ready fails the following assertions
    // and does not hang the run.
    for (int i = 0; i < 100 && !screen.canChooseBox(); ++i) frames(1);
  }
  // The server grants the pending pick at POS and confirms it.
  void grantAndComplete(int pos, int showId) {
    // The grant repeats the price of the newest pick request, so a pick has to be sent before this
    // is called. The key differs by position, as "c0" or "c5".
    push(Down::TRY_CHOOSE_TREASURE, Value::object({{"showId", showId}, {"choose", pos}, {"chooseKey", "c" + std::to_string(pos)},
                                                   {"treasureIndex", pos}, {"gold", last(Up::TRY_CHOOSE_TREASURE)["gold"]}}));
    // The answer carries the account's present balance and not a reduced one, so the 500 gold of
    // the fixture stay untouched however many paid picks a test makes.
    push(Down::CHOOSE_TREASURE, Value::object({{"showId", showId}, {"updateLoots", Value::array()},
                                               {"preference", Value::array()}, {"gold", account.gold()},
                                               {"silver", 10}, {"card", Value::object({{"ct", 1}, {"id", showId}, {"value", 5}})}}));
  }
  // Stores the tip for this kind of spending with its prompt switched off. A paid click then sends
  // its request at once, and the test need not answer a confirmation dialog.
  static void noPrompt(std::string_view kind) {
    QXGoldConsumTip tip = QXGlobalFunction::goldConsumTips(kind);
    tip.isNotPrompt = true;
    QXSession::localCache()->setData(tip.name, tip.toValue());
  }

  QXRoomInfoManager rooms;
  QXLootInfoManager loots;
  QXItemInfoManager items;
  // Declared after the stores it points to, so it is destroyed before them.
  QXTreasureSystemProxy proxy;
  int mainSwitches = 0;
  runtime::LogSink previousSink;
  std::vector<std::string> lines;
  // Requests in the order they were sent, as id and body; the order itself is checked in the wait
  // test.
  std::vector<std::pair<std::int32_t, Value>> sent;
};

// The clock is moved by hand, which lets the test stand one millisecond before the limit and then
// exactly on it: 29999 + 1 = 30000.
TEST_F(TeamDraw, TheWaitReportsItsTimeOutOnceAndADrawStopsIt) {
  QXFunctionManager::instance().executeFunction(QXGlobaldef::TEAM_BATTLE_ONE_OVER);
  settle();
  EXPECT_TRUE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_WAIT_BATTLE_OVER));
  EXPECT_EQ(sentOf(Up::ONLINE_FIGHT_OVER), 0) << "the battle reported the win itself";
  loop.advance(29999);
  EXPECT_EQ(sentOf(Up::ONLINE_FIGHT_OVER), 0);
  loop.advance(1);
  ASSERT_EQ(sentOf(Up::ONLINE_FIGHT_OVER), 1) << "at the 30th second";
  EXPECT_TRUE(last(Up::ONLINE_FIGHT_OVER)["timeout"].toBool());
  EXPECT_TRUE(last(Up::ONLINE_FIGHT_OVER)["fightResult"].toBool());
  // Two more full periods go by, so a timer that repeats would show up as a second or third
  // report.
  loop.advance(60000);
  EXPECT_EQ(sentOf(Up::ONLINE_FIGHT_OVER), 1) << "exactly one report";
  EXPECT_TRUE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_WAIT_BATTLE_OVER)) << "the panel stays";

  // A later battle's draw comes after 10 s: the panel closes, nothing more is reported.
  QXFunctionManager::instance().executeFunction(QXGlobaldef::TEAM_BATTLE_ONE_OVER);
  // Ten of the second wait's thirty seconds are used up, so its timer is still running when the
  // draw arrives.
  loop.advance(10000);
  // Holds how many requests had gone out at the moment the event was raised. The entry just before
  // that number is then the last request sent ahead of the event.
  std::size_t sentWhenRaised = 0;
  // The address of tag, together with this, identifies the registration; the same pair is needed
  // to remove it.
  const char tag = 0;
  QXFunctionManager::instance().registerFunction(QXGlobaldef::ON_RECV_TREASURE_INFO, QXFunctionId{this, &tag},
                                                 [&](const QXFunctionArgs&) { sentWhenRaised = sent.size(); });
  // One card more than the screen has slots, to show that the request returns all 17 while the
  // stored draw is cut to 16.
  Value draw = drawPush(17);
  push(Down::TREASURE_INFO, draw);
  settle();
  QXFunctionManager::instance().removeFunction(QXGlobaldef::ON_RECV_TREASURE_INFO, QXFunctionId{this, &tag});
  // Must hold before the next line, where subtracting one from an unsigned zero would wrap round
  // to a huge index.
  ASSERT_GT(sentWhenRaised, 0u);
  EXPECT_EQ(sent[sentWhenRaised - 1].first, Up::BEGIN_TREASURE) << "20056 goes out before onRecvTreasureInfo";
  const Value& begin = last(Up::BEGIN_TREASURE);
  EXPECT_EQ(begin["treasureKey"].toText(), "k1");
  EXPECT_EQ(begin["treasureTime"].toInt(), 77);
  EXPECT_EQ(begin["tollgateId"].toInt(), 3001);
  EXPECT_EQ(begin["cards"].size(), 17u) << "the cards go back exactly as received";
  EXPECT_FALSE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_WAIT_BATTLE_OVER));
  // With the ten seconds above this makes 50 s since the second wait began, well past its limit.
  // The single report counted is still the one from the first wait.
  loop.advance(40000);
  EXPECT_EQ(sentOf(Up::ONLINE_FIGHT_OVER), 1) << "no time-out once a draw has begun";
  ASSERT_TRUE(proxy.treasureInfo());
  EXPECT_EQ(proxy.treasureInfo()->cards.size(), 16u) << "the screen's 16 slots bound the draw";
  EXPECT_FALSE(proxy.cardById(116)) << "the 17th card is dropped";
}

// Drives the proxy without a screen: request, grant, confirmation, reward, double drop and the
// picks of other members, each observed through the bus events or the stores.
TEST_F(TeamDraw, PicksAreConfirmedWithTheirKeysAndRewardsLandInTheStores) {
  push(Down::TREASURE_INFO, drawPush(4));
  std::vector<std::pair<std::optional<QXRewardCardInfo>, std::int32_t>> granted, others;
  std::vector<Value> urls;
  int completes = 0;
  // Three separate variables give three distinct addresses, one for each registration.
  const char t1 = 0, t2 = 0, t3 = 0;
  auto& bus = QXFunctionManager::instance();
  bus.registerFunction(QXTreasureSystemProxy::TRY_GET_BOX_COMPLETE, QXFunctionId{this, &t1}, [&](const QXFunctionArgs& a) {
    granted.emplace_back(a.get<std::optional<QXRewardCardInfo>>(0), a.get<std::int32_t>(1));
  });
  bus.registerFunction(QXTreasureSystemProxy::PLAYER_CHOSE_TREASURE, QXFunctionId{this, &t2}, [&](const QXFunctionArgs& a) {
    others.emplace_back(a.get<std::optional<QXRewardCardInfo>>(0), a.get<std::int32_t>(1));
    urls.push_back(a.get<Value>(2));
  });
  bus.registerFunction(QXTreasureSystemProxy::PICKUP_TREASURE_COMPLETE, QXFunctionId{this, &t3},
                       [&](const QXFunctionArgs&) { ++completes; });
  // The first argument is the box position and the second the price, as the two checks on the
  // request show.
  proxy.selectAnTreasureBox(3, 0);
  EXPECT_EQ(last(Up::TRY_CHOOSE_TREASURE)["choose"].toInt(), 3);
  EXPECT_EQ(last(Up::TRY_CHOOSE_TREASURE)["gold"].toInt(), 0);
  // The grant's values differ on purpose from the request: index 9 against position 3, gold 12
  // against 0. The confirmation must therefore take them from the grant. Card 101 has an odd
  // offset, so it is a loot.
  push(Down::TRY_CHOOSE_TREASURE, Value::object({{"showId", 101}, {"choose", 3}, {"chooseKey", "ck"},
                                                 {"treasureIndex", 9}, {"gold", 12}}));
  ASSERT_EQ(granted.size(), 1u);
  ASSERT_TRUE(granted[0].first);
  EXPECT_EQ(granted[0].first->ct, QXRewardCardInfo::LOOT);
  EXPECT_EQ(granted[0].second, 3);
  const Value& confirm = last(Up::CHOOSE_TREASURE);
  EXPECT_EQ(confirm["chooseKey"].toText(), "ck");
  EXPECT_EQ(confirm["treasureIndex"].toInt(), 9);
  EXPECT_EQ(confirm["gold"].toInt(), 12);
  EXPECT_EQ(confirm.fields().size(), 3u) << "exactly the three values of the grant";

  // No "updateItems": loots, preference stacks, gold and silver still change and the card is announced.
  push(Down::CHOOSE_TREASURE,
       Value::object({{"showId", 101},
                      {"updateLoots", Value::array({Value::object({{"lootId", 1}, {"lvl", 0}, {"star", 0}, {"pos", -1}})})},
                      {"preference", Value::array({Value::object({{"id", 7}, {"num", 2}, {"type", 1}, {"itemId", 11}})})},
                      {"gold", 488},
                      {"silver", 900},
                      {"card", Value::object({{"ct", 4}, {"id", 101}, {"value", 1}})}}));
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(loots.getLootById(1).has_value());
  // The preference entry is filed by its type 1 and itemId 11, not by its id 7.
  ASSERT_TRUE(items.getItemInfoByTemplateId(1, 11));
  EXPECT_EQ(items.getItemInfoByTemplateId(1, 11)->num, 2);
  EXPECT_EQ(account.gold(), 488);
  EXPECT_EQ(account.silver(), 900);
  // The notice is made of the card's ct and value, here 4 and 1.
  EXPECT_TRUE(logged("[ui]treasure reward card 4:1"));
  // The request has an empty body; the answer brings new balances that replace the old ones, so
  // 468 is the new total and not an amount to add.
  proxy.sendBuyDoubleItemInfo();
  EXPECT_EQ(last(Up::TREASURE_DOUBLE).fields().size(), 0u);
  push(Down::TREASURE_DOUBLE, Value::object({{"updateLoots", Value::array()}, {"preference", Value::array()},
                                             {"gold", 468}, {"silver", 950}, {"card", Value::object({{"ct", 1}, {"id", 100}, {"value", 50}})}}));
  EXPECT_EQ(account.gold(), 468);
  EXPECT_EQ(completes, 1) << "the double drop completes no pick";

  // Another member's picks: an unknown picker gives no URL, an unknown card no card; both are kept.
  push(Down::PLAYER_CHOOSE_TREASURE, Value::object({{"open", "77"}, {"showId", 102}, {"choose", 0}}));
  push(Down::PLAYER_CHOOSE_TREASURE, Value::object({{"open", "78"}, {"showId", 999}, {"choose", 1}}));
  ASSERT_EQ(others.size(), 2u);
  EXPECT_TRUE(urls[0].isNull());
  EXPECT_EQ(others[0].first->id, 102);
  EXPECT_FALSE(others[1].first);
  ASSERT_TRUE(proxy.otherBoxList());
  EXPECT_EQ(proxy.otherBoxList()->size(), 2u);
  // A new draw has to start with an empty list of others' boxes, or the two picks above would mark
  // boxes of the wrong draw.
  push(Down::TREASURE_INFO, drawPush(2));
  EXPECT_TRUE(proxy.otherBoxList()->empty()) << "a second draw replaces the first";
  EXPECT_EQ(proxy.treasureInfo()->cards.size(), 2u);
  // The handlers refer to locals of this test, so they leave the bus before those go out of scope.
  bus.removeFunction(QXTreasureSystemProxy::TRY_GET_BOX_COMPLETE, QXFunctionId{this, &t1});
  bus.removeFunction(QXTreasureSystemProxy::PLAYER_CHOSE_TREASURE, QXFunctionId{this, &t2});
  bus.removeFunction(QXTreasureSystemProxy::PICKUP_TREASURE_COMPLETE, QXFunctionId{this, &t3});
}

// Cards fill the slots from index 0, so twelve cards use 0 to 11 and leave 12 to 15 without one.
TEST_F(TeamDraw, TwelveCardsHideFourSlotsAndEarlyPicksOfOthersAreShownOnceTheBoxesAreReady) {
  auto screen = openDraw(12);
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->tollgatePlayerNum(), 2) << "tollgate 3001 needs two players";
  // Opening the draw clears the flag. While it is false, a removal from the room is noted but does
  // not close the draw.
  EXPECT_FALSE(QXSession::hasReward());
  EXPECT_EQ(screen->itemCount(), 12);
  for (int i = 12; i < 16; ++i) {
    auto* slot = uitest::find(*screen, "mc_item_" + std::to_string(i));
    ASSERT_NE(slot, nullptr);
    EXPECT_FALSE(slot->visible()) << i;
  }
  EXPECT_EQ(frameOf(*screen, "mc_item_0"), "frame_card");
  // These arrive while the boxes are still turning. They have to be remembered and applied later,
  // since opening a box in mid-animation would clash with it and dropping them would leave boxes 5
  // and 6 looking free.
  push(Down::PLAYER_CHOOSE_TREASURE, Value::object({{"open", "9"}, {"showId", 105}, {"choose", 5}}));
  push(Down::PLAYER_CHOOSE_TREASURE, Value::object({{"open", "9"}, {"showId", 106}, {"choose", 6}}));
  EXPECT_EQ(screen->boxes()[5].state, Screen::INIT) << "not shown during the animation";
  screen->clickBox(0);
  EXPECT_EQ(sentOf(Up::TRY_CHOOSE_TREASURE), 0) << "no pick before the boxes are ready";
  untilReady(*screen);
  ASSERT_TRUE(screen->canChooseBox());
  EXPECT_EQ(screen->boxes()[0].state, Screen::TREA);
  EXPECT_EQ(screen->boxes()[5].state, Screen::OPEN);
  EXPECT_EQ(screen->boxes()[5].identity, Screen::OTHER);
  EXPECT_EQ(screen->boxes()[6].state, Screen::OPEN);
  EXPECT_EQ(text(*screen, "txt_time"), "59");
  EXPECT_EQ(text(*screen, "txt_cost_gold"), "free");
  // Box 5 already belongs to another member, so the click gives a warning and no request, even
  // though the player's first pick is still free.
  screen->clickBox(5);
  EXPECT_TRUE(logged("[ui]warn cannotDraw"));
  EXPECT_EQ(sentOf(Up::TRY_CHOOSE_TREASURE), 0);
}

// Follows one player from the free pick to the limit. The price depends on how many boxes are
// still closed, whoever opened the others, while the limit counts the player's own picks.
TEST_F(TeamDraw, TheFirstPickIsFreeThenTheFormulaPricesTheRestUpToTheLimit) {
  // Every pick after the first costs gold, and the loop below expects the request right after the
  // click.
  noPrompt(GoldConsumptionType::TREASURE_GET);
  auto screen = openDraw(16, 3);
  ASSERT_TRUE(screen);
  untilReady(*screen);
  // No answer is pushed yet, so the screen stays between request and grant; that is the state in
  // which a second click has to be ignored.
  screen->clickBox(0);
  ASSERT_EQ(sentOf(Up::TRY_CHOOSE_TREASURE), 1);
  EXPECT_EQ(last(Up::TRY_CHOOSE_TREASURE)["gold"].toInt(), 0) << "the first box is free, without asking";
  EXPECT_EQ(screen->boxes()[0].state, Screen::WAIT) << "a pick under way waits";
  EXPECT_FALSE(screen->operateFlag());
  screen->clickBox(1);
  EXPECT_EQ(sentOf(Up::TRY_CHOOSE_TREASURE), 1) << "one pick at a time";
  grantAndComplete(0, 100);
  EXPECT_TRUE(QXSession::hasReward());
  EXPECT_EQ(screen->selfChoseCount(), 1);
  // 15 boxes still closed: 10 + 2 * (16 - 15).
  EXPECT_EQ(screen->goldCost(), 12);
  EXPECT_EQ(text(*screen, "txt_cost_gold"), "12");
  EXPECT_TRUE(uitest::find(*screen, "btn_leave")->visible());
  EXPECT_EQ(frameOf(*screen, "mc_double"), "frame_able");
  // Another member opens one: the next price counts one box fewer.
  push(Down::PLAYER_CHOOSE_TREASURE, Value::object({{"open", "9"}, {"showId", 115}, {"choose", 15}}));
  EXPECT_EQ(screen->goldCost(), 14);
  // Before the click on pos there are 15 - pos closed boxes, so the formula gives 14 for pos 1 and
  // 38 for pos 13. The free pick is already in sent, hence the expected count of pos + 1.
  for (int pos = 1; pos < 14; ++pos) {
    screen->clickBox(pos);
    settle();
    ASSERT_EQ(sentOf(Up::TRY_CHOOSE_TREASURE), pos + 1) << pos;
    EXPECT_EQ(last(Up::TRY_CHOOSE_TREASURE)["gold"].toInt(), screen->goldCost());
    grantAndComplete(pos, 100 + pos);
  }
  EXPECT_EQ(screen->selfChoseCount(), 14);
  // Box 14 is still closed, so the refusal comes from the limit: 16 boxes less one for each of the
  // two other members.
  screen->clickBox(14);
  EXPECT_TRUE(logged("[ui]warn lotteryDrawLimit")) << "16 boxes, 3 members: 14 picks";
  EXPECT_EQ(sentOf(Up::TRY_CHOOSE_TREASURE), 14);
}

TEST_F(TeamDraw, RefusedPicksAndTheEndOfTheCountDown) {
  auto screen = openDraw(4);
  ASSERT_TRUE(screen);
  untilReady(*screen);
  screen->clickBox(2);
  // The failure event is raised directly with its code, without a server message. The two codes
  // part ways here: after 1005 the screen accepts clicks again, after 1006 it does not.
  QXFunctionManager::instance().executeFunction(QXTreasureSystemProxy::SELECT_BOX_FAIL, std::int32_t{1005});
  EXPECT_TRUE(screen->operateFlag()) << "1005: the player may pick again";
  screen->clickBox(1);
  EXPECT_EQ(sentOf(Up::TRY_CHOOSE_TREASURE), 2);
  QXFunctionManager::instance().executeFunction(QXTreasureSystemProxy::SELECT_BOX_FAIL, std::int32_t{1006});
  EXPECT_FALSE(screen->operateFlag()) << "1006: no further picks";
  // The refused box must stop showing its wait bar, as no grant will follow for it.
  EXPECT_FALSE(uitest::find(*screen->boxes()[1].clip, "mc_wait_bar")->visible());
  EXPECT_TRUE(uitest::find(*screen, "btn_leave")->visible()) << "a way off after a final refusal";
  screen->clickBox(3);
  EXPECT_EQ(sentOf(Up::TRY_CHOOSE_TREASURE), 2);
}

// Runs the whole ending twice, because the screen that follows depends on whether the player was
// removed from the room during the draw.
TEST_F(TeamDraw, AtZeroSecondsABoxIsPickedForFreeAndItsCompletionLeavesToTheRoomOrTheHall) {
  for (const bool kicked : {false, true}) {
    SCOPED_TRACE(kicked ? "kicked" : "in the room");
    // Both passes count requests from zero; mainSwitches keeps running instead and is compared
    // with a snapshot.
    sent.clear();
    QXRoomInfo room;
    room.roomId = 7;
    room.tollgateId = 3001;
    QXSession::roomInfo() = std::make_shared<QXRoomInfo>(room);
    auto screen = openDraw(4);
    ASSERT_TRUE(screen);
    untilReady(*screen);
    // The removal comes while the draw is pending, so it just sets a flag that is read when the
    // draw is left.
    if (kicked) push(Down::TICK_TEAM_PLAYER, Value::object({}));
    EXPECT_TRUE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_TREASURE)) << "the draw waits for a pick";
    // The full minute of the countdown plus a margin of 400 ms, so the zero second is certainly
    // reached.
    loop.advance(60 * 1000 + 400);
    ASSERT_TRUE(screen->isAutoTreasure());
    ASSERT_EQ(sentOf(Up::TRY_CHOOSE_TREASURE), 1);
    EXPECT_EQ(last(Up::TRY_CHOOSE_TREASURE)["gold"].toInt(), 0);
    // The screen chooses the box itself, so the position is read back from its request and not
    // assumed.
    const int pos = last(Up::TRY_CHOOSE_TREASURE)["choose"].toInt();
    EXPECT_EQ(screen->boxes()[static_cast<std::size_t>(pos)].state, Screen::WAIT);
    EXPECT_FALSE(uitest::find(*screen, "btn_leave")->visible());
    const int switches = mainSwitches;
    grantAndComplete(pos, 100 + pos);
    settle();
    EXPECT_EQ(mainSwitches, switches + 1);
    EXPECT_FALSE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_TREASURE));
    // A removed player goes to the channel screen and one still in the room to the team adventure
    // screen; exactly one of the two checks expects an open screen in each pass.
    EXPECT_EQ(QXCompomentManager::hasComponent(ComponentType::COMPONENT_CHANNEL), kicked);
    EXPECT_EQ(QXCompomentManager::hasComponent(ComponentType::COMPONENT_TEAM_ADVENTURE), !kicked);
    // Leaving uses the flag up, so a later draw does not send the player to the hall again.
    EXPECT_FALSE(QXSession::isKick());
    // Closes the screen the first pass ended on, which would otherwise still be open in the second
    // pass and upset its checks.
    QXCompomentManager::closeAll();
  }
}

TEST_F(TeamDraw, TheDoubleDropAsksForItsPriceAndClosesTheOffer) {
  noPrompt(GoldConsumptionType::BUY_DOUBLE_ITEM);
  auto screen = openDraw(4);
  ASSERT_TRUE(screen);
  untilReady(*screen);
  // The offer becomes available with the player's own first pick, so one has to be completed
  // before the button is clicked.
  screen->clickBox(0);
  grantAndComplete(0, 100);
  click(*uitest::find(*screen, "btn_double"));
  EXPECT_EQ(sentOf(Up::TREASURE_DOUBLE), 1);
  // No answer to the double drop has been pushed, so the offer closes on the request itself and a
  // second purchase cannot be started meanwhile.
  EXPECT_EQ(frameOf(*screen, "mc_double"), "frame_disable");
}

// The toast, counted from the moment it reached its place.
class InviteToast : public TeamDraw {
 protected:
  // Returns the toast while it is still rising; call riseFully before relying on its buttons or
  // its timer. The connected flag is copied into the callback, which the toast asks when the
  // invitation is accepted.
  std::shared_ptr<QXInviteTeamComponent> show(bool connected = true) {
    auto toast = QXComponent::create<QXInviteTeamComponent>([this, connected] { return connected; });
    QXUserTeamInfo inviter;
    inviter.id = "1";
    // Markup in the name shows whether it is escaped before it reaches the HTML text.
    inviter.userName = "<b>甲</b>";
    inviter.warriorID = 5000;
    QXRoomInfo room;
    room.roomId = 9;
    room.tollgateId = 3001;
    room.difficulty = 2;
    room.pwd = "s3cr";
    QXInviteTeamComponent::open(toast, inviter, room);
    settle();
    return toast;
  }
  void riseFully(const QXInviteTeamComponent& toast) {
    for (int i = 0; i < 100 && toast.phase() != QXInviteTeamComponent::Phase::Shown; ++i) frames(1);
  }
  bool onStage(const QXInviteTeamComponent& toast) const { return toast.stage() != nullptr; }
};

TEST_F(InviteToast, AHoveredToastSinksEightSecondsAfterThePointerLeft) {
  auto toast = show();
  ASSERT_EQ(toast->phase(), QXInviteTeamComponent::Phase::Rising);
  // The y axis points down, so the toast starts at the larger value and rises towards the smaller
  // one.
  EXPECT_DOUBLE_EQ(toast->skinY(), QXInviteTeamComponent::MAX_HEIGHT);
  riseFully(*toast);
  EXPECT_LE(toast->skinY(), QXInviteTeamComponent::MIN_HEIGHT);
  // The pointer over the toast's name, then away to the top left.
  const auto* name = uitest::find(*toast, "txt_name");
  // Five pixels inside the text field, converted to stage coordinates because the pointer is moved
  // on the stage.
  const auto p = name->localToGlobal({5, 5});
  stage->pointerMove(p.x, p.y);
  settle();
  EXPECT_TRUE(toast->hovered());
  // Four seconds longer than an unattended toast would stay, so hovering must hold it back.
  loop.advance(12000);
  EXPECT_EQ(toast->phase(), QXInviteTeamComponent::Phase::Shown) << "held past 8 s while hovered";
  stage->pointerMove(10, 10);
  settle();
  EXPECT_FALSE(toast->hovered());
  // The eight seconds count from the moment the pointer left: 7990 + 10 = 8000 ms, which is second
  // 20 after the 12 s spent hovering.
  loop.advance(7990);
  EXPECT_EQ(toast->phase(), QXInviteTeamComponent::Phase::Shown);
  loop.advance(10);
  EXPECT_EQ(toast->phase(), QXInviteTeamComponent::Phase::Sinking) << "at second 20";
  frames(40);
  EXPECT_FALSE(onStage(*toast));
}

TEST_F(InviteToast, AgreeJoinsWithThePushsPasswordOrWarnsWhenNotConnected) {
  // This toast is created by the push handler alone; the loop below builds its own, where the
  // connection state can be chosen.
  push(Down::SEND_INVITE_MESSAGE_TO_USER, Value::object({{"sender", "1"}, {"name", "<i>乙</i>"}, {"warriorID", 5000},
                                                          {"rid", 9}, {"diff", 2}, {"tid", 3001}, {"ps", "s3cr"}}));
  settle();
  EXPECT_TRUE(logged("[ui]team invitation toast from 1 to room 9")) << "the push makes its own toast";
  for (const bool connected : {true, false}) {
    sent.clear();
    auto toast = show(connected);
    riseFully(*toast);
    // The cast is needed to reach htmlText, where the escaped form can be seen.
    auto* name = dynamic_cast<runtime::display::TextBox*>(uitest::find(*toast, "txt_name"));
    ASSERT_NE(name, nullptr);
    EXPECT_NE(name->htmlText().find("&lt;b&gt;甲&lt;/b&gt;"), std::string::npos) << "the inviter's name is escaped";
    // Accepting removes the toast at once in both cases; the connection decides whether a join
    // request or a warning follows.
    click(*uitest::find(*toast, "btn_agree"));
    EXPECT_FALSE(onStage(*toast));
    if (connected) {
      QXPlayerWaitWin::close();  // the join's wait ends with the answer
      ASSERT_EQ(sentOf(Up::JOIN_TEAM_ROOM), 1);
      EXPECT_EQ(last(Up::JOIN_TEAM_ROOM)["password"].toText(), "s3cr");
    } else {
      EXPECT_EQ(sentOf(Up::JOIN_TEAM_ROOM), 0);
      EXPECT_TRUE(logged("[ui]warn exitTeamHall"));
    }
  }
}

}  // namespace

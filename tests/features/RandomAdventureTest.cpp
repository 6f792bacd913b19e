// The random adventure page over its shipped skin and the content's
// formulas: offers and their messages, the refresh through the gold
// confirmation with its 3 s lock and its stop at 10 stars, the purchase cap,
// the auto fight switch and the checks of a started fight in their order.
#include "core/IUserInfoSource.h"
#include "core/QXGlobalFunctionDisplay.h"
#include "features/adventure/screens/QXRandomAdvetureSubPanel.h"
#include "templates/QXCardsMappingTemplate.h"
#include "tests/features/AdventureScreenFixture.h"
#include "ui/QXTabPanel.h"

namespace {

using adventuretest::AdventureScreensTest;
using runtime::amf::Value;
using runtime::display::Node;

// Builds a successful offer answer from pairs of tollgate and star, in the order the page shows
// them. The gold is fixed at 480, so any arrival also sets the account to 480. maxAutoStar is the
// highest star an auto fight may take.
Value offer(std::initializer_list<std::pair<std::int32_t, std::int32_t>> offers, std::int32_t maxAutoStar = 5) {
  Value list = Value::array({});
  for (const auto& [tollgate, star] : offers) list.push(Value::object({{"tollgateId", tollgate}, {"star", star}}));
  return Value::object({{"result", 888}, {"gold", 480}, {"randomTollgates", list}, {"randomMaxStar", maxAutoStar}});
}

// The gold check of spends reads the fixture's account.
struct GoldOfAccount final : IUserInfoSource {
  // Keeps a pointer, so a test that changes the account is seen by the next gold check without
  // installing the source again.
  explicit GoldOfAccount(const QXUserInfo& a) : account(&a) {}
  double userGameRegTime() const override { return 0; }
  std::int32_t manorLvl() const override { return account->manorLvl; }
  std::int32_t gold() const override { return account->gold(); }
  const QXUserInfo* account;
};

// Puts the random page's records in place before a test body runs: ten passed customs, 3 fights
// left and the purchase counter at 1. Tests that need other numbers change the account themselves.
class RandomAdventure : public AdventureScreensTest {
 protected:
  // The installed source points at the account of the base class. It is taken out here, while that
  // account still exists, as base members are destroyed after this body.
  ~RandomAdventure() override { IUserInfoSource::install(nullptr); }
  RandomAdventure() {
    IUserInfoSource::install(std::make_shared<GoldOfAccount>(account));
    QXAdventureProxy::Records records;
    records.account = &account;
    proxy.setRecords(records);
    adventuretest::table(QXTemplateDataManager::instance()->cardsMappingLoader, "cards_mapping.txt");
    adventuretest::table(QXTemplateDataManager::instance()->vipLoader, "vip_info.txt");
    // Ten customs passed open the random page.
    QXSession::tollgateList() = std::vector<bool>(10, true);
    account.randomStateNum = 3;
    account.buyRandomStateNum = 1;
  }
  void openRandomPage() {
    QXCoreServices::ui().openComponent("componentNewWorldMap", "QXNewWorldMapComponent", Value::array({1}), true, "parent");
    arrive();
  }
  // Looked up afresh on each call. Gives null while the map is not open or another tab is in
  // front.
  std::shared_ptr<QXRandomAdvetureSubPanel> page() {
    auto panel = std::dynamic_pointer_cast<QXTabPanel>(QXCompomentManager::getComponentById("componentNewWorldMap"));
    return panel ? std::dynamic_pointer_cast<QXRandomAdvetureSubPanel>(panel->currentSubPanel()) : nullptr;
  }
  // Needs the random page in front, since page() is dereferenced without a check.
  Node* in(std::string_view name) { return uitest::find(*page()->mainClip(), name); }
  // Plays the server's answer over the function bus and lets the page take it in before the test
  // reads it.
  void arrival(const Value& body) {
    QXFunctionManager::instance().executeFunction("20011", body);
    settle();
  }
  // Adds 1 for each offer request whose gold flag equals paid, so free requests and paid refreshes
  // are counted apart.
  std::size_t offersAsked(bool paid) {
    std::size_t n = 0;
    for (const auto& [id, body] : bodies) n += id == 20011 && body["isGoldRefurbish"].toBool() == paid;
    return n;
  }
  // Answers the gold question; a kind once confirmed with its box ticked asks no more.
  void answerGold(bool yes) {
    // No dialog is not an error here: the same call works whether or not the question was asked.
    auto alert = QXAlert::lastShown();
    if (alert == nullptr) return;
    arrive();
    Node* button = uitest::find(*alert, yes ? "btn_yes" : "btn_no");
    ASSERT_NE(button, nullptr) << alert->kind();
    click(*button);
    settle();
  }
  // Counts a second as 25 frames, run in five steps of 5. seconds(4) thus outlasts the lock of 3
  // s.
  void seconds(int n) {
    for (int i = 0; i < n * 5; ++i) frames(5);
    settle();
  }
};

TEST_F(RandomAdventure, OffersShowTheirStarsSelectTheFirstAndSayWhetherTheBestStarRose) {
  openRandomPage();
  ASSERT_TRUE(page());
  EXPECT_EQ(offersAsked(false), 1u) << "the page asks for the offer on opening";
  EXPECT_FALSE(in("mc_randomTollgatePanel")->visible());
  click(*in("btn_refresh"));
  EXPECT_EQ(QXAlert::lastShown(), nullptr) << "nothing to refresh before the first offer";

  // The best star is taken over the whole list: 3 here, although the first and selected offer has
  // 2.
  arrival(offer({{7001, 2}, {7003, 3}}));
  EXPECT_EQ(lines().back(), "恭喜，当前最高星级为3星") << "the first offer of the run";
  EXPECT_EQ(label("btn_randomTollgate_1"), "frame_selected");
  EXPECT_TRUE(in("btn_randomTollgate_2")->visible());
  EXPECT_FALSE(in("btn_randomTollgate_3")->visible());
  EXPECT_FALSE(in("btn_randomTollgate_4")->visible());
  auto* first = in("btn_randomTollgate_1")->asGroup();
  // The icons count from 1, so star 2 shows icon 2 and hides icon 3.
  EXPECT_TRUE(first->childByName("mc_starIcon_2")->visible());
  EXPECT_FALSE(first->childByName("mc_starIcon_3")->visible());
  // Star 2 at manor 12: 200 + 120 silver, 20 + 60 + 20 experience; no card hint for star 2.
  EXPECT_EQ(text("txt_silverCoin"), "320");
  EXPECT_EQ(text("txt_level_exp"), "100");
  EXPECT_EQ(text("txt_curStarLevel"), "3");
  EXPECT_EQ(text("txt_refreshGold"), "30");
  EXPECT_FALSE(in("mc_cardsName")->visible());
  EXPECT_EQ(account.gold(), 480);

  click(*in("btn_randomTollgate_2"));
  EXPECT_EQ(label("btn_randomTollgate_1"), "frame_normal");
  EXPECT_EQ(label("btn_randomTollgate_2"), "frame_selected");
  EXPECT_TRUE(in("mc_cardsName")->visible()) << "star 3 has a random card row";
  EXPECT_EQ(text("txt_cardsName"), "3");

  // The next offer's best star is 3 again, so it counts as no rise. Comparing the number of lines
  // proves the silence, where the last line alone could be an old one.
  const std::size_t shown = lines().size();
  arrival(offer({{7002, 1}, {7001, 3}}));
  EXPECT_EQ(lines().size(), shown) << "not improved, no refresh asked: no message";
  EXPECT_EQ(label("btn_randomTollgate_1"), "frame_selected") << "a new list selects its first offer";
  EXPECT_EQ(label("btn_randomTollgate_2"), "frame_normal");
}

TEST_F(RandomAdventure, ARefreshIsMarkedOnConfirmationLocksForThreeSecondsAndStopsAtTenStars) {
  openRandomPage();
  arrival(offer({{7001, 4}}));
  click(*in("btn_refresh"));
  ASSERT_NE(QXAlert::lastShown(), nullptr) << "the gold question";
  // Declining must leave no trace: no mark and no paid request. The same offer arriving next would
  // otherwise bring the message about a failed refresh.
  answerGold(false);
  EXPECT_FALSE(page()->refreshMarked()) << "a cancelled dialog leaves no mark";
  EXPECT_EQ(offersAsked(true), 0u);
  arrival(offer({{7001, 4}}));
  EXPECT_NE(lines().back(), "很遗憾，本次刷新没有获得更高的星级");

  click(*in("btn_refresh"));
  answerGold(true);
  EXPECT_TRUE(page()->refreshMarked());
  EXPECT_EQ(offersAsked(true), 1u);
  EXPECT_FALSE(QXGlobalFunction::isEnabled(*in("btn_refresh")));
  EXPECT_EQ(text("txt_refresh"), "3");
  // Best star 2 after 4, with a refresh marked, brings the failure message. The arrival clears the
  // mark, but the lock goes on by its own time.
  arrival(offer({{7002, 2}}));
  EXPECT_EQ(lines().back(), "很遗憾，本次刷新没有获得更高的星级");
  EXPECT_FALSE(page()->refreshMarked());
  click(*in("btn_refresh"));
  EXPECT_EQ(offersAsked(true), 1u) << "locked";
  seconds(4);
  EXPECT_TRUE(QXGlobalFunction::isEnabled(*in("btn_refresh")));
  EXPECT_EQ(text("txt_refresh"), "");

  // Ten stars: the tip, the control disabled for the tab's life.
  click(*in("btn_refresh"));
  answerGold(true);
  // The 10 need not stay on top: the offer of 1 star beside it changes nothing about the stop.
  arrival(offer({{7003, 10}, {7001, 1}}));
  EXPECT_EQ(lines().back(), "恭喜，当前最高星级为10星");
  EXPECT_TRUE(in("mc_refreshTips")->visible());
  EXPECT_EQ(text("txt_tips"), "已达到10星，无需再刷新");
  seconds(4);
  EXPECT_FALSE(QXGlobalFunction::isEnabled(*in("btn_refresh"))) << "the lock's end does not enable it from 10 stars";
}

TEST_F(RandomAdventure, PurchasesAreAllowedUpToTheCapWhichIsTestedAfterTheGold) {
  openRandomPage();
  EXPECT_EQ(text("txt_figth_cost"), "10");
  EXPECT_EQ(text("txt_random_num"), "3");
  // This counts the purchase about to be made, and 5 of 5 is still allowed. The answer's
  // randomBuyCount of 5 counts those already made, so the next one would be the sixth.
  account.buyRandomStateNum = 5;
  click(*in("btn_add_fight_count"));
  answerGold(true);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "20181"), 1) << "purchase 5 of 5";
  QXFunctionManager::instance().executeFunction(
      "20181", Value::object({{"result", 888}, {"gold", 300}, {"randomStateNum", 4}, {"randomBuyCount", 5}}));
  settle();
  EXPECT_EQ(text("txt_random_num"), "4");
  EXPECT_EQ(label("mc_add_sports_count"), "frame_disable");
  click(*in("btn_add_fight_count"));
  answerGold(true);
  // The count stays at 1: the second attempt ends in the message without a request.
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "20181"), 1) << "purchase 6 of 5";
  EXPECT_EQ(lines().back(), "今日购买挑战次数已达上限");
}

TEST_F(RandomAdventure, AStartedFightChecksCoolDownAutoLimitsAndThePackInOrder) {
  // Starts with no fights left, which disables the battle button until the purchase answer below
  // brings 2.
  account.randomStateNum = 0;
  openRandomPage();
  EXPECT_EQ(label("btn_beginBattle"), "frame_disabled");
  EXPECT_EQ(label("autoFightStateMC"), "frame_disabled") << "below VIP 2";
  click(*in("autoFightStateMC"));
  EXPECT_EQ(lines().back(), "VIP2及以上才能开启自动战斗");
  EXPECT_FALSE(page()->autoFight());
  account.randomStateNum = 2;
  QXFunctionManager::instance().executeFunction("20181", Value::object({{"result", 888}, {"gold", 480}, {"randomStateNum", 2},
                                                                          {"randomBuyCount", 0}}));
  settle();
  EXPECT_EQ(label("btn_beginBattle"), "frame_normal");
  // The first offer is selected on arrival and has 6 stars, one above the limit of 5. The second
  // has 3 and passes.
  arrival(offer({{7001, 6}, {7002, 3}}, 5));

  // The cool-down first.
  account.fightCoolTimeCountTimer = QXCountDownTimer::create(30, INT_MAX, false);
  click(*in("btn_beginBattle"));
  EXPECT_EQ(lines().back(), "战斗冷却中，请稍后再来或清除冷却时间");
  EXPECT_TRUE(fightRequests.empty());
  account.fightCoolTimeCountTimer->closeNotCall();
  account.fightCoolTimeCountTimer.reset();

  // VIP 2 (500 recharged): the switch turns on; a star above the limit is refused before the VIP test.
  account.currentRechargeGold = 500;
  click(*in("autoFightStateMC"));
  EXPECT_TRUE(page()->autoFight());
  EXPECT_EQ(label("autoFightStateMC"), "frame_sure");
  click(*in("btn_beginBattle"));
  EXPECT_EQ(lines().back(), "该星级超过自动战斗上限，请亲自挑战");
  EXPECT_FALSE((QXPlayerWaitWin::playerWaitView() != nullptr));
  EXPECT_TRUE(page()->autoFight()) << "a refused auto fight leaves the switch on";
  // Changing the offer is enough; the switch was left on by the refusal.
  click(*in("btn_randomTollgate_2"));
  click(*in("btn_beginBattle"));
  ASSERT_EQ(fightRequests.size(), 1u);
  EXPECT_TRUE(fightRequests[0].isRandom);
  EXPECT_TRUE(fightRequests[0].autoRandom);
  EXPECT_EQ(fightRequests[0].tollgateId, 7002);
  EXPECT_FALSE((QXPlayerWaitWin::playerWaitView() != nullptr)) << "no wait window for an auto fight";

  // A pack to fetch stops the fight with the download dialog.
  click(*in("autoFightStateMC"));
  EXPECT_FALSE(page()->autoFight());
  // A size here makes the fixture report a pack still to be fetched. The request count must stay
  // at 1 until it is reset.
  chapterPack = 2.5;
  click(*in("btn_randomTollgate_1"));
  click(*in("btn_beginBattle"));
  EXPECT_EQ(fightRequests.size(), 1u);
  EXPECT_FALSE((QXPlayerWaitWin::playerWaitView() != nullptr));
  answerGold(true);
  EXPECT_EQ(packsLoaded, std::vector<std::int32_t>{0}) << "the chapter of the offer's tollgate (random tollgates stand in none)";
  chapterPack.reset();
  click(*in("btn_beginBattle"));
  ASSERT_EQ(fightRequests.size(), 2u);
  EXPECT_EQ(fightRequests[1].tollgateId, 7001);
  EXPECT_FALSE(fightRequests[1].autoRandom);
  EXPECT_TRUE((QXPlayerWaitWin::playerWaitView() != nullptr)) << "a played fight waits for its key";
  EXPECT_EQ(QXSession::lastTollgateId(), 7001);
}

// The rules are static, so no page or fixture is needed. A refusal is returned as a message key,
// and an empty string means the fight may start. Star 5 at limit 5 passes and 6 does not; VIP
// level 2 is enough and 1 is not.
TEST(RandomAdventureRules, AutoFightRefusalsAndThePurchaseCap) {
  using P = QXRandomAdvetureSubPanel;
  EXPECT_EQ(P::autoFightRefusal(6, 5, 2), "autoRandomStarNeedSelf");
  EXPECT_EQ(P::autoFightRefusal(6, 5, 0), "autoRandomStarNeedSelf") << "the star before the VIP level";
  EXPECT_EQ(P::autoFightRefusal(5, 5, 1), "autoRandomNotVip");
  EXPECT_EQ(P::autoFightRefusal(5, 5, 2), "");
  EXPECT_TRUE(P::mayBuy(5, 5));
  EXPECT_FALSE(P::mayBuy(6, 5));
}

}  // namespace

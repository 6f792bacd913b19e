/*
 * Drives the levy, activity, grow award and reward-list screens, and the festival push, from
 * player input or server answer to what is shown or stored. A test sets the account, the server
 * time or a table, opens a screen through the component manager, then clicks nodes or runs an
 * answer through the function manager under its protocol number. Outgoing requests are caught in
 * sent, so a test can also show that a click sent nothing. Test and screen share one account by
 * pointer, which is why answers can be checked on it directly. Most steps need settle() before the
 * screen is inspected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobalFunction.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "core/QXTraceGameUi.h"
#include "enum/ComponentType.h"
#include "features/account/QXImposeProxy.h"
#include "features/rewards/GrowAwardRows.h"
#include "features/rewards/QXActivityInfoManager.h"
#include "features/rewards/QXActivityProxy.h"
#include "features/rewards/screens/QXActivityInfoComponent.h"
#include "features/rewards/screens/QXGrowAwardComponent.h"
#include "features/rewards/screens/QXImposeComponent.h"
#include "features/rewards/screens/QXRewardListComponent.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "templates/QXAchievementTemplate.h"
#include "templates/QXActivityInfoTemplate.h"
#include "templates/QXDirectoryVersionTemplate.h"
#include "templates/QXGiftTemplate.h"
#include "tests/features/MainSceneFixture.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXFadeMsgTip.h"
#include "ui/QXGameUi.h"
#include "ui/QXPageController.h"

namespace {

using namespace mainscenetest;
using runtime::display::Clip;
using runtime::display::Node;

// The levy, activity, grow award and reward-list screens over the shipped
// skins, tables and formulas ("collect_gold" 2 x used, "collect_silver_ex"
// 200 raised by the two bonuses).
class RewardScreens : public MainSceneFixture {
 protected:
  // Installs the UI, the log sink and the request sender before a screen can open. The sink and
  // the sender both capture this.
  RewardScreens() {
    QXCoreServices::installUi(std::make_shared<QXGameUi>(std::make_shared<QXTraceGameUi>()));
    previous = runtime::setLogSink([this](runtime::LogLevel, std::string_view text) { lines.emplace_back(text); });
    BattlePanelRequests::setSender([this](std::int32_t id, const Value& body) { sent.emplace_back(id, body); });
    auto& r = *QXTemplateDataManager::instance();
    r.localMessageLoader = std::make_shared<QXTextLoader<QXLocalMessage>>(
        tables::TableBytes{testsupport::sourceFile("content/rsc/local_message/local-message-zh-cn.txt")}, [] {});
    table(r.giftLoader, "gift_info.txt");
    r.directoryVersionLoader = std::make_shared<QXTextLoader<QXDirectoryVersionTemplate>>(
        tables::TableBytes{"id\turl\tversion\nmovie\t\t1\ndefaultImages\tui_assets/default/\t1\n"}, nullptr);
    table(r.activityInfoLoader, "activity_info.txt");
    const std::string achievements = testsupport::sourceFile("content/rsc/settings/base_data/achievement_info.txt");
    // The one achievement row, placed under the header line cut from the shipped table. Its id 7
    // is the title used by the levy test and its last column, 20, is that title's percentage. The
    // columns are matched to the shipped header, so a change there has to be repeated here.
    std::string row = "7\t1\t1\t征税者\t\t1\t0\t0\t\t\t\t1\t征税官\t0\t\t0\t0\t0\t0\t0\t20";
    r.achievementLoader = std::make_shared<QXTextLoader<QXAchievementTemplate>>(
        tables::TableBytes{achievements.substr(0, achievements.find('\n') + 1) + row + "\n"}, [] {});
    setScreenRows("Impose\tImpose.zip\t1\t2\nRewardList\tRewardList.zip\t1\t2\nActivityPanel\tActivityPanel.zip\t1\t2\n"
                  "OperatePanel\tOperatePanel.zip\t1\t2\n");
    for (const char* skin : {"Impose", "RewardList", "ActivityPanel", "OperatePanel"})
      writeSkin(std::string(skin) + ".zip", testsupport::sourceFile("content/bundles/" + std::string(skin) + ".json"));
  }
  // The order matters: screens hold a pointer to the account and may still log while closing, so
  // they go first, with the account and the sink alive. The sink is then restored because it
  // captures this, and the time offset is cleared so that the next test does not inherit a shifted
  // clock.
  ~RewardScreens() override {
    QXCompomentManager::closeAll();
    settle();
    runtime::setLogSink(previous);
    QXSession::deltaServerTime() = 0;
  }
  // The arguments are copied into the creation lambda, so a pointer such as &account still leads
  // to the test's own object. The result is null if the component under that id is not a Screen.
  // It is settled before returning, so the caller may inspect it at once.
  template <class Screen, class... Args>
  std::shared_ptr<Screen> open(std::string_view id, Value data, Args... args) {
    auto screen = std::dynamic_pointer_cast<Screen>(QXCompomentManager::open(
        id, [=] { return QXComponent::create<Screen>(args...); }, std::move(data)));
    settle();
    return screen;
  }
  std::string textOf(QXComponent& screen, std::string_view name) { return text(*screen.mainClip(), name); }
  // The ASSERT leaves this helper but not the test: after a missing node the caller carries on,
  // with the failure recorded.
  void clickIn(QXComponent& screen, std::string_view name) {
    Node* node = uitest::find(*screen.mainClip(), name);
    ASSERT_NE(node, nullptr) << name;
    click(*node);
    settle();
  }
  // Counts over the whole test, not since the last click, so an unchanged number proves that
  // nothing new was sent.
  std::size_t sentOf(std::int32_t id) const {
    std::size_t n = 0;
    for (const auto& [sentId, body] : sent) n += sentId == id;
    return n;
  }
  // Puts the same result value into every answer, so callers list just the other fields. The
  // handlers run before this returns, as the festival test relies on; a refusal takes another
  // route, through REPLY_REFUSED.
  static void answer(std::int32_t id, Value body) {
    body.set("result", Value(888));
    QXFunctionManager::instance().executeFunction(std::to_string(id), body);
  }
  // Server time at that local "year-month-day-hour-minute".
  static void setNow(std::string_view date) {
    // The current server time already contains the old offset, so it is added back and repeated
    // calls do not pile up. With a clock of 1000, an offset of 50 and a target of 5000: 5000 -
    // 1050 + 50 = 4000, and 1000 + 4000 is the target.
    QXSession::deltaServerTime() = QXGlobalFunction::parseDate(date) - QXGlobalFunction::getCurrentServerTime() +
                                   QXSession::deltaServerTime();
  }

  // Protocol number and body in sending order; back() is the latest request.
  std::vector<std::pair<std::int32_t, Value>> sent;
  std::vector<std::string> lines;
  // The sink that was active before this fixture, put back by the destructor.
  runtime::LogSink previous;
};

// ---- the levy

TEST_F(RewardScreens, TheLevyCapComesFromTheVipRowAndTheSilverFromBothBonuses) {
  // The count reads "used/cap", and the silver starts from 200: VIP 1 gives 210, which is 5 %
  // more, and VIP 10 with title 7 gives 340.
  struct Case {
    const char* what;
    std::int32_t rechargeGold;  // VIP 0 below 100, VIP 1 from 100, VIP 10 from 200000
    std::int32_t title;
    const char* count;
    const char* silver;
  };
  const Case cases[] = {
      {"VIP 0 (its column holds 0), no title", 0, 0, "3/10", "200"},
      {"VIP 1, no title", 100, 0, "3/15", "210"},
      {"VIP 10, the title's 20 %", 200000, 7, "3/100", "340"},
      {"a title without a row gives 0", 0, 99, "3/10", "200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    account.currentRechargeGold = c.rechargeGold;
    account.achievementTitleId = c.title;
    // Three levies used make the next one cost 2 x 3 = 6, whatever the VIP level or title.
    account.enforceCount = 3;
    auto screen = open<QXImposeComponent>(ComponentType::COMPONENT_IMPOSE, Value::null(), &account);
    EXPECT_EQ(textOf(*screen, "txt_impose_count"), c.count);
    EXPECT_EQ(textOf(*screen, "txt_silver"), c.silver);
    EXPECT_EQ(textOf(*screen, "txt_enforceGold"), "6");
    QXCompomentManager::close(ComponentType::COMPONENT_IMPOSE);
    settle();
  }
  // Without a table the cap falls back to 10, the same value VIP 0 gets for a column that holds 0.
  QXTemplateDataManager::instance()->vipLoader.reset();
  EXPECT_EQ(QXImposeComponent::enforceCap(0), 10) << "no VIP table at all";
}

// Takes the account through three states, each on a newly opened screen: nothing used, so the cost
// is 0 and the request goes out; a cost of 10 with 5 gold, so nothing is sent; and enough gold,
// where no button is clicked and the answer is fed in directly.
TEST_F(RewardScreens, AnEnforcedLevyIsFreeAskedOrRefusedByGoldAndItsAnswerIsTakenInOrder) {
  QXImposeProxy levyAnswers;
  account.enforceCount = 0;
  auto screen = open<QXImposeComponent>(ComponentType::COMPONENT_IMPOSE, Value::null(), &account);
  EXPECT_FALSE(uitest::find(*screen->mainClip(), "mc_enforceTips")->visible());
  clickIn(*screen, "btn_enforceImpose");
  EXPECT_EQ(sentOf(QXUpwardProtocol::SILVER_IMPOSE), 1U) << "a free levy asks nothing";
  QXCompomentManager::close(ComponentType::COMPONENT_IMPOSE);
  settle();

  account.enforceCount = 5;  // the next costs 10
  account.setGold(5);
  screen = open<QXImposeComponent>(ComponentType::COMPONENT_IMPOSE, Value::null(), &account);
  EXPECT_TRUE(uitest::find(*screen->mainClip(), "mc_enforceTips")->visible()) << "gold 5 below the cost 10";
  clickIn(*screen, "btn_enforceImpose");
  EXPECT_EQ(sentOf(QXUpwardProtocol::SILVER_IMPOSE), 1U) << "short of gold: the recharge dialog, nothing sent";
  QXCompomentManager::close(ComponentType::COMPONENT_IMPOSE);
  settle();

  account.enforceCount = 3;
  account.setGold(500);
  screen = open<QXImposeComponent>(ComponentType::COMPONENT_IMPOSE, Value::null(), &account);
  // The notice list is static and may already hold entries, so the test compares its growth and
  // not its size.
  const std::size_t notices = QXFadeMsgTip::infos().size();
  // An enforced answer: isRobbery raises the used count from 3 to 4, so the next cost is 2 x 4 =
  // 8. Gold 494 is 500 less the 6 this levy cost. Gold and silver are new totals that replace the
  // old ones, while silverDelta is the amount named in the notice.
  answer(QXDownwardProtocol::SILVER_IMPOSE,
         Value::object({{"isRobbery", true}, {"collectStatus", false}, {"collectCountDown", 60},
                        {"collectRecoveryCountDown", 900}, {"collectCount", 2}, {"silver", 5400},
                        {"silverDelta", 200}, {"gold", 494}, {"hitSeat", 77}, {"luckyType", 2}}));
  settle();
  EXPECT_EQ(account.enforceCount, 4);
  EXPECT_EQ(textOf(*screen, "txt_impose_count"), "4/10");
  EXPECT_EQ(textOf(*screen, "txt_enforceGold"), "8") << "the cost of the fifth";
  EXPECT_EQ(account.gold(), 494);
  EXPECT_EQ(account.silver(), 5400);
  EXPECT_EQ(account.collectCount, 2);
  EXPECT_FALSE(account.collectStatus);
  EXPECT_EQ(account.collectRecoveryCountDown, 900);
  EXPECT_EQ(screen->seatProxy()->currentSeatNum(), 77);
  ASSERT_EQ(QXFadeMsgTip::infos().size(), notices + 1);
  EXPECT_NE(QXFadeMsgTip::infos().back().info.txt1.find("银币+200"), std::string::npos);
  // A plain answer changes neither the enforced count nor the gold.
  answer(QXDownwardProtocol::SILVER_IMPOSE, Value::object({{"isRobbery", false}, {"silver", 5600}, {"gold", 1}}));
  settle();
  // The count stays at 4, and the gold of 1 in the plain answer is ignored although the field is
  // present.
  EXPECT_EQ(account.enforceCount, 4);
  EXPECT_EQ(account.gold(), 494);
}

// ---- activities

TEST_F(RewardScreens, OnlyActivitiesSwitchedOnAndWithinTheirDatesAreListed) {
  // The dates stand on and one minute past a limit, because both ends of a period count as inside.
  // Before 2020 no row has started, so the list is empty.
  struct Case {
    const char* now;
    std::vector<std::int32_t> listed;
  };
  // Rows: 1 on 2020-2099, 2 off, 3 on 2020-1-1 to 2021-1-1, 4 on 2024-2099.
  const Case cases[] = {
      {"2020-6-1-12-0", {1, 3}},
      {"2021-1-1-0-0", {1, 3}},  // the end itself is inside
      {"2021-1-1-0-1", {1}},
      {"2024-1-1-0-0", {1, 4}},  // the start itself is inside
      {"2019-12-31-23-59", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    setNow(c.now);
    std::vector<std::int32_t> ids;
    for (const auto& row : QXActivityInfoManager().getActiviyList()) ids.push_back(row->id);
    // Comparing vectors checks the order of the rows as well as which ones are listed.
    EXPECT_EQ(ids, c.listed);
  }
}

// Closing this screen also closes the VIP screen below manor level 20, so the test closes it once
// at 19 and once at 20.
TEST_F(RewardScreens, TheActivityScreenShowsTheFirstContentAndASlotsOnItsButton) {
  // On this date rows 1 and 4 are listed, so the second button leads to the picture of activity 4,
  // not 2.
  setNow("2024-6-1-0-0");
  account.setManorLvl(19);
  // Opened over the VIP screen, as its activity choice does.
  QXCompomentManager::open(ComponentType::COMPONENT_VIP_SYSTEM, [] { return QXComponent::create<QXComponent>(); });
  auto screen = open<QXActivityInfoComponent>(ComponentType::COMPONENT_ACTIVITY_INFO, Value::null(), &account);
  ASSERT_EQ(screen->listed(), 2U);
  EXPECT_NE(screen->contentPicture().find("act1_content"), std::string::npos);
  Node* second = uitest::find(*screen->mainClip(), "mc_list_item_1");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(text(*second, "txt_title"), "<b>冒险周</b>");
  // Searched inside the second row, since the button's name carries no row number.
  click(*uitest::find(*second, "btn_activity"));
  settle();
  EXPECT_NE(screen->contentPicture().find("act4_content"), std::string::npos);
  clickIn(*screen, "btn_close");
  EXPECT_FALSE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_ACTIVITY_INFO));
  EXPECT_FALSE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_VIP_SYSTEM)) << "below level 20 it closes too";
  account.setManorLvl(20);
  // The first close took the VIP screen away, so it has to be opened again for the level 20 case.
  QXCompomentManager::open(ComponentType::COMPONENT_VIP_SYSTEM, [] { return QXComponent::create<QXComponent>(); });
  screen = open<QXActivityInfoComponent>(ComponentType::COMPONENT_ACTIVITY_INFO, Value::null(), &account);
  clickIn(*screen, "btn_close");
  EXPECT_FALSE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_ACTIVITY_INFO));
  EXPECT_TRUE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_VIP_SYSTEM)) << "at level 20 it stays";

  setNow("2019-1-1-0-0");
  screen = open<QXActivityInfoComponent>(ComponentType::COMPONENT_ACTIVITY_INFO, Value::null(), &account);
  EXPECT_EQ(screen->listed(), 0U);
  EXPECT_EQ(screen->contentPicture(), "") << "no activity: no content picture";
}

// ---- the grow award

TEST_F(RewardScreens, TheGrowChainMovesOnOnlyOnSuccessAndTheLastRowCloses) {
  // Filled by the handler below through a reference. It is declared before bus, so bus is
  // destroyed first.
  std::vector<Value> synced;
  QXFunctionScope bus;
  // Just the address matters: it identifies who registered the handler, and the value is never
  // read.
  const char owner = 0;
  bus.registerFunction(QXGlobaldef::SYNC_GIFT_AWARD_USERINFO, QXFunctionId{&owner, &owner},
                       [&synced](const QXFunctionArgs& args) { synced.push_back(args.get<Value>(0)); });
  // Level 50 is enough for row 10 but not for row 11, which needs 55, so one level shows both
  // states.
  account.setManorLvl(50);
  auto screen = open<QXGrowAwardComponent>(ComponentType::COMPONENT_GROW_AWARD,
                                           Value::array({GrowAwardRows::toValue(*GrowAwardRows::row(10))}), &account);
  auto* award = dynamic_cast<Clip*>(uitest::find(*screen->mainClip(), "mc_award"));
  ASSERT_NE(award, nullptr);
  EXPECT_EQ(award->currentLabel(), "frame_able");
  clickIn(*screen, "btn_award");
  ASSERT_EQ(sentOf(QXUpwardProtocol::GROW_AWARD), 1U);
  EXPECT_EQ(sent.back().second["id"].toInt(), 10);
  // The claim is disabled as soon as it is sent, without waiting for the answer, so a second click
  // cannot send it twice.
  EXPECT_EQ(award->currentLabel(), "frame_disabled");
  // A refusal stays on row 10 and offers it again.
  QXFunctionManager::instance().executeFunction(QXGlobaldef::REPLY_REFUSED, QXUpwardProtocol::GROW_AWARD);
  settle();
  EXPECT_EQ(screen->currentRow()->id, 10);
  EXPECT_EQ(award->currentLabel(), "frame_able");
  EXPECT_TRUE(synced.empty());
  clickIn(*screen, "btn_award");
  // Success is what moves the chain: the screen goes from row 10 to 11, and the answer is passed
  // on to the reward sync.
  answer(QXDownwardProtocol::GROW_AWARD, Value::object({{"gifts", Value::array({1002})}, {"gold", 40}}));
  settle();
  ASSERT_EQ(synced.size(), 1U) << "the answer goes to the reward sync";
  EXPECT_EQ(screen->currentRow()->id, 11);
  EXPECT_EQ(award->currentLabel(), "frame_disabled") << "row 11 needs level 55";
  EXPECT_EQ(textOf(*screen, "txt_tip"), "庄园达到55级可领取");
  EXPECT_EQ(uitest::find(*screen->mainClip(), "btn_award"), nullptr) << "a disabled row offers no claim";
  // One refused and one accepted claim; moving on to row 11 sends nothing by itself.
  EXPECT_EQ(sentOf(QXUpwardProtocol::GROW_AWARD), 2U);
  QXCompomentManager::close(ComponentType::COMPONENT_GROW_AWARD);
  settle();

  account.setManorLvl(100);
  // Row 20 has no successor, so success closes the screen where row 10 moved on. Level 100 keeps
  // its claim enabled.
  screen = open<QXGrowAwardComponent>(ComponentType::COMPONENT_GROW_AWARD,
                                      Value::array({GrowAwardRows::toValue(*GrowAwardRows::row(20))}), &account);
  clickIn(*screen, "btn_award");
  answer(QXDownwardProtocol::GROW_AWARD, Value::object({{"gifts", Value::array({1002})}}));
  settle();
  EXPECT_FALSE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_GROW_AWARD)) << "the last row closes";
}

// ---- the reward list and the festival flags

TEST_F(RewardScreens, SevenRewardsPageFiveThenTwo) {
  Value entries = Value::array({});
  // Counts run from 1 to 7, so the fifth row, index 4, shows "5".
  for (int i = 0; i < 7; ++i) entries.push(Value::object({{"type", "奖励" + std::to_string(i)}, {"count", i + 1}, {"source", ""}}));
  // The list is wrapped in another array because the outer one holds the screen's opening
  // arguments.
  auto screen = open<QXRewardListComponent>(ComponentType::COMPONENT_REWARD_LIST, Value::array({entries}));
  ASSERT_NE(screen->pages(), nullptr);
  EXPECT_EQ(screen->pages()->getPageSize(), 5);
  EXPECT_EQ(screen->pages()->getPageNumber(), 2);
  EXPECT_EQ(text(*uitest::find(*screen->mainClip(), "mc_list_item_4"), "txt_award_count"), "5");
  // Page two holds entries 5 and 6 in rows 0 and 1. The rows below stay in the skin but are
  // hidden, so row 2 is the first to check.
  screen->pages()->nextPage();
  EXPECT_TRUE(uitest::find(*screen->mainClip(), "mc_list_item_1")->visible());
  EXPECT_FALSE(uitest::find(*screen->mainClip(), "mc_list_item_2")->visible());
  clickIn(*screen, "btn_ok");
  EXPECT_FALSE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_REWARD_LIST));
}

// A0 is 1010 0000 in binary. The flags are read from the highest bit down, so the first and third
// are true; reading from the lowest bit would put them sixth and eighth.
TEST_F(RewardScreens, AFestivalPushOfOneByteA0YieldsItsEightFlags) {
  QXActivityProxy festivals;
  std::vector<bool> flags;
  QXFunctionScope bus;
  const char owner = 0;
  bus.registerFunction(QXActivityProxy::ACTIVITY_TOLLGATE_COMPLETE, QXFunctionId{&owner, &owner},
                       [&flags](const QXFunctionArgs& args) { flags = args.get<std::vector<bool>>(0); });
  answer(QXDownwardProtocol::FEST_INFO, Value::object({{"festInfo", Value::byteArray({0xA0})}}));
  EXPECT_EQ(flags, (std::vector<bool>{true, false, true, false, false, false, false, false}));
  // Needed before the refresh, whose gold is written to this account. The flags above were
  // delivered without one.
  festivals.setAccount(&account);
  answer(QXDownwardProtocol::FEST_TYPE_2_REFRESH, Value::object({{"gold", 77}}));
  EXPECT_EQ(account.gold(), 77);
}

}  // namespace

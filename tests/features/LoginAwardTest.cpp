/*
 * Drives the login award screens end to end without a server: a test sets the award flags, fires
 * the open request through the function manager, then looks at the display tree and at the
 * requests collected in a vector. Server answers are played back by executing the function named
 * after a protocol id. The award flags are reached through static accessors and are not reset by
 * the fixture, so a test puts the set it needs in place before it opens a screen. The later tests
 * click real buttons and follow a claim from the request through refusal or reply to the redraw.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobalFunctionDisplay.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "enum/ComponentType.h"
#include "features/rewards/QXContinueLoginAwardManager.h"
#include "features/rewards/screens/AwardScreenClasses.h"
#include "features/rewards/screens/LoginRewardScreen.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/display/Clip.h"
#include "templates/QXContinuLoginTemplate.h"
#include "templates/QXGiftTemplate.h"
#include "tests/features/MainSceneFixture.h"
#include "core/QXTraceGameUi.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXGameUi.h"

namespace {

using namespace mainscenetest;
using M = QXContinueLoginAwardManager;
using runtime::display::Clip;
using runtime::display::Node;

class LoginAwards : public MainSceneFixture {
 protected:
  LoginAwards() {
    auto& r = *QXTemplateDataManager::instance();
    table(r.continuLoginReward, "consecutive_login_award_info.txt");
    table(r.giftLoader, "gift_info.txt");
    // Requests end up in `sent` with their id and body, which is how the tests count claims and
    // read their fields.
    BattlePanelRequests::setSender([this](std::int32_t id, const Value& body) { sent.emplace_back(id, body); });
    writeSkin("ContinuLoginReward.zip", testsupport::sourceFile("content/bundles/ContinuLoginReward.json"));
    // The activity screen the novice screen opens once every award is taken.
    writeSkin("ActivityPanel.zip", testsupport::sourceFile("content/bundles/ActivityPanel.json"));
    // One row for each skin archive written above; the first two columns repeat the skin name and
    // its zip name, so the three places have to change together.
    setPreloadRows("ContinuLoginReward\tContinuLoginReward.zip\t1\t2\nActivityPanel\tActivityPanel.zip\t1\t2\n");
    // The screens get a function that returns the account's address, not a VIP level, so a test
    // can still change the level before it opens a screen.
    AwardScreenClasses::registerAll([this] { return &account; });
    QXCoreServices::installUi(std::make_shared<QXGameUi>(std::make_shared<QXTraceGameUi>()));
    // Level 1 leaves the VIP award claimable by default; the novice test lowers it to 0 to see the
    // receive clip shut.
    account.setGameVipLevel(1);
    QXFunctionManager::instance().registerFunction("loginRewardReceived", QXFunctionId{this, &kHeard},
                                                   [this](const QXFunctionArgs&) { ++received; });
    // The reward sync gets each reply whole, before the fields are stored.
    QXFunctionManager::instance().registerFunction(QXGlobaldef::SYNC_GIFT_AWARD_USERINFO, QXFunctionId{this, &kSynced},
                                                   [this](const QXFunctionArgs& args) {
                                                     synced.push_back(args.get<Value>(0)["gold"].toInt());
                                                     // The reply was pushed just above, so on the first
                                                     // one the size is 1 and `received` must still be 0.
                                                     // This fixes the order: the sync hears a reply
                                                     // before "loginRewardReceived" is announced for it.
                                                     EXPECT_EQ(received, static_cast<int>(synced.size()) - 1);
                                                   });
  }
  // Both callbacks capture `this` while the function manager outlives the fixture, so they have to
  // be removed under the same ids they were registered with.
  ~LoginAwards() override {
    QXFunctionManager::instance().removeFunction("loginRewardReceived", QXFunctionId{this, &kHeard});
    QXFunctionManager::instance().removeFunction(QXGlobaldef::SYNC_GIFT_AWARD_USERINFO, QXFunctionId{this, &kSynced});
  }

  // Selects the seven-day set. The Maloway daily flag is held at true, so the three boolean
  // arguments are the only award flags a caller varies.
  static void sevenDay(std::int32_t days, bool day, bool vip, bool ambrit) {
    M::isHasMenu() = false;
    QXSession::successiveDays() = days;
    QXSession::isSuccessiveAward() = day;
    QXSession::isVipDailyAward() = vip;
    QXSession::isAmbritDailyAward() = ambrit;
    QXSession::isMalowayDailyAward() = true;
  }
  // Selects the novice set with its four flags. The award count and last time are left as they
  // were; a test that depends on them sets them itself.
  static void novice(bool day, bool vip, bool ambrit, bool maloway) {
    M::isHasMenu() = true;
    M::isAward() = day;
    M::isVipNoviceAward() = vip;
    M::isAmbritNoviceAward() = ambrit;
    M::isMalowayNoviceAward() = maloway;
  }
  // Settles before it returns, so the caller can look up the screen straight away.
  void request(bool flag, std::int32_t mode) {
    QXFunctionManager::instance().executeFunction(QXGlobaldef::OPEN_LOGIN_AWARD_REQUEST, flag, mode);
    settle();
  }
  // Null when the id is not open or belongs to another class. The shared pointer is dropped on
  // return, so the raw pointer is good only while the screen is held elsewhere; look it up again
  // after anything that may close it.
  LoginRewardScreen* screen(std::string_view id) {
    return dynamic_cast<LoginRewardScreen*>(QXCompomentManager::getComponentById(id).get());
  }
  // Rows count from 0, so row 3 stands for the fourth day. The list clip must be present, since
  // its result is dereferenced unchecked.
  static Node* dayRow(LoginRewardScreen& s, int i) {
    return uitest::find(*uitest::find(*s.mainClip(), "mc_loginRewardList"), "mc_reward_" + std::to_string(i));
  }
  static std::string frameOf(Node* node) {
    auto* clip = dynamic_cast<Clip*>(node);
    return clip ? std::string(clip->currentLabel()) : "<none>";
  }
  // Plays a server answer: the function key is the protocol id as decimal text. The result field
  // is added here so that tests list only the fields they are about.
  void reply(std::int32_t id, Value body) {
    body.set("result", Value(888));
    QXFunctionManager::instance().executeFunction(std::to_string(id), body);
    settle();
  }
  std::size_t sentOf(std::int32_t id) const {
    std::size_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& [sentId, body] : sent) n += sentId == id;
    return n;
  }

  // Only the addresses matter. Together with `this` they identify the two registrations, so they
  // must stay two separate objects even though their values are equal.
  static inline const char kHeard = 0, kSynced = 0;
  std::vector<std::int32_t> synced;
  // No test calls this object directly: requests and replies go through the function manager, and
  // its state is read through the static accessors of M.
  QXContinueLoginAwardManager manager;
  std::vector<std::pair<std::int32_t, Value>> sent;
  int received = 0;
};

// Which screen "openLoginAwardRequest" opens: isHasMenu x mode x the set's flags.
TEST_F(LoginAwards, TheRequestOpensTheScreenOfTheSetWhileAnAwardIsDueOrAlwaysInModeTwo) {
  struct Case {
    const char* name;
    bool hasMenu;
    bool day, vip, ambrit, maloway;  // maloway: the novice flag (the seven-day one is always taken)
    std::int32_t mode;
    // Empty means that neither screen may open.
    std::optional<std::string_view> opens;
  };
  const std::optional<std::string_view> none;
  const Case cases[] = {
      {"novice, nothing taken", true, false, false, false, false, 1, ComponentType::COMPONENT_NEW_LOGIN_AWARD},
      {"novice, only Maloway due", true, true, true, true, false, 1, ComponentType::COMPONENT_NEW_LOGIN_AWARD},
      {"novice, all taken", true, true, true, true, true, 1, none},
      {"novice, all taken, mode 2", true, true, true, true, true, 2, ComponentType::COMPONENT_NEW_LOGIN_AWARD},
      {"seven-day, VIP due", false, true, false, true, true, 1, ComponentType::COMPONENT_LOGIN_AWARD},
      {"seven-day, all taken", false, true, true, true, false, 1, none},
      {"seven-day, all taken, mode 2", false, true, true, true, true, 2, ComponentType::COMPONENT_LOGIN_AWARD},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.hasMenu) {
      // The set that is not under test is filled with untaken awards first. If the manager read
      // the wrong set, an "all taken" case would find something due and open a screen. The chosen
      // set goes last because both helpers also write isHasMenu.
      sevenDay(0, false, false, false);
      novice(c.day, c.vip, c.ambrit, c.maloway);
    } else {
      novice(false, false, false, false);
      sevenDay(2, c.day, c.vip, c.ambrit);
      M::isHasMenu() = false;
    }
    EXPECT_EQ(M::screenToOpen(c.mode), c.opens);
    // checkLoginAward takes no mode, so in mode 2 the expected value is worked out from the flags.
    // For "novice, all taken, mode 2" every term is false: nothing is due, although the screen
    // opens.
    EXPECT_EQ(M::checkLoginAward(), c.mode == 1 ? c.opens.has_value() : !c.day || !c.vip || !c.ambrit || (c.hasMenu && !c.maloway));
    request(false, c.mode);
    for (const auto id : {ComponentType::COMPONENT_NEW_LOGIN_AWARD, ComponentType::COMPONENT_LOGIN_AWARD}) {
      // Both ids are checked, so opening the wrong screen fails as well as opening none. An empty
      // `opens` equals no id, which requires both lookups to be null.
      EXPECT_EQ(screen(id) != nullptr, c.opens == id) << id;
      // Closed after each case so that a leftover screen cannot satisfy the next one.
      QXCompomentManager::close(id);
    }
    settle();
  }
}

TEST_F(LoginAwards, DayRowsShowTodayAsTheNextDayOrTheLastTakenOne) {
  struct Case {
    std::int32_t days;
    bool taken;
    int index;
    std::string frame;
    bool status;
    std::string statusFrame;
  };
  // Today's row is `days` while the award is untaken and `days - 1` once it is taken; rows before
  // it are rewarded and rows after it are not. With 3 days, today is row 3 untaken but row 2
  // taken. With 7 untaken it would be row 7, so row 6 already counts as rewarded.
  const Case cases[] = {
      {3, false, 3, "frame_rewarding", true, "frame_able"},   {3, false, 2, "frame_rewarded", false, ""},
      {3, false, 4, "frame_notReward", false, ""},            {3, true, 2, "frame_rewarding", true, "frame_disable"},
      {3, true, 3, "frame_notReward", false, ""},             {0, false, 0, "frame_rewarding", true, "frame_able"},
      {7, false, 6, "frame_rewarded", false, ""},             {9, true, 0, "frame_rewarded", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.days) + (c.taken ? " taken, row " : " not taken, row ") + std::to_string(c.index));
    const auto look = LoginRewardScreen::dayRowLook(c.index, c.days, c.taken);
    EXPECT_EQ(look.frame, c.frame);
    EXPECT_EQ(look.statusShown, c.status);
    EXPECT_EQ(look.statusFrame, c.statusFrame);
  }
  // The same on the screen: day 8 and on, every row taken and no status shown.
  sevenDay(7, false, false, false);
  request(false, 1);
  LoginRewardScreen* s = screen(ComponentType::COMPONENT_LOGIN_AWARD);
  ASSERT_NE(s, nullptr);
  for (int i = 0; i < LoginRewardScreen::DAY_ROWS; ++i) {
    EXPECT_EQ(frameOf(dayRow(*s, i)), "frame_rewarded") << i;
    EXPECT_FALSE(uitest::find(*dayRow(*s, i), "mc_award_status")->visible()) << i;
  }
}

TEST_F(LoginAwards, OneClaimAtATimeARefusalGivesTheButtonBackAndAReplyRedraws) {
  // Three days and nothing taken make row 3 today's row, whose button is fetched below.
  sevenDay(3, false, false, false);
  request(false, 1);
  LoginRewardScreen* s = screen(ComponentType::COMPONENT_LOGIN_AWARD);
  ASSERT_NE(s, nullptr);
  Node* today = uitest::find(*uitest::find(*dayRow(*s, 3), "mc_award_status"), "btn_start_trip");
  ASSERT_NE(today, nullptr);
  Node* vip = uitest::find(*s->mainClip(), "btn_receive_vip_award");
  ASSERT_NE(vip, nullptr);
  EXPECT_EQ(frameOf(uitest::find(*s->mainClip(), "mc_receive_vip_award")), "frame_able");

  click(*today);
  click(*vip);  // while the day claim is out: nothing
  EXPECT_EQ(sentOf(QXUpwardProtocol::SUCCESSIVE_AWARD), 1u);
  EXPECT_EQ(sentOf(QXUpwardProtocol::VIP_AMBRIT_DAILY_AWARD), 0u);
  // Only the clicked button is disabled. The VIP button still looks enabled, so its ignored click
  // above comes from the claim in flight and not from its own state.
  EXPECT_FALSE(QXGlobalFunction::isEnabled(*today));
  EXPECT_TRUE(QXGlobalFunction::isEnabled(*vip));

  // A refusal names the request by its upward id. It must clear the claim without announcing an
  // award, otherwise the second click below would send nothing.
  QXFunctionManager::instance().executeFunction(QXGlobaldef::REPLY_REFUSED, std::int32_t{QXUpwardProtocol::SUCCESSIVE_AWARD});
  EXPECT_EQ(s->claimInFlight(), 0);
  EXPECT_TRUE(QXGlobalFunction::isEnabled(*today));
  EXPECT_EQ(received, 0);

  click(*today);
  EXPECT_EQ(sentOf(QXUpwardProtocol::SUCCESSIVE_AWARD), 2u);
  // The reply moves the count to 4 and marks the day taken, so today's row becomes 4 - 1 = 3: the
  // same row as before, now with the disabled status.
  reply(QXDownwardProtocol::SUCCESSIVE_AWARD, Value::object({{"gold", Value(540)}, {"gifts", Value::array({Value(1104)})},
                                                              {"noviceAwardCount", Value(0)}, {"isSuccessiveAward", Value(true)},
                                                              {"succesiveDays", Value(4)}}));
  EXPECT_EQ(QXSession::successiveDays(), 4);
  EXPECT_TRUE(QXSession::isSuccessiveAward());
  // One entry only: the refused claim reached no sync.
  EXPECT_EQ(synced, std::vector<std::int32_t>{540});
  EXPECT_EQ(received, 1);
  // Redrawn: the taken day is today's row with its disabled status.
  EXPECT_EQ(frameOf(dayRow(*s, 3)), "frame_rewarding");
  EXPECT_EQ(frameOf(uitest::find(*dayRow(*s, 3), "mc_award_status")), "frame_disable");

  click(*vip);
  EXPECT_EQ(sentOf(QXUpwardProtocol::VIP_AMBRIT_DAILY_AWARD), 1u);
  EXPECT_EQ(sent.back().second["type"].toInt(), LoginRewardScreen::VIP);
  reply(QXDownwardProtocol::VIP_AMBRIT_DAILY_AWARD, Value::object({{"isVipDailyAward", Value(true)},
                                                                   {"isAmbritDailyAward", Value(false)}}));
  EXPECT_TRUE(QXSession::isVipDailyAward());
  EXPECT_EQ(received, 2);
  EXPECT_EQ(frameOf(uitest::find(*s->mainClip(), "mc_receive_vip_award")), "frame_disable");
  // Ambrit still due: the screen stays.
  EXPECT_NE(screen(ComponentType::COMPONENT_LOGIN_AWARD), nullptr);
}

TEST_F(LoginAwards, TheNoviceScreenReadsItsOwnFieldsAndClosesItselfWhenAllAreTaken) {
  novice(false, false, true, false);
  // With two awards counted and today's untaken, row 2 is the one to claim.
  M::noviceAwardCount() = 2;
  M::noviceAwardLastTime() = 0;
  account.setGameVipLevel(0);
  request(false, 1);
  LoginRewardScreen* s = screen(ComponentType::COMPONENT_NEW_LOGIN_AWARD);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(frameOf(dayRow(*s, 2)), "frame_rewarding");
  // VIP 0: the receive clip is shut although the award is not taken.
  EXPECT_EQ(frameOf(uitest::find(*s->mainClip(), "mc_receive_vip_award")), "frame_disable");
  click(*uitest::find(*uitest::find(*dayRow(*s, 2), "mc_award_status"), "btn_start_trip"));
  // The claim is counted under the downward constant, as here the request and its reply go by the
  // same id.
  EXPECT_EQ(sentOf(QXDownwardProtocol::NOVICE_AWARD), 1u);
  reply(QXDownwardProtocol::NOVICE_AWARD, Value::object({{"isAward", Value(true)}, {"noviceAwardCount", Value(3)},
                                                         {"isHasMenu", Value(true)}, {"noviceAwardLastTime", Value(1798410234)}}));
  // The stored time is the reply's number times 1000. That no longer fits in 32 bits, hence the
  // floating-point literal.
  EXPECT_EQ(M::noviceAwardLastTime(), 1798410234000.0);
  EXPECT_NE(screen(ComponentType::COMPONENT_NEW_LOGIN_AWARD), nullptr);  // Maloway still due
  click(*uitest::find(*s->mainClip(), "btn_receive_malowayVip_award"));
  EXPECT_EQ(sentOf(QXDownwardProtocol::VIP_AMBRIT_MALOWAY_NOVICE_AWARD), 1u);
  // The reply has no Maloway field, yet the flag must be true afterwards. With the day award taken
  // earlier, all four novice flags are now set, which is what closes the screen.
  reply(QXDownwardProtocol::VIP_AMBRIT_MALOWAY_NOVICE_AWARD,
        Value::object({{"isVipNoviceAward", Value(true)}, {"isAmbritNoviceAward", Value(true)}}));
  EXPECT_TRUE(M::isMalowayNoviceAward());
  EXPECT_EQ(screen(ComponentType::COMPONENT_NEW_LOGIN_AWARD), nullptr);
  // One announcement for each of the two replies, including the one that closed the screen.
  EXPECT_EQ(received, 2);
}

}  // namespace

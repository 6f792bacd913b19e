/*
 * Checks the login fill: how a server answer becomes the player's record, which announcements it
 * makes, and how the countdowns started by it later give back energy and levies. The fixture
 * records announcements in heard and log lines in lines, and the static answer() supplies a
 * complete login answer that a test may alter before passing it to onLoginResult. Tests of
 * recovery must run the fill first, since the timers exist only afterwards. The formula module and
 * template tables come from the base fixture, so several expected numbers depend on its sample
 * data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/QXGlobaldef.h"
#include "features/account/QXDecorateOpenLvlManager.h"
#include "features/account/QXInnGuestInfo.h"
#include "features/account/QXUserInfoManager.h"
#include "runtime/Log.h"
#include "tests/features/MainSceneFixture.h"

namespace {

using namespace mainscenetest;

class AccountFill : public MainSceneFixture {
 protected:
  AccountFill() {
    for (const std::string_view key :
         {QXGlobaldef::USER_NAME_CHANGE, QXGlobaldef::USER_HEAD_CHANGE, QXGlobaldef::USER_LVL_CHANGE,
          QXGlobaldef::LVL_UP_COMPLETE, QXGlobaldef::USER_SILVER_CHANGE, QXGlobaldef::USER_GOLD_CHANGE,
          QXGlobaldef::USER_FIGHT_CAP_CHANGE, QXGlobaldef::USER_GAME_VIP_CHANGE, QXGlobaldef::LOGIN_SUCCEEDED,
          QXGlobaldef::ENERGY_RECOVERY_COMPLETE, QXGlobaldef::REFRESH_SUMMON_WARRIOR}) {
      // One handler serves all the keys and stores only the name, so a test sees the order of
      // announcements but not their arguments.
      QXFunctionManager::instance().registerFunction(key, QXFunctionId{this, key.data()},
                                                     [this, key](const QXFunctionArgs&) { heard.emplace_back(key); });
    }
    // The sink writes into this fixture, so the previous one is kept and put back by the
    // destructor; otherwise later log lines would reach a destroyed object.
    previousSink = runtime::setLogSink([this](runtime::LogLevel, std::string_view text) { lines.emplace_back(text); });
  }
  ~AccountFill() override { runtime::setLogSink(previousSink); }

  static Value answer() {
    // The result 888 accompanies a successful answer in these tests.
    return Value::object({{"result", 888},
                          {"userId", "10001"},
                          {"userName", "演示玩家"},
                          {"manorLvl", 12},
                          {"silver", 5000},
                          {"gold", 500},
                          {"energy", 56},
                          {"maxEnergy", 240},
                          {"nextAwardTime", 3},
                          {"rechargeGold", 1000},
                          {"energyRecoveryTime", 300},
                          {"collectCount", 3},
                          {"guests", Value::array({Value::object({{"guestIdObject", "10001"}, {"guestName", "别人"},
                                                                  {"countDown", 60}}),
                                                   Value::object({{"guestIdObject", "20002"}, {"guestName", "客人"},
                                                                  {"countDown", 60}})})}});
  }

  QXUserInfoManager manager;
  std::vector<std::string> heard;
  runtime::LogSink previousSink;
  std::vector<std::string> lines;
};

TEST_F(AccountFill, TheFillCopiesTheAnswerAnnouncesEachPropertyAndTheLoginLast) {
  manager.onLoginResult(answer());
  const QXUserInfo& user = manager.userInfo();
  // The level goes from 0 to 12 in one step, which yields userLvlChange without lvlUpComplete.
  // Since the whole vector is compared, loginSucceeded must come last and nothing may be announced
  // twice.
  EXPECT_EQ(heard, (std::vector<std::string>{"userNameChange", "userHeadChange", "userLvlChange", "userSilverChange",
                                             "userGoldChange", "userGameVipChange", "loginSucceeded"}))
      << "a first fill from level 0 is no level-up";
  EXPECT_EQ(user.userName(), "演示玩家");
  EXPECT_EQ(user.manorLvl, 12);
  // The answer's 3 minutes are stored as 3 * 60 = 180 seconds.
  EXPECT_EQ(user.nextAwardTime, 180) << "minutes in the answer";
  EXPECT_EQ(user.buyRandomStateNum, 1) << "no randomBuyCount";
  EXPECT_EQ(user.gameVipLevel(), 3) << "from the recharge total";
  EXPECT_TRUE(user.loginOk);
  ASSERT_EQ(user.innList.size(), 2u);
  // The first guest's id 10001 equals the answer's userId, so the name sent with that guest is
  // replaced by the player's own; the guest 20002 keeps the name from the answer.
  EXPECT_EQ(user.innList[0]->guestName, "演示玩家") << "the local player as a guest shows the local name";
  EXPECT_EQ(user.innList[1]->guestName, "客人");
  EXPECT_EQ(user.energyRecoveryTime(), 300);
  for (const auto& timer : {user.collectRecoveryCountDownTimer, user.collectionCountDownTimer, user.coolAreanTimer,
                            user.coolRewardTimer, user.summonWarriorTimer, user.fightCoolTimeCountTimer,
                            user.energyRecoveryCountTimer})
    EXPECT_TRUE(timer);
  // inn_decoration_num of the sample module: one more slot every five levels.
  EXPECT_EQ(QXDecorateOpenLvlManager::instance()->cityOpenLvls.front(), 5);
  // The size equals the manor level of 12 in this answer.
  EXPECT_EQ(QXDecorateOpenLvlManager::instance()->cityOpenLvls.size(), 12u);
  EXPECT_EQ(QXDecorateOpenLvlManager::instance()->lootOpenLvls, (std::vector<std::int32_t>{1, 1, 1, 1, 1}));
}

TEST_F(AccountFill, RandomBuyCountIsTheNextPurchase) {
  // answer() builds a new value at each call, so changing this body affects no other test.
  Value body = answer();
  body.set("randomBuyCount", Value(2));
  manager.onLoginResult(body);
  // Two purchases made means the next is number 2 + 1 = 3; without the field the count starts at
  // 1.
  EXPECT_EQ(manager.userInfo().buyRandomStateNum, 3);
}

TEST_F(AccountFill, AModuleWithoutADecorationFormulaStopsTheFillWithAnAlert) {
  // This replaces the sample module with one that loads properly but has only setRandomSeed, so
  // the fill fails on the missing formula and not on a broken script.
  loadFormulaSource(4, "local Formula = {}\nfunction Formula.setRandomSeed(s) end\nreturn Formula\n");
  manager.onLoginResult(answer());
  // An empty name shows that the formula is needed before the first property is copied, so a
  // failed fill leaves no half-filled record.
  EXPECT_EQ(manager.userInfo().userName(), "") << "nothing copied";
  EXPECT_FALSE(manager.userInfo().loginOk);
  EXPECT_TRUE(heard.empty()) << "no login announced";
  bool alerted = false;
  // The alert is recognised by its log line, which the sink installed in the constructor has
  // collected.
  for (const auto& line : lines) alerted = alerted || line.starts_with("[ui]alert mc_systemAlert");
  EXPECT_TRUE(alerted) << "the player is told why the login stopped";
}

struct RecoveryCase {
  std::int32_t have, most;
  std::int32_t after;
  bool restarted;
  bool announced;
};

// Three positions against the cap: 239 of 240 gains the last point and the countdown stays
// stopped, 240 of 240 changes nothing and announces nothing, and 100 of 240 becomes 101 with the
// countdown set to 300 again.
TEST_F(AccountFill, EnergyComesBackOnePointAtATimeUpToTheCap) {
  manager.onLoginResult(answer());
  QXUserInfo& user = manager.userInfo();
  for (const RecoveryCase& c : {RecoveryCase{239, 240, 240, false, true}, RecoveryCase{240, 240, 240, false, false},
                                RecoveryCase{100, 240, 101, true, true}}) {
    SCOPED_TRACE(std::to_string(c.have) + " of " + std::to_string(c.most));
    user.energy = c.have;
    user.maxEnergy = c.most;
    // The countdown is cleared first, so a reading of 300 afterwards can only come from a restart.
    user.setEnergyRecoveryTime(0);
    heard.clear();
    manager.onEnergyRecovered();
    EXPECT_EQ(user.energy, c.after);
    EXPECT_EQ(user.energyRecoveryTime() == 300, c.restarted) << "energy_recovery of the sample module";
    EXPECT_EQ(!heard.empty(), c.announced);
  }
}

TEST_F(AccountFill, ALevyComesBackUntilTheDaysCount) {
  manager.onLoginResult(answer());
  QXUserInfo& user = manager.userInfo();
  // collect_count 5 in the sample module; the recovery takes 1800 s.
  for (const RecoveryCase& c : {RecoveryCase{4, 5, 5, false, false}, RecoveryCase{3, 5, 4, true, false},
                                RecoveryCase{5, 5, 5, false, false}}) {
    SCOPED_TRACE(c.have);
    user.collectCount = c.have;
    // As with energy, a zero interval makes the 1800 afterwards proof of a restart: 3 becomes 4
    // and restarts, while 4 becomes 5, the day's full count, and does not.
    user.collectRecoveryCountDownTimer->setInterval(0);
    user.collectRecoveryCountDownTimer->setTimeStatus(true);
    manager.onCollectRecovered();
    EXPECT_EQ(user.collectCount, c.after);
    EXPECT_EQ(user.collectRecoveryCountDownTimer->interval() == 1800, c.restarted);
  }
}

TEST_F(AccountFill, TheSummonAndRankCountdownsStartAgainForTheNextDay) {
  manager.onLoginResult(answer());
  QXUserInfo& user = manager.userInfo();
  // Copies of both timer handles are kept, so that the comparison after the loop has run can tell
  // a new timer object from the old one set back.
  const auto summon = user.summonWarriorTimer;
  const auto rank = user.coolRewardTimer;
  // Zero intervals let both countdowns run out once the loop advances.
  summon->setInterval(0);
  rank->setInterval(0);
  heard.clear();
  loop.advance(400);
  EXPECT_NE(user.summonWarriorTimer, summon);
  EXPECT_NE(user.coolRewardTimer, rank);
  EXPECT_GT(user.summonWarriorTimer->interval(), 0);
  EXPECT_GT(user.coolRewardTimer->interval(), 0);
  // Only the summon countdown is heard; the rank countdown is replaced without any of the
  // announcements the fixture listens to.
  EXPECT_EQ(heard, std::vector<std::string>{"refreshSummonWarrior"});
}

struct VipCase {
  std::int32_t recharge;
  std::int32_t vip;
};

TEST_F(AccountFill, TheVipLevelOfTheRechargeTotal) {
  QXUserInfo& user = manager.userInfo();
  // The values sit on both sides of the first step, 99 and 100, and beyond the last: 200000
  // already gives level 10 and a larger total gives no more.
  for (const VipCase& c : {VipCase{0, 0}, VipCase{99, 0}, VipCase{100, 1}, VipCase{499, 1}, VipCase{200000, 10},
                           VipCase{999999, 10}}) {
    user.currentRechargeGold = c.recharge;
    EXPECT_EQ(user.vipLvl(), c.vip) << c.recharge;
    EXPECT_EQ(user.isVIP(), c.vip > 0);
  }
}

// Setters do not compare with the stored value, so setting gold from 0 to 0 still announces. A
// listener must therefore not take an announcement as proof of a change.
TEST_F(AccountFill, EverySetterAnnouncesEvenAnUnchangedValueAndOnAFriendsRecord) {
  QXUserInfo& user = manager.userInfo();
  user.setEnergyRecoveryTime(50);
  EXPECT_EQ(user.energyRecoveryTime(), 0) << "no countdown before the fill";
  user.setGold(0);
  user.setSilver(0);
  user.setFightCapability(0);
  user.setGameVipLevel(0);
  user.setFigureUrl(Value::null());
  // The friend's record announces under the same key as the player's own, and the name alone does
  // not tell a listener whose record changed.
  manager.friendInfo().setUserName("朋友");
  EXPECT_EQ(heard, (std::vector<std::string>{"userGoldChange", "userSilverChange", "userFightCapChange",
                                             "userGameVipChange", "userHeadChange", "userNameChange"}));
}

}  // namespace

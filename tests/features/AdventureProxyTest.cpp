// The adventure proxy's answers: the award's steps and keys, the progress
// lists, the cool-down pair, the random offer's not-improved flag, the
// clearance record and the purchases.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/module/BattleSession.h"
#include "battle/module/QXFightKeyInfo.h"
#include "core/QXCountDownTimer.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "features/account/QXPlayerDetailInfoManager.h"
#include "features/account/QXUserInfo.h"
#include "features/adventure/QXAdventureInfoManager.h"
#include "features/adventure/QXAdventureProxy.h"
#include "features/adventure/QXRandomTollgateInfo.h"
#include "features/adventure/QXTollgateBaseInfo.h"
#include "runtime/Loop.h"
#include "tests/support/ContextFixture.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/QXTollgateTemplate.h"

namespace {

using runtime::amf::Value;

// Feeds answers to the proxy by message id and checks three places they can land: the account, the
// session's static lists and the keys heard. The listeners keep the order of the keys and a
// leading bool argument, so a test can compare the whole sequence at once.
class AdventureProxyTest : public testsupport::ContextFixture {
 protected:
  AdventureProxyTest() {
    // The timer class gets its loop before the account's countdown is created further down, and
    // the cool-down answers are later checked through that countdown's interval.
    QXCountDownTimer::init(loop);
    QXAdventureProxy::Records records;
    records.account = &user;
    records.adventureInfo = &manager;
    records.playerDetails = &details;
    proxy.setRecords(records);
    user.fightCoolTimeCountTimer = QXCountDownTimer::create(0);
    // Keys outside this list can fire without showing up in heard. The gold and silver keys are
    // left out, so the purchase tests see no entry for a changed balance.
    for (const std::string_view key :
         {QXGlobaldef::ENERGY_RECOVERY_COMPLETE, QXGlobaldef::UPDATE_EXP_BAR_INFO, std::string_view("kkkkkk"),
          QXGlobaldef::FIGHT_COOL_DOWN_COMPLETE, QXGlobaldef::LVL_UP_COMPLETE, QXGlobaldef::USER_LVL_CHANGE,
          QXGlobaldef::RANDOM_TOLLGATES_COMPLETE, QXGlobaldef::BUY_ENERGY_RESPONSE,
          QXGlobaldef::LOOK_RECENT_CLEARANCE_COMPLETE, QXGlobaldef::ENTER_FIGHT_KEY_COMPLETE}) {
      QXFunctionManager::instance().registerFunction(key, QXFunctionId{this, key.data()},
                                                     [this, key](const QXFunctionArgs& args) {
                                                       std::string seen(key);
                                                       if (args.holds<bool>(0)) seen += args.get<bool>(0) ? " true" : " false";
                                                       heard.push_back(seen);
                                                     });
    }
  }
  ~AdventureProxyTest() override {
    // Answers with a cool-down leave countdowns running. They are closed here, without their
    // callbacks, while the loop and the account are still alive, because members are destroyed
    // only after this body has run.
    for (const auto& countdown : QXCountDownTimer::runningObjects()) countdown->closeNotCall();
  }

  // Chapter 1 ends with tollgate 3 (finish_chapter 1, level-up to 3); tollgate 2 ends nothing.
  void tollgates() {
    QXTemplateDataManager::init();
    // A tab-separated table with a header line and two rows. The award looks its tollgate up here,
    // so an id without a row, such as 99, can finish no chapter.
    QXTemplateDataManager::instance()->tollgateLoader = std::make_shared<QXTextLoader<QXTollgateTemplate>>(
        tables::TableBytes{"tollgate_id\tchapter_id\tfinish_chapter\tis_level_up\n2\t1\t0\t0\n3\t1\t1\t3\n"}, [] {});
  }
  // Builds a whole 20018 answer and leaves open the four values the tests vary. The three bytes of
  // finishTollgates unpack to 24 flags, highest bit first: 0x80 sets flag 0, and 0x01 in the
  // second byte sets flag 8 + 7 = 15.
  static Value award(std::int32_t tollgate, bool firstWin, std::int32_t coolTime, bool coolStatus) {
    return Value::object(
        {{"result", 888}, {"gold", 0}, {"silver", 0}, {"energy", 20}, {"exp", 5}, {"manor_lv", 2},
         {"finishTollgates", Value::byteArray({0x80, 0x01, 0x00})},
         {"finishSmallTollgates", Value::array({1, 0, 2})},
         {"chapterAwardStateArray", Value::array({1, 0, 0})},
         {"fightCoolTime", coolTime},
         {"fightCoolStatus", coolStatus},
         {"awardUpdateInfo", Value::object({{"isFinishNewTollgate", firstWin},
                                            {"isSmallTollgateUpdate", true},
                                            {"award", Value::object({{"tollgateId", tollgate}, {"LevelUp", false}})}})}});
  }
  // Answers are dispatched under their decimal message id as text, so 20018 reaches whatever is
  // registered for "20018".
  void send(std::int32_t id, const Value& body) { QXFunctionManager::instance().executeFunction(std::to_string(id), body); }

  runtime::Loop loop;
  QXUserInfo user;
  QXAdventureInfoManager manager;
  QXPlayerDetailInfoManager details;
  QXAdventureProxy proxy;
  std::vector<std::string> heard;
};

TEST_F(AdventureProxyTest, TheAwardAppliesTheProgressBeforeItsKeysInOrder) {
  tollgates();
  user.manorLvl = 2;
  send(20018, award(2, true, 30, false));
  // The manor level stays at 2, so no level key appears among the three, and the cool-down key
  // closes the sequence.
  EXPECT_EQ(heard, (std::vector<std::string>{"upateExpBarInfo", "kkkkkk true", "fightCoolDownComplete"}))
      << "no ENERGY_RECOVERY_COMPLETE while the adventure screen is closed";
  // Three bytes of eight flags each, padding included: the list's length comes from the bytes
  // sent, not from the number of tollgates.
  EXPECT_EQ(QXSession::tollgateList().size(), 24u);
  EXPECT_TRUE(QXSession::tollgateList()[0]);
  EXPECT_FALSE(QXSession::tollgateList()[1]) << "0x80 sets only the first flag of its byte";
  EXPECT_TRUE(QXSession::tollgateList()[15]);
  EXPECT_EQ(QXSession::smallTollgateList()[2].toInt(), 2);
  EXPECT_EQ(user.chapterAwardStateList[0].toInt(), 1);
  EXPECT_EQ(user.energy, 20);
  EXPECT_FALSE(user.fightCoolStatus);
  // The answer's 30 seconds end up in the countdown created by the fixture, next to the status on
  // the account.
  EXPECT_EQ(user.fightCoolTimeCountTimer->interval(), 30);
}

TEST_F(AdventureProxyTest, OnlyAFirstWinOfAChapterFinishingTollgateSetsTheChapterFlag) {
  tollgates();
  struct Case {
    std::int32_t tollgate;
    bool firstWin;
    bool finished;
  };
  // Tollgate 2 is a first win that ends no chapter, 3 without a first win is a repeat, 3 with one
  // meets both conditions, and 99 has no row in the table.
  for (const Case c : {Case{2, true, false}, Case{3, false, false}, Case{3, true, true}, Case{99, true, false}}) {
    // The session lists are static, so a flag set by one case would otherwise still be there for
    // the next.
    QXSession::chapterTotalList() = {};
    send(20018, award(c.tollgate, c.firstWin, 0, true));
    // An empty list counts as not finished; the emptiness test comes first so that element 0 is
    // not read from it.
    EXPECT_EQ(!QXSession::chapterTotalList().empty() && QXSession::chapterTotalList()[0], c.finished)
        << "tollgate " << c.tollgate << (c.firstWin ? " first win" : "");
  }
}

TEST_F(AdventureProxyTest, TheAwardsCoolDownIsAppliedOnceAndARunOutOneLetsThePlayerFight) {
  struct Case {
    std::int32_t seconds;
    bool status;
    bool mayFight;
  };
  // The player may fight when the status says so or when no seconds are left: 0 s with false still
  // gives true, while 45 s with false gives false. The seconds are stored as sent in each case.
  for (const Case c : {Case{0, false, true}, Case{0, true, true}, Case{45, false, false}, Case{45, true, true}}) {
    send(20018, award(2, false, c.seconds, c.status));
    EXPECT_EQ(user.fightCoolStatus, c.mayFight) << c.seconds << " s, status " << c.status;
    EXPECT_EQ(user.fightCoolTime, c.seconds);
  }
}

TEST_F(AdventureProxyTest, TheManorLevelIsSetOnceFromTheAnswerAndTheLevelUpAnnouncedOnce) {
  tollgates();
  user.manorLvl = 2;
  Value body = award(3, true, 0, true);
  body.set("manor_lv", 3);
  // Tollgate 3 has is_level_up 3 in the table, the answer says LevelUp and manor_lv is 3 as well.
  // With three signs of the same step from 2 to 3, the counts of one below show that the level is
  // not raised or announced twice.
  body.set("awardUpdateInfo", Value::object({{"isFinishNewTollgate", true},
                                             {"award", Value::object({{"tollgateId", 3}, {"LevelUp", true}})}}));
  send(20018, body);
  EXPECT_EQ(user.manorLvl, 3);
  EXPECT_TRUE(QXSession::isManorLvlUp());
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "lvlUpComplete"), 1);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), std::string(QXGlobaldef::USER_LVL_CHANGE)), 1);
}

TEST_F(AdventureProxyTest, ARandomOfferIsNotImprovedWhenTheHeldOneIsAsGood) {
  // Makes an offer with ids counted from 1 and the given stars. The answer's randomMaxStar stays
  // at 6 whatever the list holds, which keeps it distinguishable from the best star of the list.
  const auto offer = [](std::vector<std::int32_t> stars) {
    Value list = Value::array({});
    for (std::size_t i = 0; i < stars.size(); ++i)
      list.push(Value::object({{"tollgateId", static_cast<std::int32_t>(i + 1)}, {"star", stars[i]}}));
    return Value::object({{"result", 888}, {"gold", 300}, {"randomTollgates", list}, {"randomMaxStar", 6}});
  };
  send(20011, offer({2, 5, 3}));
  send(20011, offer({5}));
  send(20011, offer({1, 7}));
  send(20011, offer({}));
  // The flag compares the best star of the new list with the one held. The first offer's 5 is an
  // improvement, 5 against 5 is not, 7 against 5 is, and an empty list counts as 0 against 7, so
  // it is not.
  EXPECT_EQ(heard, (std::vector<std::string>{"randomTollgatesComplete false", "randomTollgatesComplete true",
                                             "randomTollgatesComplete false", "randomTollgatesComplete true"}));
  ASSERT_TRUE(QXSession::randomTollgateInfo());
  EXPECT_EQ(QXSession::randomTollgateInfo()->maxStar, 0) << "an empty list";
  // This value is the answer's own randomMaxStar. It does not follow the lists, whose best stars
  // were 5, 5, 7 and 0.
  EXPECT_EQ(QXSession::randomFightMaxStarLevel(), 6);
}

TEST_F(AdventureProxyTest, AClearanceBecomesAStoredRecordAndItsKey) {
  // In this answer finishSmallTollgates is a single count, whereas the award sends an array under
  // the same name.
  send(20020, Value::object({{"result", 888},
                             {"logs", Value::object({{"winnerLogs", Value::array({})}, {"tollgateId", 4}})},
                             {"tollgateId", 4}, {"finishSmallTollgates", 5}, {"unsealTollgateCount", 6},
                             {"totalTollgateCount", 8}}));
  EXPECT_EQ(heard, std::vector<std::string>{"lookRecentClearanceComplete"});
  // The record is filed under the answer's tollgateId, and that id also becomes the first
  // sub-tollgate.
  const auto stored = manager.getRecentTollgateInfo(4);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->firstSubTollgateId, 4);
  EXPECT_EQ(stored->passSubTollgateNum, 5);
  EXPECT_EQ(stored->totalTollgateCount, 8);
  // Turning the record into a Value and back must keep its counts, since the tollgate popup is
  // opened with such a Value.
  EXPECT_EQ(QXTollgateBaseInfo::fromValue(stored->toValue()).unsealTollgateCount, 6);
}

TEST_F(AdventureProxyTest, TheFightKeySetsTheSessionAndTheCoolDown) {
  send(20010, Value::object({{"result", 888}, {"tollgateId", 2}, {"fightKey", "k-2"}, {"fightCoolStatus", false},
                             {"fightCoolTime", 20}, {"isRandom", false}}));
  EXPECT_EQ(BattleSession::currentTollgate(), 2);
  EXPECT_EQ(BattleSession::fightKey(), "k-2");
  EXPECT_FALSE(user.fightCoolStatus);
  EXPECT_EQ(user.fightCoolTimeCountTimer->interval(), 20);
  // The cool-down is applied here without fightCoolDownComplete being heard, unlike in the award
  // and the cool-down purchase.
  EXPECT_EQ(heard, std::vector<std::string>{"enterFightKeyComplete"});
}

TEST_F(AdventureProxyTest, PurchasesCarryTheirValuesIntoTheAccount) {
  send(20032, Value::object({{"result", 888}, {"buyEnergyPrice", 30}, {"gold", 480}, {"energy", 32},
                             {"energyRecoveryTime", 0}, {"buyEnergyNum", 1}}));
  EXPECT_EQ(user.gold(), 480);
  EXPECT_EQ(user.buyEnergyPrice, 30);
  EXPECT_EQ(user.energy, 32);
  EXPECT_EQ(user.buyEnergyNum, 1);
  send(20033, Value::object({{"result", 888}, {"gold", 470}, {"fightCoolTime", 0}, {"fightCoolStatus", true}}));
  EXPECT_EQ(user.gold(), 470);
  EXPECT_TRUE(user.fightCoolStatus);
  send(20181, Value::object({{"result", 888}, {"gold", 400}, {"randomStateNum", 4}, {"randomBuyCount", 2}}));
  EXPECT_EQ(user.randomStateNum, 4);
  // The answer's randomBuyCount of 2 is held as 3, one higher than sent.
  EXPECT_EQ(user.buyRandomStateNum, 3);
  // Two keys for three answers: the random-state purchase changes the account without firing a key
  // this fixture listens to.
  EXPECT_EQ(heard, (std::vector<std::string>{"buyEnergyResponse", "fightCoolDownComplete"}));
}

}  // namespace

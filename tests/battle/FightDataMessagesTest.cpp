// The fight-data manager's three messages: the fight-info answer files the
// local participant and the fight's values, the match push every member and
// the shared seed (keeping the box limits of the last answer), and the leave
// push marks a member or, for a stranger, changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/module/BattleSession.h"
#include "battle/module/QXBattleWarriorInfoManager.h"
#include "battle/module/QXFightDataManager.h"
#include "battle/module/QXFightPrincessInfoManager.h"
#include "core/QXFunctionManager.h"
#include "core/QXSession.h"
#include "tests/support/ContextFixture.h"

namespace {

using runtime::amf::Value;

class FightDataMessagesTest : public testsupport::ContextFixture {
 protected:
  FightDataMessagesTest() {
    QXSession::localUserID() = "me";
    fightData.listen(warriors, princesses);
    for (const char* key : {"recvFightInfoComplete", "recvMatchSucceedInfoComplete", "userLeaveBattle"})
      bus.registerFunction(key, QXFunctionId{this, key}, [this, key](const QXFunctionArgs&) { keys.push_back(key); });
  }
  ~FightDataMessagesTest() override {
    for (const char* key : {"recvFightInfoComplete", "recvMatchSucceedInfoComplete", "userLeaveBattle"})
      bus.removeFunction(key, QXFunctionId{this, key});
  }
  static Value member(const std::string& id) {
    return Value::object({{"userId", id},
                          {"warriors", Value::array({})},
                          {"princess", Value::array({Value::object({{"princessId", 1}, {"userPrincessId", 7}})})},
                          {"equipments", Value::array({})},
                          {"achievementData", Value::byteArray({})}});
  }
  void deliver(int id, const Value& body) { bus.executeFunction(std::to_string(id), body); }

  QXFunctionManager& bus = QXFunctionManager::instance();
  QXBattleWarriorInfoManager warriors;
  QXFightPrincessInfoManager princesses;
  QXFightDataManager fightData;
  std::vector<std::string> keys;
};

TEST_F(FightDataMessagesTest, TheFightInfoAnswerFilesTheLocalPlayerAndTheFightsValues) {
  Value answer = member("");
  answer.set("formulaVersion", 4);
  answer.set("star", 2);
  answer.set("boxArray", Value::array({3, 2, 1}));
  deliver(20005, answer);
  ASSERT_NE(fightData.getFightData("me"), nullptr) << "no user id: the local player";
  EXPECT_EQ(fightData.getFormulaVersion(), 4);
  EXPECT_EQ(fightData.getTollageStar(), 2);
  EXPECT_EQ(fightData.getMonsterBoxArray(), (std::vector<std::int32_t>{3, 2, 1}));
  EXPECT_EQ(princesses.getPrincessInfoList("me").size(), 1u);
  EXPECT_EQ(keys, (std::vector<std::string>{"recvFightInfoComplete"}));
}

TEST_F(FightDataMessagesTest, TheMatchPushFilesEveryMemberAndKeepsTheLastBoxLimits) {
  Value answer = member("me");
  answer.set("star", 2);
  answer.set("boxArray", Value::array({3, 2, 1}));
  deliver(20005, answer);
  deliver(31007, Value::object({{"tollgateId", 9},
                                {"usersInfo", Value::array({member("a"), member("b")})},
                                {"leaderUserId", "a"},
                                {"formulaVersion", 5},
                                {"difficulty", 3},
                                {"randomSeed", 0.375}}));
  EXPECT_EQ(fightData.getUserIdList(), (std::vector<std::string>{"a", "b"})) << "the last answer's player is gone";
  EXPECT_EQ(BattleSession::currentTollgate(), 9);
  EXPECT_EQ(fightData.getFightLeaderUserID(), "a");
  EXPECT_EQ(fightData.getRandomSeed(), 0.375);
  EXPECT_EQ(fightData.getDifficulty(), 3);
  EXPECT_EQ(fightData.getTollageStar(), 0);
  EXPECT_EQ(fightData.getMonsterBoxArray(), (std::vector<std::int32_t>{3, 2, 1}));
  EXPECT_EQ(keys.back(), "recvMatchSucceedInfoComplete");
}

TEST_F(FightDataMessagesTest, TheLeavePushMarksAMemberAndIgnoresAStranger) {
  deliver(31007, Value::object({{"tollgateId", 9}, {"usersInfo", Value::array({member("a")})}}));
  keys.clear();
  deliver(31020, Value::object({{"userId", "z"}}));
  EXPECT_TRUE(keys.empty());
  deliver(31020, Value::object({{"userId", "a"}}));
  EXPECT_TRUE(fightData.getFightData("a")->isLevelBattle);
  EXPECT_EQ(keys, (std::vector<std::string>{"userLeaveBattle"}));
}

// A second match push while a fight runs would pull its participants from
// under it: it is ignored whole (another tollgate, a tollgate of -3001, new
// members), and the fight's own values stay.
TEST_F(FightDataMessagesTest, AMatchPushDuringAFightChangesNothing) {
  deliver(31007, Value::object({{"tollgateId", 9}, {"usersInfo", Value::array({member("a"), member("b")})},
                                {"leaderUserId", "a"}, {"randomSeed", 0.375}}));
  QXSession::isInBattleModule() = true;
  keys.clear();
  deliver(31007, Value::object({{"tollgateId", -3001}, {"usersInfo", Value::array({member("c")})},
                                {"leaderUserId", "c"}, {"randomSeed", 0.5}}));
  QXSession::isInBattleModule() = false;
  EXPECT_EQ(fightData.getUserIdList(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(BattleSession::currentTollgate(), 9);
  EXPECT_EQ(fightData.getFightLeaderUserID(), "a");
  EXPECT_EQ(fightData.getRandomSeed(), 0.375);
  EXPECT_TRUE(keys.empty()) << "no second entry into the battle";
}

}  // namespace

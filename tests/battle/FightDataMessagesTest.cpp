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
#include "runtime/ThreadCpuTime.h"
#include "runtime/amf/Amf3.h"
#include "tests/support/ContextFixture.h"
#include "tests/templates/BattleTablesFixture.h"

namespace {

using runtime::amf::Value;

class FightDataMessagesTest : public battletables::BattleTablesFixture {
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

// What the server sends is counted as it stands on the wire: a value sent
// once and referred to N times counts N times. Each push goes through the
// codec, so the lists below are AMF3 references to one member or one entry
// (the whole push is a few kilobytes); a refused push files nobody, keeps
// why, still opens the battle (which fails with that reason) and costs
// almost nothing.
TEST_F(FightDataMessagesTest, APushOfMoreThanAFightAllowsIsRefusedBeforeAnythingIsBuilt) {
  ASSERT_EQ(loadText("tollgate_info.txt", "tollgate_id\tmap_id\ttype\tneed_user_num\n"
                                                            "3001\t821\t3\t2\n1\t821\t1\t0\n"),
            "");
  const auto shared = [](const Value& one, std::size_t n) { return Value::array(std::vector<Value>(n, one)); };
  const auto withList = [](Value user, const char* key, Value list) {
    user.set(key, std::move(list));
    return user;
  };
  const Value warrior = Value::object({{"warriorId", 10001}, {"userWarriorId", 5}, {"lvl", 1}});
  const Value equipment = Value::object({{"userEquipmentId", 1}, {"equipWarriorId", 5}, {"equipmentId", 1}});
  const Value princess = Value::object({{"princessId", 1}, {"userPrincessId", 7}});
  const Value bigMember = withList(member("a"), "warriors", shared(warrior, 4000));
  const struct {
    const char* name;
    std::int32_t tollgate;
    Value users;
    const char* refusal;  // none: filed
  } cases[] = {
      {"4000 references to a member of 4000 references to a warrior", 3001, shared(bigMember, 4000),
       "a match of 4000 members (at most 2)"},
      {"three members where the tollgate needs two", 3001, Value::array({member("a"), member("b"), member("c")}),
       "a match of 3 members (at most 2)"},
      {"nine members of a tollgate without a count", 1, shared(member("a"), 9), "a match of 9 members (at most 8)"},
      {"a member of 4000 warriors", 3001, Value::array({member("b"), bigMember}),
       "a participant with 4000 warriors (at most 64)"},
      {"a member of 10^4 equipment entries", 3001,
       Value::array({withList(member("a"), "equipments", shared(equipment, 10000))}),
       "a participant with 10000 equipments (at most 1024)"},
      {"a member of 10^4 princesses", 3001, Value::array({withList(member("a"), "princess", shared(princess, 10000))}),
       "a participant with 10000 princess (at most 64)"},
      {"the caps themselves", 3001,
       Value::array({withList(withList(member("a"), "warriors", shared(warrior, 64)), "equipments",
                              shared(equipment, 1024)),
                     member("b")}),
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string wire = runtime::amf::encode(
        Value::object({{"tollgateId", c.tollgate}, {"usersInfo", c.users}, {"leaderUserId", "a"}}));
    ASSERT_LT(wire.size(), 64u * 1024u) << "the lists go as references";
    deliver(31007, Value::object({{"tollgateId", 1}, {"usersInfo", Value::array({member("old")})}}));
    keys.clear();
    const auto before = runtime::threadCpuTime();
    deliver(31007, runtime::amf::decode(wire));
    // The fault this guards took over 12 s; a sanitized build on a busy machine needs about 0.5 s.
    EXPECT_LT(runtime::threadCpuTime() - before, std::chrono::milliseconds(2000));
    EXPECT_EQ(keys, (std::vector<std::string>{"recvMatchSucceedInfoComplete"})) << "the battle opens either way";
    EXPECT_EQ(BattleSession::currentTollgate(), c.tollgate);
    if (c.refusal) {
      EXPECT_EQ(fightData.refusal(), c.refusal);
      EXPECT_TRUE(fightData.getUserIdList().empty()) << "nobody filed, not even the last fight's";
      EXPECT_TRUE(warriors.getBattleWarriorInfoList("a").empty());
    } else {
      EXPECT_EQ(fightData.refusal(), std::nullopt);
      EXPECT_EQ(fightData.getUserIdList(), (std::vector<std::string>{"a", "b"}));
      ASSERT_EQ(warriors.getBattleWarriorInfoList("a").size(), 1u) << "64 references to one warrior are one";
    }
    warriors.removeAll();
  }
}

// The fight-info answer is one participant, under the same caps; the next
// answer that reads clears the refusal.
TEST_F(FightDataMessagesTest, AFightInfoAnswerOverTheCapsIsRefusedAndTheNextIsFiled) {
  Value answer = member("");
  answer.set("warriors", Value::array(std::vector<Value>(65, Value::object({{"userWarriorId", 1}}))));
  deliver(20005, runtime::amf::decode(runtime::amf::encode(answer)));
  EXPECT_EQ(fightData.refusal(), "a participant with 65 warriors (at most 64)");
  EXPECT_EQ(fightData.getFightData("me"), nullptr);
  EXPECT_EQ(keys, (std::vector<std::string>{"recvFightInfoComplete"}));
  deliver(20005, member(""));
  EXPECT_EQ(fightData.refusal(), std::nullopt);
  EXPECT_NE(fightData.getFightData("me"), nullptr);
}

}  // namespace

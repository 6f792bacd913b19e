/*
 * Checks how the power of the ready warriors is worked out and announced, and how login data fills
 * the warrior and princess lists. The fixture replaces the formula runner with one that records
 * each call and answers from its arguments, so a value passed to the final formula can be traced
 * back to its warrior. The final power is not calculated but taken from the power field, which a
 * test sets beforehand. A valuation reads the warriors that login has filled in, so login comes
 * first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "features/account/QXUserInfo.h"
#include "features/warriors/QXForceValuationSystem.h"
#include "features/princess/QXPrincessInfoManager.h"
#include "features/warriors/QXWarriorInfoManager.h"
#include "runtime/Loop.h"
#include "tests/battle/RecordFixture.h"
#include "ui/QXFadeMsgTip.h"

namespace {

using namespace recordtest;
using runtime::amf::Value;

// The loop outlives the context, whose shared count-down timer runs on it.
struct LoopHolder {
  // Must stay above loop, which is built from it; members are initialised in order of declaration.
  runtime::ManualClock clock;
  runtime::Loop loop{clock};
};

// LoopHolder has to remain the first base. Bases are built in the order listed and destroyed in
// reverse, so the loop exists before RecordFixture and is still there when that is torn down.
class ForceValuationTest : public LoopHolder, public RecordFixture {
 protected:
  ForceValuationTest() {
    // Warriors get their count-downs during login, so the timer needs its loop before any test
    // logs in.
    QXCountDownTimer::init(loop);
    // The warrior list is stored under this id, which is why the tests ask for list "7".
    QXSession::localUserID() = "7";
    messages("soulfighting\t战斗力\ncurrentAttack\t当前战斗力：${0}\n");
    QXForceValuationSystem::install(warriors, account);
    // Each warrior's shown values tell its level: attack 10 x lvl, speed lvl / 10, skill 1000 + lvl.
    QXRecordFormula::setRunner([this](std::string_view name, std::span<const formula::Arg> args) -> double {
      Call call{std::string(name), {}};
      for (const auto& a : args) call.args[std::string(a.key)] = a.value;
      calls.push_back(call);
      if (name == "warrior_attack_value_total") return 10 * call.args.at("warrior_lv");
      // Follows base_attack_speed rather than the level: a base of 1.5 gives the 0.1 that the slot
      // checks expect.
      if (name == "warrior_base_speed_total") return call.args.at("base_attack_speed") / 15;  // 0.1
      if (name == "warrior_skill_value_total") return 1000 + call.args.at("warrior_lv");
      // Every other formula, battle_effectiveness among them, answers with the value the test has
      // set.
      return power;
    });
  }

  // The training count-down of 0 makes each warrior finish cooling in the first timer period. An
  // impression matters only for festival warriors, so it defaults to 0.
  static Value warrior(int userWarriorId, int lvl, bool ready, int warriorId = 10001, int impression = 0) {
    return Value::object({{"warriorId", Value(warriorId)}, {"userWarriorId", Value(userWarriorId)},
                          {"lvl", Value(lvl)}, {"isReady", Value(ready)}, {"impression", Value(impression)},
                          {"trainingCountDown", Value(0)}, {"currentSkin", Value(1)}});
  }
  void login(std::vector<Value> list) {
    warriors.onRecvLoginWarriorInfo(Value::object({{"warriors", Value::array(std::move(list))}}));
  }

  QXWarriorInfoManager warriors;
  QXUserInfo account;
  // A double, so that a test can pass a fraction and see what becomes of it.
  double power = 0;
};

TEST_F(ForceValuationTest, OnlyTheFirstEightReadyWarriorsFillTheirKeys) {
  std::vector<Value> list;
  for (int n = 1; n <= 11; ++n) list.push_back(warrior(500 + n, n, n != 2));  // 2 is not ready
  login(std::move(list));
  power = 4321.9;
  // The fraction is dropped, not rounded: 4321.9 would round to 4322.
  EXPECT_EQ(QXForceValuationSystem::getCurrentForceValue(), 4321);
  const Args& args = lastCallOf("battle_effectiveness");
  // Eight slots with three values each: attack, speed and skill.
  ASSERT_EQ(args.size(), 24u);
  // Ready warriors in list order: levels 1, 3, 4, ..., 9 take k = 1 to 8; 10 and 11 are not counted.
  const int levels[] = {1, 3, 4, 5, 6, 7, 8, 9};
  for (int k = 1; k <= 8; ++k) {
    const std::string prefix = "warrior_" + std::to_string(k) + "_";
    EXPECT_EQ(args.at(prefix + "attack_value_total"), 10 * levels[k - 1]) << k;
    EXPECT_DOUBLE_EQ(args.at(prefix + "base_speed_total"), 0.1) << k;
    EXPECT_EQ(args.at(prefix + "skill_value_total"), 1000 + levels[k - 1]) << k;
  }
}

// Empty slots are passed as 0 instead of being left out, so the formula still receives all 24
// arguments.
TEST_F(ForceValuationTest, NoReadyWarriorStillRunsTheFormulaOnZeros) {
  login({warrior(501, 3, false)});
  QXForceValuationSystem::getCurrentForceValue();
  const Args& args = lastCallOf("battle_effectiveness");
  ASSERT_EQ(args.size(), 24u);
  for (const auto& [key, value] : args) EXPECT_EQ(value, 0) << key;
}

TEST_F(ForceValuationTest, ADeltaShowsTheSignedChangeAndStoresTheNewPower) {
  login({warrior(501, 3, true)});
  int announced = 0;
  QXFunctionManager::instance().registerFunction(QXGlobaldef::USER_FIGHT_CAP_CHANGE, QXFunctionId{this, &announced},
                                                 [&](const QXFunctionArgs&) { ++announced; });
  struct Case {
    int before, after;
    const char* text;
  };
  // The change is the new power minus the stored one, so 1200 to 1150 shows -50. An unchanged
  // power shows no tip and raises no event.
  const Case cases[] = {{1200, 1150, "战斗力-50"}, {1150, 1200, "战斗力+50"}, {1200, 1200, nullptr}};
  for (const auto& c : cases) {
    account.setFightCapability(c.before);
    // Reset only after the old power is set, so anything the setter itself announces is not
    // counted.
    announced = 0;
    const auto shown = QXFadeMsgTip::infos().size();
    power = c.after;
    QXForceValuationSystem::showDeltaForceValue();
    EXPECT_EQ(account.fightCapability(), c.after);
    if (c.text == nullptr) {
      EXPECT_EQ(QXFadeMsgTip::infos().size(), shown);
      EXPECT_EQ(announced, 0);
    } else {
      ASSERT_EQ(QXFadeMsgTip::infos().size(), shown + 1);
      // Looks for the change anywhere in the tip, which may hold other text around it.
      EXPECT_NE(QXFadeMsgTip::infos().back().info.txt0.find(c.text), std::string::npos)
          << QXFadeMsgTip::infos().back().info.txt0;
      EXPECT_EQ(announced, 1);
    }
  }
  EXPECT_EQ(QXForceValuationSystem::deltaText(-50), "战斗力-50");
  EXPECT_EQ(QXForceValuationSystem::deltaText(7), "战斗力+7");
}

// The first value decides whether a loot counts: -1 leaves it out, while 0 already counts. In the
// second set the row of hundreds is skipped, which leaves 1 + 10 = 11 up to 5 + 50 = 55.
TEST_F(ForceValuationTest, LootSumsCountOnlyEnshrinedLoot) {
  const QXLootStrengths none[] = {{-1, 5, 5, 5, 5, 5}, {-1, 1, 2, 3, 4, 5}};
  const QXLootAdd zero = QXForceValuationSystem::getLootAdd(none);
  EXPECT_EQ(zero.equipStrength + zero.equipSpeedStrength + zero.equipSkillStrength +
                zero.equipPrincessTriggerStrength + zero.equipEnergyGainStrength,
            0);
  const QXLootStrengths some[] = {{0, 1, 2, 3, 4, 5}, {-1, 100, 100, 100, 100, 100}, {4, 10, 20, 30, 40, 50}};
  const QXLootAdd sums = QXForceValuationSystem::getLootAdd(some);
  EXPECT_EQ(sums.equipStrength, 11);
  EXPECT_EQ(sums.equipSpeedStrength, 22);
  EXPECT_EQ(sums.equipSkillStrength, 33);
  EXPECT_EQ(sums.equipPrincessTriggerStrength, 44);
  EXPECT_EQ(sums.equipEnergyGainStrength, 55);
}

TEST_F(ForceValuationTest, LoginFillListsAndTheTrainingCountDown) {
  std::vector<std::string> cooled;
  QXFunctionManager::instance().registerFunction(QXWarriorInfo::COOL_COMPLETE, QXFunctionId{this, &cooled},
                                                 [&](const QXFunctionArgs& args) {
                                                   cooled.push_back(std::to_string(
                                                       args.get<std::shared_ptr<QXWarriorInfo>>(0)->userWarriorID()));
                                                 });
  // 10002 is a festival warrior (type 2): active once won over (impression 200), not before.
  login({warrior(501, 3, true), warrior(502, 4, false), warrior(503, 5, true, 10002, 200),
         warrior(504, 6, true, 10002, 199), warrior(505, 7, true, 99999)});
  ASSERT_NE(warriors.getWarriorInfoList("7"), nullptr);
  // The full list keeps all five, including 504 and 505, which the active list below leaves out.
  EXPECT_EQ(warriors.getWarriorInfoList("7")->size(), 5u);
  std::vector<int> active, ready;
  for (const auto& w : warriors.activeWarriorList()) active.push_back(w->userWarriorID());
  for (const auto& w : warriors.getRecruitList()) ready.push_back(w->userWarriorID());
  // 504 misses the needed impression by one, and 505 has warrior id 99999; being ready does not
  // bring either of them in.
  EXPECT_EQ(active, (std::vector<int>{501, 502, 503}));
  // Takes readiness on top of being active, so 502 drops out as well.
  EXPECT_EQ(ready, (std::vector<int>{501, 503}));
  EXPECT_EQ(warriors.getItemByUserWarriorId(502)->lvl(), 4);
  // 503 and 504 share warrior id 10002; the lookup gives the one that has been won over.
  EXPECT_EQ(warriors.getItemById(10002)->userWarriorID(), 503);
  EXPECT_EQ(warriors.getWarriorInfo("8", 501), nullptr);
  // Every count-down of 0 seconds completes within one 200 ms period, once.
  loop.advance(200);
  // The extra second would reveal a count-down that fires again. The total stays at five, one for
  // each warrior in the full list, active or not.
  loop.advance(1000);
  EXPECT_EQ(cooled.size(), 5u);
}

TEST_F(ForceValuationTest, OnlyARunningFestivalGivesAFestivalCountDown) {
  // These rows have to be in place before login, because festTimer is checked straight after it
  // without advancing the loop.
  fill(registry().warriorLoader,
       "warrior_id\ttype\tbegin_time\tend_time\n1\t1\t0\t0\n2\t2\t2013-1-30-0-0\t2013-2-6-23-59\n"
       "3\t2\t2020-1-1-0-0\t2030-1-1-0-0\n");
  login({warrior(501, 1, true, 1), warrior(502, 1, true, 2), warrior(503, 1, true, 3)});
  const auto& list = *warriors.getWarriorInfoList("7");
  EXPECT_EQ(list[0]->festTimer, nullptr);  // an ordinary warrior
  EXPECT_EQ(list[1]->festTimer, nullptr);  // a festival that has ended
  ASSERT_NE(list[2]->festTimer, nullptr);
  EXPECT_GT(list[2]->festTimer->interval(), 0);
}

TEST_F(ForceValuationTest, PrincessLoginFillMarksTheReadyOnes) {
  QXPrincessInfoManager princesses;
  // princess describes the princesses owned, while princessInfo lists the ids of those that are
  // ready. Here only 2 is listed, so 1 is kept but not ready.
  princesses.onRecvLoginPrincessInfo(Value::object(
      {{"princess", Value::array({Value::object({{"princessId", Value(1)}, {"skill4Point", Value(2)}}),
                                  Value::object({{"princessId", Value(2)}})})},
       {"princessInfo", Value::array({Value(2)})}}));
  ASSERT_EQ(princesses.getPrincessList().size(), 2u);
  EXPECT_FALSE(princesses.getPrincessList()[0]->isReady());
  EXPECT_EQ(princesses.getPrincessList()[0]->talentSkillPoint(), 2);
  EXPECT_TRUE(princesses.getPrincessById(2)->isReady());
  // A second fill replaces the first instead of adding to it: without a princess entry the list
  // ends up empty.
  princesses.onRecvLoginPrincessInfo(Value::object({{"princessInfo", Value::array({})}}));
  EXPECT_TRUE(princesses.getPrincessList().empty());
}

}  // namespace

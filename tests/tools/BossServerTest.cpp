/*
 * Tests the dev server's boss fight: starting and ending it, its cool-down, paid inspires, the
 * damage ranking and the push that ends a fight when the window closes. Handlers are called
 * straight from the table on two accounts, and the clock is a member that the tests set. A fight
 * goes from start to end, the end begins the cool-down, and the next start has to wait it out or
 * pay to clear it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "network/ProtocolErrorCode.h"
#include "network/QXUpwardProtocol.h"
#include "tests/support/PinnedZone.h"
#include "tools/devserver/AccountState.h"
#include "tools/devserver/Boss.h"

namespace {

using runtime::amf::Value;
using Up = QXUpwardProtocol;
using E = ProtocolErrorCode;

// 2014-01-17 in UTC+8 at H:M.
std::int64_t at(int hour, int minute) { return 1389888000000 + (hour * 60 + minute) * 60'000LL; }

// 100 gold covers the 20 for a clearing. bossAwardState starts at 1 so that the ranking test can
// see the end of a fight turn it to 0.
DevScenario::Account account(const char* userid, const char* name) {
  DevScenario::Account a;
  a.userid = userid;
  a.loginParts = {nlohmann::json{{"gold", 100}, {"manorLvl", 40}, {"userName", name}},
                  nlohmann::json{{"bossAwardState", 1}}};
  return a;
}

// The boss answers with one window 12:00-13:00 and two accounts.
class BossServer : public ::testing::Test {
 protected:
  void SetUp() override {
    auto book = std::make_shared<boss::BossBook>();
    // Windows are given in minutes of the day, so 12:00 to 13:00 is 720 to 780.
    book->windows = {{12 * 60, 13 * 60}};
    // The last function names the accounts to be ranked. It hands out pointers to this fixture's
    // members, which live as long as the handler table beside them.
    boss::addHandlers(table, book, [this] { return now; }, [this] {
      return std::vector<const AccountState*>{&me, &other};
    });
  }
  // Speaks for the account me; requests from other go through the table directly.
  HandlerAnswer ask(std::int32_t id, Value body = Value::object()) { return table.at(id)(me, body); }
  // A refused request gives -1, so a comparison with an expected amount fails instead of reading a
  // body that is not there.
  static std::int32_t field(const HandlerAnswer& a, const char* key) { return a.body ? (*a.body)[key].toInt() : -1; }

  // POSIX zone strings count hours west of Greenwich as positive, so CST-8 means UTC+8, the zone
  // in which at() gives its times. Pinning it keeps the noon window from depending on the
  // machine's own zone.
  testsupport::PinnedZone zone{"CST-8"};
  std::int64_t now = at(12, 10);
  AccountState me{account("10001", "演示玩家")};
  AccountState other{account("10002", "林间游侠")};
  HandlerTable table;
};

TEST_F(BossServer, AFightStartsOnlyInsideTheWindowAndOutsideTheCoolDown) {
  now = at(11, 55);
  EXPECT_EQ(ask(Up::BOSS_BATTLE_START).error, E::BOSS_BATTLE_NOT_BEGIN);
  EXPECT_EQ(ask(Up::BOSS_BATTLE_END, Value::object({{"hurtValue", 10}})).error, E::BOSS_BATTLE_DONT_END)
      << "no end without a start";
  now = at(12, 10);
  const HandlerAnswer start = ask(Up::BOSS_BATTLE_START);
  ASSERT_TRUE(start.body);
  EXPECT_EQ(field(start, "manorLvlAvg"), 40);
  // The damage arrives with a fraction and is cut, not rounded: 4321.7 becomes 4321. The cool-down
  // of 300 seconds counts from this end.
  const HandlerAnswer end = ask(Up::BOSS_BATTLE_END, Value::object({{"hurtValue", 4321.7}, {"battleState", true}}));
  EXPECT_EQ(field(end, "battleCd"), 300);
  EXPECT_EQ(field(end, "battleCount"), 1);
  EXPECT_EQ(field(end, "hurtValue"), 4321);
  EXPECT_TRUE((*end.body)["battleState"].toBool());
  // One minute of the 300 seconds passes, which leaves 240.
  now += 60'000;
  EXPECT_EQ(field(ask(Up::BOSS_BATTLE_INFO), "battleCd"), 240) << "the cool-down runs on the server's clock";
  EXPECT_EQ(ask(Up::BOSS_BATTLE_START).error, E::BOSS_BATTLE_COOL_TIME_CD);
  // Clearing costs 20 gold and lets the next fight start.
  const HandlerAnswer cleared = ask(Up::CLEAR_BOSS_BATTLE_CD);
  EXPECT_EQ(field(cleared, "gold"), 80);
  EXPECT_EQ(field(cleared, "battleCd"), 0);
  // Starting sets no cool-down of its own, so the clearing that follows finds nothing to clear and
  // is refused.
  EXPECT_TRUE(ask(Up::BOSS_BATTLE_START).body);
  EXPECT_EQ(ask(Up::CLEAR_BOSS_BATTLE_CD).error, E::DONT_CLEAR_BOSS_BATTLE_CD) << "nothing left to clear";
}

TEST_F(BossServer, InspiresCostMoreEachTimeUpToTenAndNeedTheGold) {
  me.set("gold", 10000);
  for (std::int32_t bought = 0; bought < boss::INSPIRE_MAX; ++bought) {
    const HandlerAnswer a = ask(Up::BOSS_BATTLE_BUY_INSPIRE);
    ASSERT_TRUE(a.body) << bought;
    EXPECT_EQ(field(a, "inspireCount"), bought + 1);
  }
  // The ten prices add up to 550, which is 10 + 20 + ... + 100.
  EXPECT_EQ(me.getInt("gold"), 10000 - 550);
  EXPECT_FALSE(ask(Up::BOSS_BATTLE_BUY_INSPIRE).body) << "the eleventh";
  other.set("gold", 5);
  EXPECT_FALSE(table.at(Up::BOSS_BATTLE_BUY_INSPIRE)(other, Value::object()).body) << "5 gold for a 10-gold inspire";
  EXPECT_EQ(other.getInt("gold"), 5);
}

TEST_F(BossServer, TheRankingHoldsAccountsAndBotsHighestFirst) {
  for (AccountState* s : {&me, &other}) {
    ASSERT_TRUE(table.at(Up::BOSS_BATTLE_START)(*s, Value::object()).body);
    // The account that fights first gets the lower damage, so a list in order of fighting would
    // fail the check below.
    const double hurt = s == &me ? 40000 : 60000;
    ASSERT_TRUE(table.at(Up::BOSS_BATTLE_END)(*s, Value::object({{"hurtValue", hurt}})).body);
  }
  const HandlerAnswer list = ask(Up::BOSS_RANK_LIST);
  ASSERT_TRUE(list.body);
  const Value& rows = (*list.body)["bossRankArr"];
  // Two accounts and three bots. With 60000 other leads and with 40000 me is third, one bot
  // between them, so accounts and bots are sorted as one list.
  ASSERT_EQ(rows.size(), 5U);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < rows.size(); ++i) names.push_back(rows.at(i)["userName"].toText());
  EXPECT_EQ(names, (std::vector<std::string>{"林间游侠", "勇者阿强", "演示玩家", "月光骑士", "<b>风</b>之子"}));
  EXPECT_EQ(field(list, "myRank"), 3);
  EXPECT_EQ(field(list, "myHurt"), 40000);

  EXPECT_EQ(me.getInt("bossAwardState"), 0) << "an ended fight leaves a rank award to claim";
}

}  // namespace

namespace {

TEST_F(BossServer, AFightStillRunningAtTheWindowsEndIsToldToEnd) {
  now = at(12, 10) + 30'500;  // 12:10:30.5, so 49 min 29.5 s before 13:00
  HandlerAnswer start = ask(Up::BOSS_BATTLE_START);
  ASSERT_TRUE(start.body);
  ASSERT_EQ(start.later.size(), 1u);
  // This refers to an element inside start, so start has to outlive the last use of push.
  HandlerAnswer::Later& push = start.later.front();
  EXPECT_EQ(push.delayMs, (49 * 60 + 29) * 1000 + 500);
  EXPECT_EQ(push.protocolId, Up::BOSS_BATTLE_COMPEL_END_COMMAND);
  // The push carries a function instead of a finished body: it is asked when the push falls due
  // and looks at the account as it is then. While the fight still runs it gives a body.
  const auto body = push.body(me);
  ASSERT_TRUE(body);
  EXPECT_EQ((*body)["result"].toInt(), 888);
  // Ended before the window's end: the push has nothing to say, even after a new start of the next window.
  ASSERT_TRUE(ask(Up::BOSS_BATTLE_END, Value::object({{"hurtValue", 10}})).body);
  EXPECT_FALSE(push.body(me));
  // Lifts the cool-down directly so that a second fight can start without moving the clock. The
  // old push must stay silent although a fight is running again, because it belongs to the first
  // start; a plain check for a running fight would not be enough.
  me.bossCoolUntilMs = 0;
  ASSERT_TRUE(ask(Up::BOSS_BATTLE_START).body);
  EXPECT_FALSE(push.body(me));
}

}  // namespace

/*
 * Drives the dev server's award handlers through a table keyed by protocol id, with a small
 * hand-made gift book, one account and a clock that the tests move by hand. SetUp registers the
 * handlers and logs the account in; after that ask sends a request, and the tests read both the
 * answer and the account state it left behind. An answer with a body is a grant, one without is a
 * refusal. Requests within a test share the account, so their order matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "tools/devserver/AccountState.h"
#include "tools/devserver/Awards.h"

namespace {

using runtime::amf::Value;
using Up = QXUpwardProtocol;
using Down = QXDownwardProtocol;

constexpr std::int64_t kDay = 86400000;
// One hour past a UTC midnight, 20000 whole days after the Unix epoch, so a few seconds added to
// the clock stay within the same UTC day.
constexpr std::int64_t kMonday = 20000 * kDay + 3600000;

class AwardsServer : public ::testing::Test {
 protected:
  // The starting values decide the outcomes below: a run of three days makes the next claim day 4,
  // six novice awards taken make the next one day 7, and online award 1 is 0.1 minute away.
  static DevScenario::Account account() {
    DevScenario::Account a;
    a.userid = "10001";
    a.loginParts = {nlohmann::json{{"gold", 500}, {"silver", 5000}, {"energy", 50}, {"gameVipLevel", 1},
                                   {"succesiveDays", 3}, {"isSuccessiveAward", false}, {"isVipDailyAward", false},
                                   {"isAmbritDailyAward", false}, {"lastSuccessiveTime", 0},
                                   {"nextAwardTime", 0.1}, {"currentOnlineId", 1}, {"onlineAward", {{"$bytes", {0}}}},
                                   {"firstRechargeAwardState", 0}},
                    nlohmann::json{{"isHasMenu", true}, {"isAward", false}, {"noviceAwardCount", 6}}};
    return a;
  }
  void SetUp() override {
    auto book = std::make_shared<awards::AwardBook>();
    // The day is part of the gift id, so the amount paid tells which day was granted: day 4 is
    // gift 1104, worth 40 gold. The novice ids 1201 to 1207 get no entry in gifts, so a novice
    // claim leaves the totals alone.
    for (std::int32_t d = 1; d <= 7; ++d) {
      book->dayGift[d] = 1100 + d;
      book->noviceDayGift[d] = 1200 + d;
      book->gifts[1100 + d] = {10 * d, 0, 0};
    }
    // Distinct amounts keep the sources apart: the VIP claim adds 5 gold, the first recharge 100
    // gold, and online award 1 adds 200 silver.
    book->gifts[1301] = {5, 0, 0};
    book->gifts[1401] = {100, 5000, 0};
    book->onlineGift = {{1, 1501}, {2, 1502}};
    book->onlineMinutes = {{1, 5}, {2, 10}};
    book->gifts[1501] = {0, 200, 0};
    // The clock is a function that reads the member now, so changing now in a test moves time for
    // handlers that are already registered.
    awards::addHandlers(table, book, [this] { return now; });
    awards::beginLogin(state, now);
  }
  HandlerAnswer ask(std::int32_t id, Value body = Value::object({})) { return table.at(id)(state, body); }

  std::int64_t now = kMonday;
  AccountState state{account()};
  HandlerTable table;
};

TEST_F(AwardsServer, ClaimsAreGrantedOnceADayAndRefusedWhenTakenOrNotDue) {
  struct Case {
    const char* name;
    std::int32_t id;
    Value body;
    bool granted;
  };
  // The rows run in order on one account: an "again" row is refused because the row above it took
  // the award.
  const Case cases[] = {
      {"seven-day day", Up::SUCCESSIVE_AWARD, Value::object({}), true},
      {"seven-day day again", Up::SUCCESSIVE_AWARD, Value::object({}), false},
      {"VIP", Up::VIP_AMBRIT_DAILY_AWARD, Value::object({{"type", Value(1)}}), true},
      {"VIP again", Up::VIP_AMBRIT_DAILY_AWARD, Value::object({{"type", Value(1)}}), false},
      {"Ambrit without a membership", Up::VIP_AMBRIT_DAILY_AWARD, Value::object({{"type", Value(2)}}), false},
      {"unknown type", Up::VIP_AMBRIT_DAILY_AWARD, Value::object({{"type", Value(7)}}), false},
      {"novice day 7", Down::NOVICE_AWARD, Value::object({}), true},
      {"novice day after the novice period", Down::NOVICE_AWARD, Value::object({}), false},
      {"first recharge before a recharge", Up::RECEIVE_RECHARGE_AWARD, Value::object({{"type", Value(1)}}), false},
      {"online award before its time", Up::ONLINE_AWARD, Value::object({{"id", Value(1)}}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ask(c.id, c.body).body.has_value(), c.granted);
  }
  EXPECT_EQ(state.getInt("succesiveDays"), 4);
  // Day 4 pays 40 and the VIP gift 5; the refused rows must add nothing.
  EXPECT_EQ(state.getInt("gold"), 500 + 40 + 5);
  EXPECT_FALSE(state.get("isHasMenu").get<bool>());

  // A new day opens the day's awards again; a missed day starts the run again.
  now += kDay;
  awards::beginLogin(state, now);
  EXPECT_FALSE(state.get("isSuccessiveAward").get<bool>());
  EXPECT_FALSE(state.get("isVipDailyAward").get<bool>());
  // The last claim was the day before, so login keeps the run at 4. The count rises with the claim
  // that follows, not with the login.
  EXPECT_EQ(state.getInt("succesiveDays"), 4);
  const HandlerAnswer fifth = ask(Up::SUCCESSIVE_AWARD);
  ASSERT_TRUE(fifth.body);
  EXPECT_EQ((*fifth.body)["succesiveDays"].toInt(), 5);
  // The last claim is now three days back, so the login itself puts the run back to 0.
  now += 3 * kDay;
  awards::beginLogin(state, now);
  EXPECT_EQ(state.getInt("succesiveDays"), 0);
}

TEST_F(AwardsServer, TheOnlineAwardIsDueAfterItsTimeAndNamesTheNextOne) {
  now += 3000;  // 0.1 minute is 6 s: not yet, even with the leeway
  EXPECT_FALSE(ask(Up::ONLINE_AWARD, Value::object({{"id", Value(1)}})).body);
  // Five seconds after login the award is still one second short of its six, and the leeway lets
  // it through. The refusal at three seconds shows that the leeway is smaller than three.
  now += 2000;
  EXPECT_FALSE(ask(Up::ONLINE_AWARD, Value::object({{"id", Value(2)}})).body) << "not the current award";
  EXPECT_FALSE(ask(Up::ONLINE_AWARD, Value::object({{"id", Value(0)}})).body);
  const HandlerAnswer answer = ask(Up::ONLINE_AWARD, Value::object({{"id", Value(1)}}));
  ASSERT_TRUE(answer.body);
  EXPECT_EQ((*answer.body)["nextOnlineId"].toInt(), 2);
  EXPECT_EQ((*answer.body)["nextAwardTime"].toInt(), 10);
  // Award 1 is recorded in the top bit of the first byte, which turns 0 into 0x80.
  EXPECT_EQ((*answer.body)["onlineAward"].bytes(), (runtime::amf::Bytes{0x80}));
  EXPECT_EQ(state.getInt("silver"), 5200);
  EXPECT_FALSE(ask(Up::ONLINE_AWARD, Value::object({{"id", Value(1)}})).body) << "taken";
  EXPECT_FALSE(ask(Up::ONLINE_AWARD, Value::object({{"id", Value(2)}})).body) << "ten minutes to wait";
}

TEST_F(AwardsServer, TheFirstRechargeGiftWaitsForARechargeAndIsTakenOnce) {
  // The state is 0 before a recharge, 1 while the gift can be claimed and 2 once it is taken;
  // setting 1 takes the place of a real recharge.
  state.set("firstRechargeAwardState", 1);
  const HandlerAnswer answer = ask(Up::RECEIVE_RECHARGE_AWARD, Value::object({{"type", Value(1)}}));
  ASSERT_TRUE(answer.body);
  EXPECT_EQ((*answer.body)["firstRechargeAwardState"].toInt(), 2);
  EXPECT_EQ(state.getInt("gold"), 600);
  EXPECT_EQ(ask(Up::RECEIVE_RECHARGE_AWARD, Value::object({{"type", Value(1)}})).error, awards::AWARD_TAKEN);
}

}  // namespace

/*
 * Checks the trials of the dev server by calling its handlers on accounts built in memory. The
 * handlers depend on order: a start opens a run, NEXT reports each wave, END settles the run by
 * those reports, and the gift claim then reads the best wave that END stored. One test covers how
 * a start is paid for, the other follows a whole run through to its gift.
 */
#include <gtest/gtest.h>

#include "network/QXUpwardProtocol.h"
#include "tools/devserver/AccountState.h"
#include "tools/devserver/Trials.h"

namespace {

using runtime::amf::Value;
using Up = QXUpwardProtocol;

DevScenario::Account account(int runs, int vip, int gold, int best) {
  DevScenario::Account a;
  a.userid = "10001";
  a.loginParts = {nlohmann::json{{"gold", gold}, {"silver", 1000}, {"gameVipLevel", vip}, {"trialsCount", runs},
                                 {"todayBuyTrialsCount", 0}, {"trialsMaxBatch", best}, {"trialsScore", 0},
                                 {"trialsAwardIndex", 0}, {"honourPoint", 50}}};
  return a;
}

class TrialsServer : public ::testing::Test {
 protected:
  void SetUp() override { trials::addHandlers(table); }
  HandlerAnswer ask(AccountState& state, std::int32_t id, Value body = Value::object()) { return table.at(id)(state, body); }
  HandlerTable table;
};

TEST_F(TrialsServer, AStartTakesARunOrBuysOneAndIsRefusedWithoutEither) {
  struct Case {
    int runs, vip, gold;
    bool starts;
    int goldAfter, runsAfter, boughtAfter;
  };
  // A free run is used before any gold. Without one, VIP 0 may not buy, while VIP 1 pays 20 gold
  // (100 to 80); with only 10 gold nothing changes.
  for (const Case& c : {Case{1, 0, 100, true, 100, 0, 0}, Case{0, 0, 100, false, 100, 0, 0},
                        Case{0, 1, 100, true, 80, 0, 1}, Case{0, 1, 10, false, 10, 0, 0}}) {
    // A new account for each case, so that no purchase carries over to the next.
    AccountState state{account(c.runs, c.vip, c.gold, 12)};
    const HandlerAnswer start = ask(state, Up::CLASS_TRIALS_START);
    EXPECT_EQ(start.body.has_value(), c.starts) << c.runs << "/" << c.vip << "/" << c.gold;
    EXPECT_EQ(state.getInt("gold"), c.goldAfter);
    EXPECT_EQ(state.getInt("trialsCount"), c.runsAfter);
    EXPECT_EQ(state.getInt("todayBuyTrialsCount"), c.boughtAfter);
    if (!c.starts) continue;
    // The start lies five waves below the best: 12 gives 7 here, and 8 gives 3 in the next test.
    EXPECT_EQ((*start.body)["startBatch"].toInt(), 7);
    EXPECT_EQ((*start.body)["tollgateId"].toInt(), trials::TRIALS_TOLLGATE);
    // A second purchase on VIP 1 is refused: one a day.
    if (c.vip == 1) {
      EXPECT_FALSE(ask(state, Up::CLASS_TRIALS_START).body);
    }
  }
}

TEST_F(TrialsServer, TheEndIsHeldToTheReportedWavesAndGiftsFollowTheBestWave) {
  AccountState state{account(2, 0, 100, 8)};
  EXPECT_FALSE(ask(state, Up::CLASS_TRIALS_END, Value::object({{"currentBatch", 9}})).body) << "no end without a start";
  ASSERT_TRUE(ask(state, Up::CLASS_TRIALS_START).body);  // from wave 3
  // Reports the waves one after another from the starting wave; the last of them is the ceiling
  // for what END accepts.
  for (int wave : {3, 4, 5, 6, 7, 8, 9, 10, 11}) ASSERT_TRUE(ask(state, Up::CLASS_TRIALS_NEXT, Value::object({{"currentBatch", wave}})).body);
  // Claiming wave 40 counts as the last reported wave, 11: nine waves passed from 3.
  const HandlerAnswer end = ask(state, Up::CLASS_TRIALS_END, Value::object({{"currentBatch", 40}, {"lastBatchTick", 12}}));
  ASSERT_TRUE(end.body);
  EXPECT_EQ((*end.body)["currentBatch"].toInt(), 11);
  // Nine waves at 100 silver and 10 honour each: 1000 + 900 = 1900 silver and 50 + 90 = 140
  // honour.
  EXPECT_EQ((*end.body)["addSilver"].toInt(), 900);
  EXPECT_EQ((*end.body)["addHonourPoint"].toInt(), 90);
  EXPECT_EQ((*end.body)["honourPoint"].toInt(), 140);
  // The run beat the earlier best of 8, so the record moves to 11, which the gift claim below
  // relies on.
  EXPECT_EQ((*end.body)["trialsMaxBatch"].toInt(), 11);
  EXPECT_EQ(state.getInt("silver"), 1900);
  // Wave 11 earns gift 1 only.
  const HandlerAnswer gift = ask(state, Up::CLASS_TRIALS_BATCH_AWARD);
  ASSERT_TRUE(gift.body);
  EXPECT_EQ((*gift.body)["trialsAwardIndex"].toInt(), 1);
  EXPECT_EQ((*gift.body)["gifts"].at(0).toInt(), trials::GIFT_BASE + 1);
  // The gift adds 1000 silver to the 1900 from the run.
  EXPECT_EQ(state.getInt("silver"), 2900);
  // The award index is already 1 and wave 11 reaches no further gift, so a second claim gets
  // nothing.
  EXPECT_FALSE(ask(state, Up::CLASS_TRIALS_BATCH_AWARD).body);
}

}  // namespace

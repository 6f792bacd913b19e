/*
 * Sends warrior page requests straight to the dev server's handler functions, with no network in
 * between, and checks both the answer and the account state left behind. The fixture builds a
 * fresh account, a handler table and a hand-moved clock for a test; ask() runs a handler, result()
 * reduces its answer to one code, and warrior() reads the stored row. Steps inside a test share
 * that state, so their order matters: money spent, levels gained and countdowns started by one
 * request are the starting point of the next.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "network/QXUpwardProtocol.h"
#include "tools/devserver/WarriorPages.h"

namespace {

namespace amf = runtime::amf;
using json = nlohmann::json;
using Up = QXUpwardProtocol;

// The dev server's page answers on one account: 501 ready at level 11 with
// 600 experience, 502 ready, 503 not ready; manor 12, VIP 1 (150 recharged).
class WarriorPagesTest : public ::testing::Test {
 protected:
  // The handlers read the time through this lambda at call time, so a test that moves nowMs_ moves
  // the server's clock without waiting or registering again.
  WarriorPagesTest() : state_(account()) { warriorpages::addHandlers(handlers_, [this] { return nowMs_; }); }
  static DevScenario::Account account() {
    DevScenario::Account a;
    a.userid = "10001";
    // The four potentials differ (10, 9, 11, 8), so an answer that mixed two of them up would
    // show. A countdown of 0 leaves the warrior free to train.
    const auto warrior = [](int id, int lvl, int exp, bool ready) {
      return json{{"warriorId", 10001}, {"userWarriorId", id}, {"lvl", lvl}, {"exp", exp}, {"isReady", ready},
                  {"trainingCountDown", 0}, {"attackPotential", 10}, {"skillPotential", 9},
                  {"hitPointPotential", 11}, {"defencePotential", 8}};
    };
    // Account numbers come in the first login part and the warrior list in the second; the tests
    // read both through one state, by field name.
    a.loginParts = {json{{"manorLvl", 12}, {"gold", 500}, {"silver", 5000}, {"rechargeGold", 150},
                         {"addTrainSlot", 0}, {"speedTrainingCount", 0}},
                    json{{"warriors", json::array({warrior(501, 11, 600, true), warrior(502, 5, 0, true),
                                                   warrior(503, 5, 0, false)})}}};
    return a;
  }
  // at() throws for an id without a registered handler, so a forgotten registration fails the test
  // at once.
  HandlerAnswer ask(std::int32_t id, amf::Value body) { return handlers_.at(id)(state_, body); }
  // An answer without a body gives its error code, one with a body the result field, 888 on
  // success. Folding both into one number lets a test compare either outcome the same way.
  static std::int32_t result(const HandlerAnswer& a) { return a.body ? (*a.body)["result"].toInt() : a.error; }
  // The row is read anew from the state on each call and returned as a copy, so take it after the
  // request under test. An unknown id gives a null json, which equals none of the values compared
  // here.
  json warrior(int id) const {
    for (const json& w : state_.get("warriors"))
      if (w["userWarriorId"] == id) return w;
    return nullptr;
  }
  static amf::Value train(int id, int type) { return amf::Value::object({{"userWarriorId", id}, {"trainType", type}}); }

  // Milliseconds, while the countdowns in the rows are in seconds: an hour is 3600 * 1000 here and
  // 3600 there.
  std::int64_t nowMs_ = 1'000'000;
  HandlerTable handlers_;
  AccountState state_;
};

TEST_F(WarriorPagesTest, TrainingLevelsUpChargesAndCountsDownUntilCleared) {
  const HandlerAnswer trained = ask(Up::WARRIOR_TRAIN, train(501, 2));
  ASSERT_EQ(result(trained), 888) << trained.why;
  const amf::Value& body = *trained.body;
  // 30 a manor level: 600 + 360 = 960, 710 to level 12, then 250 left (one short of 770 would be the cap).
  EXPECT_EQ(body["addExp"].toInt(), 360);
  EXPECT_EQ(body["addLvl"].toInt(), 1);
  EXPECT_EQ(body["lvl"].toInt(), 12);
  EXPECT_EQ(body["exp"].toInt(), 250);
  // The level before the gain sets the price: 100 + 11 * 20 = 320, where level 12 would have cost
  // 340.
  EXPECT_EQ(body["silver"].toInt(), 5000 - 320) << "100 + 20 a warrior level";
  EXPECT_EQ(body["trainingCountDown"].toInt(), 8 * 3600);
  EXPECT_EQ(warrior(501)["lvl"], 12) << "kept for the next login";
  // The eight hours just started block the other training types too. The refusal must not take
  // gold, as the 500 are needed whole for the clear below.
  EXPECT_EQ(result(ask(Up::WARRIOR_TRAIN, train(501, 4))), warriorpages::IN_TRAINING);

  nowMs_ += 3600 * 1000;
  // Brings the stored countdown up to the clock: 8 hours less one leaves 25200 seconds.
  warriorpages::updateCountDowns(state_, nowMs_);
  EXPECT_EQ(warrior(501)["trainingCountDown"], 7 * 3600) << "the next login counts on";

  // Clearing is priced by the time left, not by the full eight hours: 7 * 5 = 35. A few seconds
  // less would still count as seven started hours.
  const HandlerAnswer cleared = ask(Up::WARRIOR_TRAIN_CLEAR, amf::Value::object({{"userWarriorId", 501}}));
  ASSERT_EQ(result(cleared), 888) << cleared.why;
  EXPECT_EQ((*cleared.body)["gold"].toInt(), 500 - 35) << "7 started hours at 5 gold";
  EXPECT_EQ((*cleared.body)["speedTrainingCount"].toInt(), 1);
  // The countdown is 0 by now, so this must be refused without a charge; the 465 gold expected
  // further down depend on it.
  EXPECT_EQ(result(ask(Up::WARRIOR_TRAIN_CLEAR, amf::Value::object({{"userWarriorId", 501}}))),
            warriorpages::CANNOT_TRAIN)
      << "nothing left to clear";
  // At the manor level with 250 of 770 the gold training is capped one short of level 13.
  const HandlerAnswer capped = ask(Up::WARRIOR_TRAIN, train(501, 5));
  // The clear above is what lets this training start. The gain would carry 250 past 770, but the
  // warrior may not outgrow manor level 12, so the experience stops at 770 - 1 = 769. The 20 gold
  // are taken even so.
  ASSERT_EQ(result(capped), 888) << capped.why;
  EXPECT_EQ((*capped.body)["lvl"].toInt(), 12);
  EXPECT_EQ((*capped.body)["exp"].toInt(), 769);
  EXPECT_EQ((*capped.body)["gold"].toInt(), 465 - 20);
  EXPECT_EQ((*capped.body)["trainingCountDown"].toInt(), 24 * 3600);
}

TEST_F(WarriorPagesTest, TrainingRefusals) {
  struct Case {
    const char* what;
    amf::Value request;
    std::int32_t result;
  };
  // Each row fails for one reason: 503 is held but not ready, while 502 is ready and fails for its
  // type. Refusals leave the account alone, so the rows can share it.
  const Case cases[] = {
      {"a warrior not held", train(999, 2), warriorpages::NOT_HELD},
      {"a warrior not ready", train(503, 2), warriorpages::CANNOT_TRAIN},
      {"an unknown type", train(502, 3), warriorpages::CANNOT_TRAIN},
  };
  for (const auto& c : cases) EXPECT_EQ(result(ask(Up::WARRIOR_TRAIN, c.request)), c.result) << c.what;
  // A level 5 warrior costs 100 + 5 * 20 = 200 silver, so 100 is short. The 500 gold are still
  // there, which shows that the silver training does not fall back on gold.
  state_.set("silver", 100);
  EXPECT_EQ(result(ask(Up::WARRIOR_TRAIN, train(502, 2))), warriorpages::NOT_ENOUGH_SILVER);
  // Type 4 is paid in gold, so its refusal names gold although silver is short as well.
  state_.set("gold", 5);
  EXPECT_EQ(result(ask(Up::WARRIOR_TRAIN, train(502, 4))), warriorpages::NOT_ENOUGH_GOLD);
  EXPECT_EQ(warrior(502)["exp"], 0) << "a refusal changes nothing";
}

TEST_F(WarriorPagesTest, SlotsByVipLevelAndTheVipSevenExtra) {
  // Indexed by VIP level: 4 slots at level 0, 5 from level 1, 6 from 3, 7 from 5 and 8 from 8.
  const int expected[] = {4, 5, 5, 6, 6, 7, 7, 7, 8, 8, 8};
  for (int vip = 0; vip <= 10; ++vip) EXPECT_EQ(warriorpages::trainSlots(vip, 0), expected[vip]) << vip;
  // The second argument is the bought slot, kept in the account as addTrainSlot: 7 + 1 = 8.
  EXPECT_EQ(warriorpages::trainSlots(7, 1), 8);
  EXPECT_EQ(result(ask(Up::ADD_TRAIN_SLOT_COUNT, amf::Value::object())), warriorpages::SLOT_REFUSED) << "VIP 1";
  // The VIP level follows from the recharge total, so raising that one field is enough to allow
  // the purchase.
  state_.set("rechargeGold", 30000);
  const HandlerAnswer bought = ask(Up::ADD_TRAIN_SLOT_COUNT, amf::Value::object());
  ASSERT_EQ(result(bought), 888) << bought.why;
  EXPECT_EQ((*bought.body)["gold"].toInt(), 400);
  EXPECT_EQ(state_.getInt("addTrainSlot"), 1);
  // The 400 gold left would pay for another slot at 100, so this refusal comes from addTrainSlot
  // being 1 and not from the price.
  EXPECT_EQ(result(ask(Up::ADD_TRAIN_SLOT_COUNT, amf::Value::object())), warriorpages::SLOT_REFUSED) << "bought once";
}

TEST_F(WarriorPagesTest, APotentialRefreshDrawsANewValueForGold) {
  // Type 4 draws the defence potential. The draw may hit the old 8 again, so the test checks the
  // range and that answer and state agree, not that the value changed.
  const HandlerAnswer refreshed = ask(Up::WARRIOR_POTENTIAL, amf::Value::object({{"userWarriorId", 502}, {"type", 4}}));
  ASSERT_EQ(result(refreshed), 888) << refreshed.why;
  const amf::Value& updated = (*refreshed.body)["updateWarrior"];
  EXPECT_EQ(updated["userWarriorId"].toInt(), 502);
  const std::int32_t defence = updated["defencePotential"].toInt();
  EXPECT_GE(defence, warriorpages::POTENTIAL_MIN);
  EXPECT_LE(defence, warriorpages::POTENTIAL_MAX);
  EXPECT_EQ(updated["attackPotential"].toInt(), 10) << "the other three stay";
  EXPECT_EQ(warrior(502)["defencePotential"], defence);
  EXPECT_EQ((*refreshed.body)["gold"].toInt(), 490);
  // Type 5 matches none of the four potentials and has to be refused for that, as 490 gold would
  // pay for another draw.
  EXPECT_EQ(result(ask(Up::WARRIOR_POTENTIAL, amf::Value::object({{"userWarriorId", 502}, {"type", 5}}))),
            warriorpages::CANNOT_TRAIN);
}

}  // namespace

namespace {

TEST_F(WarriorPagesTest, ACultivationRollIsKeptByTheServerUntilKeptOrDropped) {
  // devType picks how the roll is made and what it costs: kind 1 takes silver, kind 4 takes 50
  // gold.
  const auto cultivate = [&](int id, int kind) {
    return ask(Up::WARRIOR_CULTIVATE, amf::Value::object({{"userWarriorId", id}, {"devType", kind}}));
  };
  EXPECT_EQ(result(cultivate(501, 1)), warriorpages::NOT_ENOUGH_SILVER) << "10000 silver";
  EXPECT_EQ(result(cultivate(501, 2)), warriorpages::CANNOT_TRAIN) << "no kind 2";
  EXPECT_EQ(result(cultivate(999, 3)), warriorpages::NOT_HELD);
  const HandlerAnswer rolled = cultivate(501, 4);
  ASSERT_EQ(result(rolled), 888) << rolled.why;
  EXPECT_EQ((*rolled.body)["gold"].toInt(), 450);
  // The roll fields hold changes to the potentials, not new values, and both arrays use the same
  // order: attack, skill, hit points, defence. For defence at 8, a roll of 2 would mean 10 once it
  // is kept.
  const char* rolls[] = {"lastAttackPot", "lastSkillPot", "lastHpPot", "lastDefencePot"};
  const int current[] = {10, 9, 11, 8};
  for (int i = 0; i < 4; ++i) {
    const std::int32_t roll = (*rolled.body)[rolls[i]].toInt();
    EXPECT_GE(roll, 0) << "kind 4 never lowers";
    EXPECT_LE(current[i] + roll, warriorpages::potentialCap(10)) << "the cap of base potential 10";
    EXPECT_EQ(warrior(501)[rolls[i]], roll) << "pending on the server, for the next login";
  }
  // opType 1 adds the pending rolls to the potentials and sets them back to 0. The sums are
  // checked against the first answer, because the server's own roll is gone by then.
  const HandlerAnswer kept = ask(Up::WARRIOR_CULTIVATE_OP, amf::Value::object({{"userWarriorId", 501}, {"opType", 1}}));
  ASSERT_EQ(result(kept), 888) << kept.why;
  EXPECT_EQ((*kept.body)["attackPotential"].toInt(), 10 + (*rolled.body)["lastAttackPot"].toInt());
  EXPECT_EQ((*kept.body)["lastAttackPot"].toInt(), 0);
  EXPECT_EQ(warrior(501)["attackPotential"], 10 + (*rolled.body)["lastAttackPot"].toInt());

  // Warrior 502 gets a pending roll of its own, and opType 0 throws it away: attack stays 10 and
  // the four pending fields in the state return to 0.
  ASSERT_EQ(result(cultivate(502, 3)), 888);
  const HandlerAnswer dropped = ask(Up::WARRIOR_CULTIVATE_OP, amf::Value::object({{"userWarriorId", 502}, {"opType", 0}}));
  ASSERT_EQ(result(dropped), 888);
  EXPECT_EQ((*dropped.body)["attackPotential"].toInt(), 10) << "a drop keeps the potentials";
  for (const char* roll : rolls) EXPECT_EQ(warrior(502)[roll], 0) << roll;
}

}  // namespace

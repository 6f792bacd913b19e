/*
 * Checks the dev server's crystal answers: injecting experience from the ball into a warrior,
 * raising the ball's ceiling and filling it for gold. The handlers run directly on one in-memory
 * account and take the time from a clock the fixture controls, so the timed coefficient window can
 * be tested without waiting. Each test changes the account step by step, and later expectations
 * build on the balances that earlier requests left.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "network/QXUpwardProtocol.h"
#include "tools/devserver/WarriorCrystal.h"

namespace {

namespace amf = runtime::amf;
using json = nlohmann::json;
using Up = QXUpwardProtocol;

// The crystal answers on one account: manor 12, VIP 1 (150 recharged), a
// ball of 1000 holding 800; 501 (小红帽, won over) at level 11 with 600 of
// 710, 503 (森林骑士) not won over.
class WarriorCrystalTest : public ::testing::Test {
 protected:
  // The handlers get a callback and not a fixed time, so advancing nowMs_ in a test takes effect
  // at their next call.
  WarriorCrystalTest() : state_(account()) { warriorcrystal::addHandlers(handlers_, [this] { return nowMs_; }); }
  static DevScenario::Account account() {
    DevScenario::Account a;
    a.userid = "10001";
    a.loginParts = {json{{"manorLvl", 12}, {"gold", 500}, {"rechargeGold", 150}, {"crystalExp", 800},
                         {"crystalExpCeiling", 1000}, {"crystalCeilingUpdateCount", 0}, {"crystalMaxExpCount", 0},
                         {"crystalCoefficient", 0}},
                    json{{"warriors", json::array({json{{"warriorId", 10001}, {"userWarriorId", 501}, {"lvl", 11},
                                                        {"exp", 600}, {"impression", 120}},
                                                   json{{"warriorId", 12001}, {"userWarriorId", 503}, {"lvl", 5},
                                                        {"exp", 0}, {"impression", 10}}})}}};
    return a;
  }
  HandlerAnswer ask(std::int32_t id, amf::Value body = amf::Value::object({})) { return handlers_.at(id)(state_, body); }
  // Folds both kinds of answer into one number: the body's result on success (888) or the error
  // code when there is no body. Tests can then compare either with a single check.
  static std::int32_t result(const HandlerAnswer& a) { return a.body ? (*a.body)["result"].toInt() : a.error; }
  static amf::Value warrior(int id) { return amf::Value::object({{"userWarriorId", id}}); }

  // An arbitrary start in milliseconds; only the differences matter.
  std::int64_t nowMs_ = 1'000'000;
  HandlerTable handlers_;
  AccountState state_;
};

TEST_F(WarriorCrystalTest, AnInjectionLevelsUpToTheManorCapAndKeepsWhatIsLeft) {
  // A running double window: the drawn coefficient is kept and the gain doubled.
  state_.crystalWindowEndsMs = nowMs_ + 60'000;
  state_.set("crystalCoefficient", 2);
  const HandlerAnswer first = ask(Up::INJECT_EXP, warrior(501));
  ASSERT_EQ(result(first), 888) << first.why;
  const amf::Value& body = *first.body;
  // 110 to level 12, then 769 at most: 879 taken of 1600 (440 of the ball, rounded up).
  EXPECT_EQ(body["coefficient"].toInt(), 2);
  // The warrior lacks 710 - 600 = 110 for level 12 and then takes 769 more, 879 in all. Each point
  // of the ball gives two, so 879 / 2 = 439.5 costs 440 points and leaves 360.
  EXPECT_EQ(body["deltaExp"].toInt(), 879);
  EXPECT_EQ(body["deltaLvl"].toInt(), 1);
  EXPECT_EQ(body["lvl"].toInt(), 12);
  EXPECT_EQ(body["exp"].toInt(), 769);
  EXPECT_EQ(body["crystalExp"].toInt(), 800 - 440);
  EXPECT_EQ(state_.getInt("crystalExp"), 360) << "kept for the next login";
  // The ball still holds 360, so the refusal is about the warrior, now at manor level 12 with its
  // experience at the limit.
  EXPECT_EQ(result(ask(Up::INJECT_EXP, warrior(501))), warriorcrystal::WARRIOR_FULL) << "at the manor cap";
  EXPECT_EQ(result(ask(Up::INJECT_EXP, warrior(503))), warriorcrystal::NOT_WON_OVER);
  // An id the account doesn't have gets its own error, distinct from a warrior that is there but
  // not won over.
  EXPECT_EQ(result(ask(Up::INJECT_EXP, warrior(777))), ProtocolErrorCode::NO_WARRIOR_OR_STATIC_DATA);

  // The window's time left goes out with the login, and its end takes the coefficient.
  nowMs_ += 30'500;
  warriorcrystal::updateWindow(state_, nowMs_);
  // 30.5 of the 300 seconds have passed, and the 269.5 left are sent as 270, so a part of a second
  // counts as a whole one.
  EXPECT_EQ(state_.getInt("crystalInjectCoolTime"), 300 - 30) << "the window restarted at the injection";
  EXPECT_EQ(state_.getInt("crystalCoefficient"), 2);
  // Now 330.5 seconds after the injection, past the window's end, so both the time left and the
  // coefficient drop to 0.
  nowMs_ += 300'000;
  warriorcrystal::updateWindow(state_, nowMs_);
  EXPECT_EQ(state_.getInt("crystalInjectCoolTime"), 0);
  EXPECT_EQ(state_.getInt("crystalCoefficient"), 0);
}

TEST_F(WarriorCrystalTest, AnEmptyBallIsRefusedAndADrawnCoefficientIsOneOfThree) {
  // No window is open at this point, so the handler draws the coefficient itself and the test can
  // only check its range.
  const HandlerAnswer answer = ask(Up::INJECT_EXP, warrior(501));
  ASSERT_EQ(result(answer), 888) << answer.why;
  const std::int32_t c = (*answer.body)["coefficient"].toInt();
  EXPECT_TRUE(c == 0 || c == 1 || c == 2) << c;
  // Only a drawn 1 or 2 opens a window of 300 seconds; a 0 leaves the end time at 0.
  EXPECT_EQ(state_.crystalWindowEndsMs, c > 0 ? nowMs_ + 300'000 : 0);
  // Warrior 501 was accepted above, so with the ball emptied the refusal has to name the ball.
  state_.set("crystalExp", 0);
  EXPECT_EQ(result(ask(Up::INJECT_EXP, warrior(501))), warriorcrystal::BALL_EMPTY);
}

TEST_F(WarriorCrystalTest, RaisesAreBoughtUpToTheMostAndAFillCostsByCountAndVip) {
  // Local copies of the balances, moved by the expected price and step, so that each answer is
  // checked against the running total.
  std::int32_t gold = 500, ceiling = 1000;
  for (std::int32_t raised = 0; raised < warriorcrystal::MAX_RAISES; ++raised) {
    const HandlerAnswer answer = ask(Up::UPDATE_CRYSTAL_EXP_CEILING);
    ASSERT_EQ(result(answer), 888) << raised << answer.why;
    // Each raise costs 10 more and adds 500 more than the one before: the first leaves 480 gold
    // and a ceiling of 1500, the second 450 and 2500.
    gold -= 20 + 10 * raised;
    ceiling += 500 * (raised + 1);
    EXPECT_EQ((*answer.body)["gold"].toInt(), gold);
    EXPECT_EQ((*answer.body)["crystalExpCeiling"].toInt(), ceiling);
    EXPECT_EQ((*answer.body)["crystalCeilingUpdateCount"].toInt(), raised + 1);
  }
  // The count is checked although gold may remain; the error names the used-up raises.
  EXPECT_EQ(result(ask(Up::UPDATE_CRYSTAL_EXP_CEILING)), warriorcrystal::RAISES_USED);
  const HandlerAnswer filled = ask(Up::MAX_CRYSTAL_EXP);
  ASSERT_EQ(result(filled), 888) << filled.why;
  EXPECT_EQ((*filled.body)["gold"].toInt(), gold - 9) << "10 less one for VIP 1";
  // A fill goes up to the raised ceiling, not to the 1000 the account began with.
  EXPECT_EQ(state_.getInt("crystalExp"), ceiling);
  EXPECT_EQ(result(ask(Up::MAX_CRYSTAL_EXP)), warriorcrystal::RAISES_USED) << "a full ball takes no fill";
  // The ball is emptied along with the gold, because a full one would be refused before the price
  // could matter to this check.
  state_.set("gold", 3);
  state_.set("crystalExp", 0);
  EXPECT_EQ(result(ask(Up::MAX_CRYSTAL_EXP)), ProtocolErrorCode::GOLD_ERROR);
}

}  // namespace

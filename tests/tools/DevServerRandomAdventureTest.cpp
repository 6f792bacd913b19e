// The dev server's random adventure: the offer kept until a paid refresh,
// the refresh price and its 10-star stop, the purchase cap, and the fight
// key's checks of a random fight (offered, fights left, the automatic
// fight's VIP and star limits); an automatic fight's award needs no result.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "network/QXUpwardProtocol.h"
#include "tools/devserver/AccountState.h"
#include "tools/devserver/BattleAwards.h"
#include "tools/devserver/RandomAdventure.h"
#include "tools/devserver/Scenario.h"

namespace {

namespace amf = runtime::amf;
using Up = QXUpwardProtocol;

// The steps of a test share one account state; a test sets gold, counts or the offer directly when
// it needs a certain starting point.
class DevServerRandomAdventure : public ::testing::Test {
 protected:
  // The account starts with one fight left and no purchases. Its recharge of 500 is exactly enough
  // for VIP 2 under the rule set below.
  DevServerRandomAdventure()
      : scenario(DevScenario::parse(R"({
          "account": { "userid": "10001", "password": "pw", "adventure": { "randomMaxStar": 4 } },
          "login": [ { "result": 888, "part": 1 }, { "result": 888, "part": 2 }, { "result": 888, "part": 3 },
                     { "result": 888, "part": 4, "gold": 100, "rechargeGold": 500, "randomStateNum": 1, "randomBuyCount": 0 },
                     { "result": 888, "part": 5 } ] })")),
        state(scenario.accounts.front()) {
    // The book is filled by hand, so these tests need no content directory.
    book->tollgates = {7001, 7002, 7003};
    // The seed fixes the engine's number sequence, but how a standard distribution turns it into
    // values may differ between libraries. The tests accordingly check ranges, not particular
    // draws.
    book->draws = std::make_shared<std::mt19937>(67);
    // The limits are inclusive: 500 gives 2, 499 gives 1 and 99 gives 0.
    book->vipOf = [](std::int32_t recharge) { return recharge >= 500 ? 2 : recharge >= 100 ? 1 : 0; };
    randomadventure::addHandlers(handlers, book);
  }
  HandlerAnswer ask(std::int32_t id, amf::Value body = amf::Value::object({})) { return handlers[id](state, body); }
  // Replaces the drawn offer with a single known one, so prices and limits can be worked out
  // exactly.
  void offer(std::int32_t tollgateId, std::int32_t star) {
    state.randomOffer = nlohmann::json::array({{{"tollgateId", tollgateId}, {"star", star}}});
  }
  // The body of a fight key request for a random fight; automatic asks for the fight to be settled
  // without being played.
  amf::Value fight(std::int32_t tollgateId, bool automatic) {
    return amf::Value::object({{"tollgateId", tollgateId}, {"isRandom", true}, {"autoRandom", automatic}});
  }

  DevScenario scenario;
  AccountState state;
  std::shared_ptr<randomadventure::RandomBook> book = std::make_shared<randomadventure::RandomBook>();
  HandlerTable handlers;
};

TEST_F(DevServerRandomAdventure, TheOfferStaysUntilAPaidRefreshWhichStopsAtTenStars) {
  // Nothing has been drawn yet, so the first ask creates the three offers.
  const HandlerAnswer first = ask(Up::RANDOM_TOLLGATES);
  ASSERT_TRUE(first.body);
  const amf::Value& offers = (*first.body)["randomTollgates"];
  ASSERT_EQ(offers.size(), 3u);
  for (std::size_t i = 0; i < offers.size(); ++i) {
    EXPECT_GE(offers.at(i)["tollgateId"].toInt(), 7001);
    EXPECT_LE(offers.at(i)["tollgateId"].toInt(), 7003);
    EXPECT_GE(offers.at(i)["star"].toInt(), 1);
    EXPECT_LE(offers.at(i)["star"].toInt(), 10);
  }
  EXPECT_EQ((*first.body)["randomMaxStar"].toInt(), 4);
  // A copy, not a reference, so that a changed offer would show in the comparison.
  const nlohmann::json held = state.randomOffer;
  ASSERT_TRUE(ask(Up::RANDOM_TOLLGATES).body);
  EXPECT_EQ(state.randomOffer, held) << "an ask without a refresh keeps the offer";

  // The best offer has 3 stars, so the refresh costs 30 and leaves 70 of the 100 gold.
  offer(7002, 3);
  const HandlerAnswer paid = ask(Up::RANDOM_TOLLGATES, amf::Value::object({{"isGoldRefurbish", true}}));
  ASSERT_TRUE(paid.body) << paid.why;
  EXPECT_EQ((*paid.body)["gold"].toInt(), 70) << "10 gold a star of the best offer";
  EXPECT_EQ(state.getInt("gold"), 70);

  offer(7002, 9);
  state.set("gold", 80);
  EXPECT_FALSE(ask(Up::RANDOM_TOLLGATES, amf::Value::object({{"isGoldRefurbish", true}})).body) << "90 gold with 80";
  // 500 gold would cover the 100 that ten stars cost, so the refusal comes from the stars. The
  // gold is left untouched.
  offer(7002, 10);
  state.set("gold", 500);
  EXPECT_FALSE(ask(Up::RANDOM_TOLLGATES, amf::Value::object({{"isGoldRefurbish", true}})).body);
  EXPECT_EQ(state.getInt("gold"), 500);
}

TEST_F(DevServerRandomAdventure, PurchasesOneToFiveArePricedByNumberAndTheSixthIsRefused) {
  state.set("gold", 1000);
  std::int32_t spent = 0;
  // Purchase n costs 10 x n, so the five cost 10 + 20 + 30 + 40 + 50 = 150 and leave 850. Each one
  // adds one fight to the single one at the start.
  for (std::int32_t n = 1; n <= randomadventure::MAX_PURCHASES; ++n) {
    const HandlerAnswer bought = ask(Up::BUY_RANDOM_TOLLGATES_COUNT);
    ASSERT_TRUE(bought.body) << "purchase " << n << ": " << bought.why;
    spent += 10 * n;
    EXPECT_EQ((*bought.body)["gold"].toInt(), 1000 - spent);
    EXPECT_EQ((*bought.body)["randomBuyCount"].toInt(), n);
    EXPECT_EQ((*bought.body)["randomStateNum"].toInt(), 1 + n);
  }
  // 850 gold is still there, so the limit on purchases is what refuses this one, not the price.
  const HandlerAnswer sixth = ask(Up::BUY_RANDOM_TOLLGATES_COUNT);
  EXPECT_FALSE(sixth.body);
  EXPECT_EQ(sixth.error, randomadventure::BUY_LIMIT);
  // With the count back at 0 the next purchase costs 10 again, and 5 gold does not cover it.
  state.set("randomBuyCount", 0);
  state.set("gold", 5);
  EXPECT_EQ(ask(Up::BUY_RANDOM_TOLLGATES_COUNT).error, randomadventure::NOT_ENOUGH_GOLD);
}

TEST_F(DevServerRandomAdventure, ARandomFightKeyChecksTheOfferTheFightsLeftAndTheAutomaticLimits) {
  // One row per rule; tollgate is the one asked for, while the offer is always 7002 with the given
  // star.
  struct Case {
    const char* what;
    std::int32_t tollgate, star, recharge, left;
    bool automatic;
    std::int32_t error;  // 0: granted
  };
  // The first row shows that neither VIP nor star limit applies to a played fight: 8 stars with no
  // recharge is granted. The last two rows bracket randomMaxStar, which is 4: 5 stars are refused
  // and 4 accepted.
  const Case cases[] = {
      {"a played fight of the offer", 7002, 8, 0, 1, false, 0},
      {"a tollgate not offered", 7003, 8, 500, 1, false, randomadventure::NO_FIGHT},
      {"no fight left", 7002, 2, 500, 0, false, randomadventure::NO_FIGHT},
      {"automatic below VIP 2", 7002, 2, 499, 1, true, randomadventure::NOT_VIP},
      {"automatic above randomMaxStar", 7002, 5, 500, 1, true, randomadventure::NO_FIGHT},
      {"automatic within the limits", 7002, 4, 500, 1, true, 0},
  };
  for (const Case& c : cases) {
    // The offer, recharge and fights left are set anew for each case, since a granted case uses up
    // a fight and draws a new offer.
    offer(7002, c.star);
    state.set("rechargeGold", c.recharge);
    state.set("randomStateNum", c.left);
    // Called directly with the state and the book, not through the handler table.
    const HandlerAnswer granted = randomadventure::startFight(state, *book, fight(c.tollgate, c.automatic));
    if (c.error != 0) {
      EXPECT_FALSE(granted.body) << c.what;
      EXPECT_EQ(granted.error, c.error) << c.what;
      // A refused key must not cost a fight.
      EXPECT_EQ(state.getInt("randomStateNum"), c.left) << c.what;
      continue;
    }
    ASSERT_TRUE(granted.body) << c.what << ": " << granted.why;
    EXPECT_EQ((*granted.body)["tollgateId"].toInt(), c.tollgate);
    EXPECT_TRUE((*granted.body)["isRandom"].toBool());
    EXPECT_EQ((*granted.body)["autoRandom"].toBool(), c.automatic);
    // The fight is paid for when the key is granted, not when the result arrives. The single offer
    // set above is replaced by three new ones at the same moment.
    EXPECT_EQ(state.getInt("randomStateNum"), c.left - 1) << c.what;
    EXPECT_EQ(state.randomOffer.size(), 3u) << c.what << ": the next offer is drawn";
  }
}

TEST(DevServerRandomAwards, ASettledFightIsAwardedWithoutLivesAndARandomOneWithoutAMedal) {
  BattleAwards awards({{7002, {10, 1, 0, 0}}}, {{1, {5, 0, 120, 0, 30, {}}}}, {}, {1, 1, 1});
  // The kind stored with the key decides how the later award request is judged. Both fights here
  // send the same lives and boxes under different keys.
  awards.fightKeyGranted("auto", 7002, BattleAwards::Fight::RANDOM_SETTLED);
  // The request reports 0 lives, yet the settled fight counts as won with all of them: 120 silver
  // plus the 30 for full stars makes 150.
  const auto shown = awards.showAward(amf::Value::object(
      {{"fightKey", "auto"}, {"life", 0}, {"boxArray", amf::Value::array({0, 0, 0})}}));
  ASSERT_TRUE(shown.body) << shown.why;
  EXPECT_TRUE((*shown.body)["isRandom"].toBool());
  EXPECT_EQ((*shown.body)["addSilver"].toInt(), 150) << "won with every life: the full-star silver too";
  // For a fight registered as RANDOM the reported lives count, so the same 0 means no award.
  awards.fightKeyGranted("played", 7002, BattleAwards::Fight::RANDOM);
  EXPECT_FALSE(awards.showAward(amf::Value::object(
                                    {{"fightKey", "played"}, {"life", 0}, {"boxArray", amf::Value::array({0, 0, 0})}}))
                   .body)
      << "a played fight still reports its lives";
}

}  // namespace

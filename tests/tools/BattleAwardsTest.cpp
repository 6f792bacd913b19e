// The dev server's check of a reported fight result and its grant of the
// award, over the sample content's tollgate and award tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/devserver/BattleAwards.h"

namespace {

using runtime::amf::Value;

// Every test gets a fresh account, with key-1 already granted for tollgate 1. showAward checks a
// result against its fight key and holds the award; toAward then pays the held award into the
// account, so the two have to be called in that order.
class BattleAwardsTest : public ::testing::Test {
 protected:
  BattleAwardsTest() { awards.fightKeyGranted("key-1", 1); }

  // An empty key leaves fightKey out of the request altogether, which tests a missing field rather
  // than an empty one.
  static Value result(Value life, Value boxes, std::string key = "key-1") {
    Value body = Value::object({{"life", std::move(life)}, {"boxArray", std::move(boxes)}});
    if (!key.empty()) body.set("fightKey", Value(key));
    return body;
  }
  static Value boxes(int gold, int silver, int copper) { return Value::array({gold, silver, copper}); }

  // The account starts with 500 gold, no silver and 40 experience, and the totals checked after
  // each take build on these.
  BattleAwards awards = BattleAwards::fromContent(QX_APPDIR, BattleAwards::Account{500, 0, 40, 10, 12, 0, {}},
                                                  {1, 0, 0});
};

TEST_F(BattleAwardsTest, AResultThatCannotBeIsRefusedWithItsDocumentedError) {
  struct Case {
    const char* name;
    Value request;
    std::int32_t error;
  };
  // Rows that name no key use the granted key-1, so they are refused for the result itself and not
  // for the key. The limits are tight: 12 lives and two gold boxes fail here, while 11 lives and
  // one gold box pass at the end of the test.
  const std::vector<Case> cases = {
      {"a key never granted", result(5, boxes(0, 0, 0), "key-2"), BattleAwards::TOLLGATE_NOT_FIGHT},
      {"no key at all", result(5, boxes(0, 0, 0), ""), BattleAwards::TOLLGATE_NOT_FIGHT},
      {"two box counts", result(5, Value::array({0, 0})), BattleAwards::WRONG_ARRAY_LENGTH},
      {"no lives left is no win", result(0, boxes(0, 0, 0)), BattleAwards::RESULT_REFUSED},
      {"more lives than the tollgate and the test lives", result(12, boxes(0, 0, 0)), BattleAwards::RESULT_REFUSED},
      {"lives that are no number", result("ten", boxes(0, 0, 0)), BattleAwards::RESULT_REFUSED},
      {"more gold boxes than the fight had", result(5, boxes(2, 0, 0)), BattleAwards::RESULT_REFUSED},
      {"a negative kill", result(5, boxes(0, -1, 0)), BattleAwards::RESULT_REFUSED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BattleAwards::Answer answer = awards.showAward(c.request);
    EXPECT_FALSE(answer.body);
    EXPECT_EQ(answer.error, c.error);
    EXPECT_FALSE(answer.why.empty());
  }
  // A refusal must not leave an award pending, or toAward would pay for a result that was turned
  // down.
  EXPECT_EQ(awards.toAward().error, BattleAwards::NO_AWARD) << "nothing was shown";
  EXPECT_TRUE(awards.showAward(result(11, boxes(1, 0, 0))).body) << "the key is still good after refusals";
}

TEST_F(BattleAwardsTest, TheShownAwardIsTheTollgatesRowAndTakingItGrantsItOnce) {
  // Ten lives earn the full-star silver and medal 3; the five lives of the second fight earn medal
  // 2 and no such bonus.
  const BattleAwards::Answer shown = awards.showAward(result(10, boxes(0, 0, 0)));
  ASSERT_TRUE(shown.body);
  const Value& body = *shown.body;
  EXPECT_EQ(body["result"].toInt(), 888);
  EXPECT_EQ(body["addSilver"].toInt(), 400) << "300 and the full-star 100";
  EXPECT_EQ(body["fullStarSilver"].toInt(), 100);
  EXPECT_EQ(body["addExp"].toInt(), 100) << "the first win's experience";
  EXPECT_EQ(body["fragmengCount"].toInt(), 1);
  EXPECT_EQ(body["addGiftGold"].toInt(), 0);
  ASSERT_EQ(body["itemInfoList"].size(), 1u);
  // An entry is text holding the item id and the count, here two of item 3001.
  EXPECT_EQ(body["itemInfoList"][0].toText(), "3001,2");
  EXPECT_FALSE(body["isRandom"].toBool());
  EXPECT_EQ(body["medal"].toInt(), 3);
  // Showing the award already uses the key up, although nothing has been taken yet.
  EXPECT_EQ(awards.showAward(result(10, boxes(0, 0, 0))).error, BattleAwards::TOLLGATE_NOT_FIGHT)
      << "a key is shown once";

  const BattleAwards::Answer taken = awards.toAward();
  ASSERT_TRUE(taken.body);
  // toAward answers with the account's new totals, not the amounts added: 0 + 400 silver, 40 + 100
  // experience, and gold unchanged at 500.
  EXPECT_EQ((*taken.body)["silver"].toInt(), 400);
  EXPECT_EQ((*taken.body)["exp"].toInt(), 140);
  EXPECT_EQ((*taken.body)["gold"].toInt(), 500);
  EXPECT_EQ((*taken.body)["equipmentFragment"].toInt(), 1);
  EXPECT_TRUE((*taken.body)["awardUpdateInfo"]["isSmallTollgateUpdate"].toBool()) << "tollgate 1 is marked";
  EXPECT_EQ(awards.account().items.at(3001), 2);
  EXPECT_EQ(awards.toAward().error, BattleAwards::NO_AWARD) << "granted once";

  // The second win of the tollgate: no first-win experience, a half-life medal.
  awards.fightKeyGranted("key-3", 1);
  // Both fights are on tollgate 1 but under different keys, so the first win has to be remembered
  // by tollgate and not by key.
  const BattleAwards::Answer again = awards.showAward(result(5, boxes(0, 0, 0), "key-3"));
  ASSERT_TRUE(again.body);
  EXPECT_EQ((*again.body)["addExp"].toInt(), 0);
  EXPECT_EQ((*again.body)["addSilver"].toInt(), 300);
  EXPECT_EQ((*again.body)["medal"].toInt(), 2);
  const BattleAwards::Answer secondTake = awards.toAward();
  ASSERT_TRUE(secondTake.body);
  EXPECT_FALSE((*secondTake.body)["awardUpdateInfo"]["isSmallTollgateUpdate"].toBool());
  // 400 from the first take plus 300 from this one; the items likewise go from two to four.
  EXPECT_EQ((*secondTake.body)["silver"].toInt(), 700);
  EXPECT_EQ(awards.account().items.at(3001), 4);
}

}  // namespace

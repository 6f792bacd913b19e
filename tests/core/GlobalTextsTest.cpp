/*
 * Checks the helpers for texts, records, cached flags and random draws, mostly with tables of
 * inputs and expected results. Helpers that depend on session state are fed through the references
 * QXSession hands out, such as the tollgate list and the game load time. The local cache is absent
 * until a test calls withCache(), which puts one on a temporary database into the session.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "core/QXGlobalFunction.h"
#include "core/QXLocalCacheUtil.h"
#include "core/QXSession.h"
#include "runtime/Store.h"
#include "tests/core/TraceCapture.h"
#include "tests/support/ContextFixture.h"
#include "tests/support/TempDir.h"

namespace {

namespace G = QXGlobalFunction;
using runtime::amf::Value;

class GlobalTexts : public testsupport::ContextFixture {
 protected:
  void withCache() {
    store_ = std::make_unique<runtime::Store>(dir_.path() / "localData.db");
    QXSession::localCache() = std::make_shared<QXLocalCacheUtil>(*store_);
  }
  // Declared before the store, so the store is destroyed first and the directory outlasts the
  // database in it.
  testsupport::TempDir dir_;
  std::unique_ptr<runtime::Store> store_;
};

TEST_F(GlobalTexts, ReplaceParametersFillsTheFirstOfEach) {
  struct Case {
    const char* text;
    std::vector<std::string> values;
    const char* expected;
  };
  // Values are filled in one after another, and each replaces the first match in the text as it
  // then stands. In "{0}{1}" the value "{1}" gives "{1}{1}", and "x" then lands in the inserted
  // one: "x{1}".
  const Case cases[] = {
      {"{0} and {0}", {"a"}, "a and {0}"}, {"only {1}", {"a"}, "only {1}"},
      {"{1}-{0}", {"a", "b"}, "b-a"},      {"{0}", {}, "{0}"},
      {"{0}{1}", {"{1}", "x"}, "x{1}"},    {"训练{0}小时", {"24"}, "训练24小时"},
  };
  for (const Case& c : cases) EXPECT_EQ(G::replaceParameters(c.text, c.values), c.expected) << c.text;
  EXPECT_EQ(G::replaceParameters("{0}"), "{0}");
}

TEST_F(GlobalTexts, ReplayAddressSegmentsAreEncoded) {
  struct Case {
    const char* name;
    const char* token;
    const char* expected;
  };
  // The name is cut at the token, each piece is percent-encoded, and the pieces are joined with
  // "/". A slash inside a piece becomes %2F, so it cannot add a level, and a piece that is just
  // "." or ".." empties the whole result. An empty token means no cutting.
  const Case cases[] = {
      {"2014:3:17:replay_9.dat", ":", "2014/3/17/replay_9.dat"},
      {"a::b", ":", "a//b"},
      {"x?y#z:a b", ":", "x%3Fy%23z/a%20b"},
      {"evil/../x:y", ":", "evil%2F..%2Fx/y"},
      {"录像:1", ":", "%E5%BD%95%E5%83%8F/1"},
      {"plain", "", "plain"},
      {"a--b", "--", "a/b"},
      {"a:..:b", ":", ""},
      {".:b", ":", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(G::analysisBattleReplayUrlDataString(c.name, c.token), c.expected) << c.name;
}

TEST_F(GlobalTexts, TollgateMedal) {
  struct Case {
    const char* limits;
    std::int32_t count;
    std::int32_t medal;
  };
  // With "5,8", counts below 5 earn 0, exactly 8 earns 3, 7 (one short of it) earns 2, and others
  // from 5 up earn 1. The exact match goes first: with "1,1" a count of 1 earns 3. The least int
  // is written as a subtraction because 2147483648 does not fit an int.
  const Case cases[] = {
      {"5,8", 0, 0}, {"5,8", 4, 0}, {"5,8", 5, 1}, {"5,8", 6, 1}, {"5,8", 7, 2},
      {"5,8", 8, 3}, {"5,8", 9, 1}, {"1,1", 1, 3}, {"1,1", 0, 0}, {"0,0", 0, 0},
      // 12E24 cuts to the least int: one below it is no count.
      {"2E4,12E24", 20000, 1}, {"2E4,12E24", 2147483647, 1}, {"2E4,12E24", -2147483647 - 1, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(G::getTollgateMedal(c.count, c.limits), c.medal) << c.limits << " " << c.count;
}

TEST_F(GlobalTexts, CurrentTollgate) {
  EXPECT_EQ(G::getUserCurrentTollgate(), 0);
  QXSession::tollgateList() = {true, true, false, true};
  EXPECT_EQ(G::getUserCurrentTollgate(), 3);
  QXSession::tollgateList() = {true, true};
  // With every entry true the answer is 0, the same as for an empty list.
  EXPECT_EQ(G::getUserCurrentTollgate(), 0);
}

// The first record of each name goes into the result and carries the count. It is shared with the
// input, so records[0] shows the count as well; the later "A" only raises it and stays unchanged.
TEST_F(GlobalTexts, FilterSomeTypeCountsByName) {
  std::vector<Value> records{Value::object({{"name", "A"}, {"id", 1}}), Value::object({{"name", "B"}, {"id", 2}}),
                             Value::object({{"name", "A"}, {"id", 3}})};
  const Value byName = G::filterSomeType(records);
  ASSERT_EQ(byName.size(), 2u);
  EXPECT_EQ(byName["A"]["id"].toInt(), 1);
  EXPECT_EQ(byName["A"]["count"].toInt(), 2);
  EXPECT_EQ(byName["B"]["count"].toInt(), 1);
  EXPECT_EQ(records[0]["count"].toInt(), 2);
  EXPECT_TRUE(records[2]["count"].isUndefined());
}

struct Item {
  std::int32_t templateID = 0;
  int slot = 0;
};

// Null entries are skipped, and the first of two equal ids wins: slot 2, not 3. No match gives an
// empty pointer.
TEST_F(GlobalTexts, ItemByTemplateId) {
  const std::vector<std::shared_ptr<Item>> items{std::make_shared<Item>(Item{7, 1}), nullptr,
                                                 std::make_shared<Item>(Item{9, 2}), std::make_shared<Item>(Item{9, 3})};
  EXPECT_EQ(G::getItemInfoByTemplateID(9, items)->slot, 2);
  EXPECT_FALSE(G::getItemInfoByTemplateID(8, items));
  EXPECT_FALSE(G::getItemInfoByTemplateID(7, std::vector<std::shared_ptr<Item>>{}));
}

TEST_F(GlobalTexts, GainColours) {
  const std::map<std::int32_t, const char*> colours{
      {1, "#7f623f"}, {2, "#4c8a23"}, {3, "#3a7fc6"}, {4, "#983dcc"}, {5, "#ff8421"}};
  for (const auto& [quality, colour] : colours) EXPECT_EQ(G::gainTextFormatColor(quality), colour);
  EXPECT_FALSE(G::gainTextFormatColor(0));
  EXPECT_FALSE(G::gainTextFormatColor(6));
}

TEST_F(GlobalTexts, GoldCostTipReadsOnlyTheCache) {
  QXGoldConsumTip tip{"energyCost", true, "x"};
  EXPECT_FALSE(G::getIsGoldCostTip(tip));  // no cache at all
  withCache();
  EXPECT_FALSE(G::getIsGoldCostTip(tip));  // nothing stored for the kind
  QXSession::localCache()->setData("energyCost", QXGoldConsumTip{"energyCost", false, "x"}.toValue());
  EXPECT_FALSE(G::getIsGoldCostTip(tip));
  QXSession::localCache()->setData("energyCost", QXGoldConsumTip{"energyCost", true, "x"}.toValue());
  // The passed tip now says false while the stored one says true, so the true answer must come
  // from the cache. The tip supplies only the kind to look up.
  tip.isNotPrompt = false;
  EXPECT_TRUE(G::getIsGoldCostTip(tip));
  EXPECT_FALSE(G::getIsGoldCostTip(QXGoldConsumTip{"mergeLoot", true, ""}));
}

// The first call after gameLoadTime changes answers true, and repeats with the same value answer
// false.
TEST_F(GlobalTexts, IsRefreshOncePerGameLoad) {
  withCache();
  QXSession::gameLoadTime() = 1200;
  EXPECT_TRUE(G::isRefresh());
  EXPECT_FALSE(G::isRefresh());
  QXSession::gameLoadTime() = 1300;
  EXPECT_TRUE(G::isRefresh());
  EXPECT_FALSE(G::isRefresh());
}

TEST_F(GlobalTexts, RandomArrayIsAFairShuffle) {
  // A fixed seed repeats the same draws in each run, so the bounds below cannot fail by chance now
  // and then.
  QXRuntimeRandom::seed(7);
  std::vector<int> list(10);
  std::iota(list.begin(), list.end(), 0);
  std::vector<int> shuffled = list;
  EXPECT_EQ(&G::getRandomArray(shuffled), &shuffled);
  EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), list.begin()));

  // Each of the 6 orders of three elements comes up about equally often.
  std::map<std::vector<int>, int> seen;
  // 6000 runs over 6 orders give about 1000 each. The standard deviation is about 29, so the
  // limits of 850 and 1150 are some five deviations away.
  constexpr int kRuns = 6000;
  for (int i = 0; i < kRuns; ++i) {
    std::vector<int> three{1, 2, 3};
    ++seen[G::getRandomArray(three)];
  }
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [order, count] : seen) {
    EXPECT_GT(count, 850);
    EXPECT_LT(count, 1150);
  }
  std::vector<int> none;
  EXPECT_TRUE(G::getRandomArray(none).empty());
}

// The upper bound is excluded in all three draws: betweenInt(2, 5) gives 2, 3 or 4.
TEST_F(GlobalTexts, DrawsOutsideBattles) {
  QXRuntimeRandom::seed(11);
  for (int i = 0; i < 1000; ++i) {
    const double r = QXRuntimeRandom::random();
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 1);
    const double n = G::betweenNumber(2, 4);
    ASSERT_GE(n, 2);
    ASSERT_LT(n, 4);
    const double k = G::betweenInt(2, 5);
    ASSERT_TRUE(k == 2 || k == 3 || k == 4) << k;
  }
  EXPECT_EQ(G::getUserRandowSeed(), 0.5);
}

}  // namespace

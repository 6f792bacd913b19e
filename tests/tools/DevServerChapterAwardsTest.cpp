// The dev server's chapter awards: a ready medal tier grants its gift once;
// a tier not ready or claimed, an unknown chapter, a chapter not complete
// and an award already taken are refused.
#include <gtest/gtest.h>

#include "network/QXUpwardProtocol.h"
#include "tools/devserver/AccountState.h"
#include "tools/devserver/ChapterAwards.h"
#include "tools/devserver/Scenario.h"

namespace {

namespace amf = runtime::amf;
using Up = QXUpwardProtocol;

// The account has chapter 1 complete, chapter 2 not, and three medal tiers for each of the two
// chapters. In the state array 2 means claimed, 1 ready and 0 not earned.
class DevServerChapterAwards : public ::testing::Test {
 protected:
  DevServerChapterAwards()
      : scenario(DevScenario::parse(R"({
          "account": { "userid": "10001", "password": "pw" },
          "login": [ { "result": 888, "part": 1 }, { "result": 888, "part": 2, "finishChapters": { "$bytes": [128] } },
                     { "result": 888, "part": 3 },
                     { "result": 888, "part": 4, "gold": 100, "silver": 0, "energy": 5,
                       "chapterAwardStateArray": [2, 1, 0, 1, 1, 1] },
                     { "result": 888, "part": 5 } ] })")),
        state(scenario.accounts.front()) {
    auto book = std::make_shared<chapterawards::ChapterBook>();
    // The first number is the gift of the story award, the list holds the gifts of tiers 1 to 3.
    // Only gifts 1 and 3 get contents below, with different amounts, so the totals show which one
    // was paid.
    book->chapters[1] = {1, {2, 3, 4}};
    book->chapters[2] = {1, {2, 3, 4}};
    book->gifts.gifts[1] = {20, 1000, 0};
    book->gifts.gifts[3] = {5, 600, 0};
    chapterawards::addHandlers(handlers, book);
  }
  HandlerAnswer medal(std::int32_t chapter, std::int32_t index) {
    return handlers[Up::CHAPTER_MEDAL_AWARD](state, amf::Value::object({{"index", index}, {"chapterId", chapter}}));
  }
  HandlerAnswer story(std::int32_t chapter) {
    return handlers[Up::CHAPTER_AWARD](state, amf::Value::object({{"chapterId", chapter}}));
  }

  // The scenario must stay declared before the state: members are built in this order, and the
  // state is made from the scenario's first account.
  DevScenario scenario;
  AccountState state;
  HandlerTable handlers;
};

TEST_F(DevServerChapterAwards, AReadyTierGrantsItsGiftOnceAndOtherTiersAreRefused) {
  // Tier 2 of chapter 1 is at (1 - 1) x 3 + 1 = 1 in the array, which is ready. It pays gift 3:
  // 100 + 5 gold and 600 silver.
  const HandlerAnswer granted = medal(1, 2);
  ASSERT_TRUE(granted.body) << granted.why;
  EXPECT_EQ((*granted.body)["gold"].toInt(), 105);
  EXPECT_EQ((*granted.body)["silver"].toInt(), 600);
  EXPECT_EQ((*granted.body)["gifts"].at(0).toInt(), 3);
  const amf::Value& states = (*granted.body)["chapterAwardStateArray"];
  ASSERT_EQ(states.size(), 6u);
  EXPECT_EQ(states.at(1).toInt(), 2);
  struct Case {
    const char* what;
    std::int32_t chapter, index;
  };
  // The first row repeats the claim just granted, so it fails unless the handler stored the new
  // state. Tier 4 of chapter 2 would be at index 6, past the end of the array.
  for (const Case c : {Case{"claimed now", 1, 2}, Case{"claimed before", 1, 1}, Case{"not earned", 1, 3},
                       Case{"no tier 4", 2, 4}, Case{"no chapter 21", 21, 1}}) {
    const HandlerAnswer refused = medal(c.chapter, c.index);
    EXPECT_FALSE(refused.body) << c.what;
    EXPECT_EQ(refused.error, chapterawards::NO_GIFT) << c.what;
  }
  // The five refusals must not have paid anything.
  EXPECT_EQ(state.getInt("gold"), 105);
  EXPECT_TRUE(medal(2, 3).body) << "chapter 2's third tier is at (2 - 1) x 3 + 2";
}

TEST_F(DevServerChapterAwards, TheStoryAwardNeedsACompleteChapterAndIsTakenOnce) {
  EXPECT_EQ(story(2).error, chapterawards::NO_GIFT) << "chapter 2 is not complete";
  EXPECT_EQ(story(21).error, chapterawards::NO_GIFT);
  const HandlerAnswer granted = story(1);
  ASSERT_TRUE(granted.body) << granted.why;
  EXPECT_EQ((*granted.body)["gold"].toInt(), 120);
  EXPECT_EQ((*granted.body)["silver"].toInt(), 1000);
  // Chapter 1 starts with the top bit set, 128, for complete. Taking the award sets the next bit
  // as well: 128 + 64 = 192.
  EXPECT_EQ(state.get("finishChapters"), (nlohmann::json{{"$bytes", {192}}})) << "complete and taken";
  EXPECT_EQ(story(1).error, chapterawards::NO_GIFT) << "taken";
}

}  // namespace

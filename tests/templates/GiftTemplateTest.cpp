#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RegistryFixture.h"
#include "core/IUserInfoSource.h"
#include "core/QXSession.h"
#include "templates/AwardMap.h"
#include "templates/QXGiftTemplate.h"
#include "runtime/ThreadCpuTime.h"

namespace {

using Pairs = std::vector<std::pair<int, int>>;

Pairs pairsOf(const AwardMap& map) {
  Pairs out;
  for (const auto& pair : map.pairs()) out.emplace_back(pair.id, pair.count);
  return out;
}

TEST(AwardMapTest, ParsesPairsByTheAwardStringRules) {
  struct Case {
    std::optional<std::string> text;
    Pairs pairs;
  };
  const Case cases[] = {
      {"11:1,12:1", {{11, 1}, {12, 1}}},
      {"11:1,11:1", {{11, 1}}},                // a repeated id is one item
      {"11:1,12:3,11:5", {{11, 5}, {12, 3}}},  // the last count wins, counts are not added
      {"11:1,", {{11, 1}, {0, 0}}},            // a trailing "," leaves the pair 0:0
      {"11:1,,12:2", {{11, 1}, {0, 0}, {12, 2}}},
      {"11,12:2", {{11, 0}, {12, 2}}},  // no ":" counts 0
      {"1a:2,7:x", {{0, 2}, {7, 0}}},   // sides cut like integer cells
      {"12", {}},                       // under 3 characters
      {"0", {}},
      {"", {}},
      {std::nullopt, {}},
      {"5:9", {{5, 9}}},
  };
  for (const auto& c : cases) EXPECT_EQ(pairsOf(AwardMap::parse(c.text)), c.pairs) << c.text.value_or("(none)");
}

// A cell of very many pairs parses in time linear in its length: four times
// the pairs take about four times the processor time (a quadratic parse
// takes sixteen), and 100,000 pairs stay far below what a quadratic parse
// needs even in an optimised build (about 2 s), with the sanitizers' margin.
TEST(AwardMapTest, AHundredThousandPairsParseInLinearTime) {
  const auto cell = [](int pairs) {
    std::string text;
    for (int id = 1; id <= pairs; ++id) text += std::to_string(id) + ":" + std::to_string(id % 7) + ",";
    return text + "5:99";  // a repeat at the end keeps the first place and takes the last count
  };
  // The least of five runs: the thread's processor time, free of other load
  // (beside other tests, two runs could still both be slowed).
  const auto parseTime = [](const std::string& text) {
    auto best = std::chrono::nanoseconds::max();
    for (int run = 0; run < 5; ++run) {
      const auto start = runtime::threadCpuTime();
      const AwardMap map = AwardMap::parse(text);
      best = std::min(best, runtime::threadCpuTime() - start);
      EXPECT_EQ(map.count(5), 99);
    }
    return best;
  };
  const std::string small = cell(100000);
  const AwardMap map = AwardMap::parse(small);
  EXPECT_EQ(map.size(), 100000u);
  EXPECT_EQ(map.pairs()[4].id, 5);
  EXPECT_EQ(map.count(100000), 100000 % 7);
  const auto start = runtime::threadCpuTime();
  (void)AwardMap::parse(small);
  EXPECT_LT(runtime::threadCpuTime() - start, std::chrono::milliseconds(500));
  const auto smallTime = parseTime(cell(50000));
  const auto largeTime = parseTime(cell(200000));
  EXPECT_LT(largeTime.count(), 8 * smallTime.count()) << "200,000 pairs against 50,000: not linear";
}

class GiftTemplateTest : public RegistryFixture {
 protected:
  static constexpr const char* kHeader =
      "id\tname\tequipment_id\taward_gift_gold\taward_loot_id\taward_silver\tequipment_fragment\taward_sundry\t"
      "award_preference\tis_silver_change\tenergy\taward_souls\taward_crystal_exp\twish_golden_count\t"
      "wish_silvery_count\thonour_point\tflower\tplayer_exp\tdecoration\n";

  GiftTemplateTest() {
    messages(
        "gold\t金币\nsilverCoin\t银币\nprizeThing\t宝物\nenjoyThing\t礼物\nenergy\t体力\nsoul\t魂\nprops\t道具\n"
        "expBallExp\t经验球经验\nexpBall\t经验球\nglodWishingCoin\t金许愿币\nsilverWishingCoin\t银许愿币\n"
        "wishingCoin\t许愿币\nhonorValue\t荣誉\nflowerValue\t鲜花\n");
    fill(registry().directoryVersionLoader,
         "id\turl\tversion\ndefaultImages\td/\t1\nitemImages\ti/\t2\ndecorationImages\tx/\t3\n");
    fill(registry().lootLoader, "loot_id\tname\tassets_id\n1\t圣杯\t4001\n");
    fill(registry().warriorPreferLoader, "preference_id\tquality\tname\tassets_id\n11\t2\t玫瑰\t5011\n");
    fill(registry().itemSoulInfoTemplateLoader, "id\tname\tassets_id\tquality\n2001\t攻击之魂\t9001\t3\n");
    fill(registry().itemSundryInfoTemplateLoader, "id\tname\tassets_id\tquality\n3001\t经验卡\t9101\t6\n");
    env.runFormula = [this](std::string_view name, const FormulaArgs& args) {
      calls.push_back(std::string(name));
      lastArgs = args;
      return 77.0;
    };
    env.manorLvl = 12;
    QXSession::cacheVersion() = "c";
    env.soulColor = [](std::int32_t quality) { return std::optional<std::string>("soul" + std::to_string(quality)); };
    env.gainColor = [](std::int32_t) { return std::optional<std::string>(); };
  }

  std::shared_ptr<QXGiftTemplate> gift(const std::string& row) {
    fill(registry().giftLoader, std::string(kHeader) + row + "\n");
    return registry().giftLoader->getValues().front();
  }

  GiftAwardEnv env;
  std::vector<std::string> calls;
  FormulaArgs lastArgs;
};

TEST_F(GiftTemplateTest, LoadingFillsTheThreeMapsFromTheirStrings) {
  const auto row = gift("7\t礼包\t0\t0\t0\t0\t0\t3001:2,\t11:1,11:4\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0");
  EXPECT_EQ(pairsOf(row->preference), (Pairs{{11, 4}}));
  EXPECT_EQ(pairsOf(row->sundry), (Pairs{{3001, 2}, {0, 0}}));
  EXPECT_TRUE(row->souls.empty());
}

TEST_F(GiftTemplateTest, AGiftOfNothingListsNothing) {
  const auto row = gift("1\t空\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0");
  EXPECT_TRUE(row->getAwardContent(env).empty());
  EXPECT_TRUE(calls.empty());
}

TEST_F(GiftTemplateTest, ListsEveryKindInItsFixedOrder) {
  // Equipment (5), fragments, player experience and decoration are not listed.
  const auto row = gift("2\t全\t5\t10\t1\t40\t3\t3001:2\t11:1\t0\t6\t2001:1\t7\t8\t9\t4\t2\t100\t1");
  const auto list = row->getAwardContent(env);
  std::vector<std::string> styles;
  for (const auto& entry : list) styles.push_back(entry.style.value_or("-"));
  EXPECT_EQ(styles, (std::vector<std::string>{"金币", "银币", "宝物", "礼物", "体力", "魂", "道具", "经验球", "许愿币",
                                              "许愿币", "荣誉", "鲜花"}));
  ASSERT_EQ(list.size(), 12u);
  EXPECT_EQ(list[0].source, "d/gold.gif?ver=c1_");
  EXPECT_EQ(list[0].color, "#704514");
  EXPECT_EQ(list[1].count, 40);  // no silver formula when is_silver_change is 0
  EXPECT_EQ(list[2].type, "圣杯");
  EXPECT_EQ(list[2].source, "x/4001.gif?ver=c3_");
  EXPECT_EQ(list[2].count, 1);
  EXPECT_EQ(list[3].type, "玫瑰");
  EXPECT_EQ(list[3].color, "#4c8a23");
  EXPECT_EQ(list[5].source, "i/9001.gif?ver=c2_");
  EXPECT_EQ(list[5].color, "soul3");
  EXPECT_EQ(list[6].count, 2);
  EXPECT_EQ(list[6].color, std::nullopt);  // no colour for an unknown quality
  EXPECT_EQ(list[8].type, "金许愿币");
  EXPECT_EQ(list[8].color, "#983dcc");
  EXPECT_EQ(list[9].color, "#4c8a23");
  EXPECT_EQ(list[11].count, 2);
  EXPECT_TRUE(calls.empty());
}

TEST_F(GiftTemplateTest, ChangedSilverComesFromTheFormulaForTheManorLevel) {
  const auto row = gift("3\t银\t0\t0\t0\t40\t0\t0\t0\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0");
  const auto list = row->getAwardContent(env);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].count, 77);
  EXPECT_EQ(calls, std::vector<std::string>{"prize_silver"});
  EXPECT_EQ(lastArgs, (FormulaArgs{{"manor_lv", 12}, {"silver_num", 40}}));
}

struct Player final : IUserInfoSource {
  double userGameRegTime() const override { return 0; }
  std::int32_t manorLvl() const override { return 23; }
};

// Left to itself the list takes the player's manor level and the game's
// colours from where they live.
TEST_F(GiftTemplateTest, ManorLevelAndColoursComeFromTheGame) {
  const auto row = gift("5\t合\t0\t0\t0\t40\t0\t3001:1\t0\t1\t0\t2001:1\t0\t0\t0\t0\t0\t0\t0");
  GiftAwardEnv own;
  own.runFormula = env.runFormula;
  row->getAwardContent(own);
  EXPECT_EQ(lastArgs, (FormulaArgs{{"manor_lv", 0}, {"silver_num", 40}}));  // no player yet
  IUserInfoSource::install(std::make_shared<Player>());
  const auto list = row->getAwardContent(own);
  EXPECT_EQ(lastArgs, (FormulaArgs{{"manor_lv", 23}, {"silver_num", 40}}));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[1].color, "#983dcc");       // a soul of quality 3
  EXPECT_EQ(list[2].color, std::nullopt);    // a sundry of quality 6 has no gain colour
  IUserInfoSource::install(nullptr);
}

TEST_F(GiftTemplateTest, ItemsWithoutTheirRowAreLeftOut) {
  // The 0 of a trailing ",", an unknown soul and an unknown loot read no row.
  const auto row = gift("4\t缺\t0\t0\t99\t0\t0\t3001:1,\t0\t0\t0\t2999:1\t0\t0\t0\t0\t0\t0\t0");
  const auto list = row->getAwardContent(env);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].type, "经验卡");
}

}  // namespace

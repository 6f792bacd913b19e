#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/data/FormulaFixture.h"

namespace {

// The sample module, signed with the development key, under the shipped
// settings and the development key of the sample configuration.
class SampleFormulas : public formulatest::FormulaFixture {
 protected:
  void SetUp() override {
    publishSample(1);
    ASSERT_EQ(load(1).completed, 1) << outcome_.reason;
  }
};

TEST_F(SampleFormulas, NoBuildTrustsTheDevelopmentKeyOfItsOwn) {
  EXPECT_EQ(QXFormulaSettings{}.FORMULA_PUBLIC_KEY, "");
  publishSample(2);
  QXFormulaUtil::settings() = QXFormulaSettings{};
  const auto& outcome = load(2);
  EXPECT_EQ(outcome.completed, 0);
  EXPECT_NE(outcome.reason.find("no public key is configured"), std::string::npos) << outcome.reason;
}

bool whole(double x) { return std::floor(x) == x; }

// Every formula that the core, the static data and the network layer call,
// in the variant and with the argument keys they call it.
TEST_F(SampleFormulas, AnswerEveryFormulaTheFoundationCalls) {
  const double rankingHour = QXFormulaUtil::runFormula("word_ranking_time");
  EXPECT_TRUE(whole(rankingHour) && rankingHour >= 0 && rankingHour < 24) << rankingHour;

  EXPECT_GE(QXFormulaUtil::runFormula("trave_open_level"), 1);

  const double low = QXFormulaUtil::runFormula("prize_silver", {{"manor_lv", 1}, {"silver_num", 40}});
  const double high = QXFormulaUtil::runFormula("prize_silver", {{"manor_lv", 30}, {"silver_num", 40}});
  EXPECT_TRUE(whole(low) && whole(high));
  EXPECT_GE(low, 40);
  EXPECT_GT(high, low) << "silver grows with the manor";

  std::vector<double> gifts;
  for (int box = 1; box <= 5; ++box) {
    gifts.push_back(QXFormulaUtil::runFormula("princess_task_prize",
                                              {{"manor_lv", 12}, {"prize_num", box}, {"to_now_date", 3}}));
    EXPECT_TRUE(whole(gifts.back()) && gifts.back() > 0);
  }
  EXPECT_EQ(gifts, (std::vector<double>{9011, 9012, 9013, 9014, 9015}));
}

}  // namespace

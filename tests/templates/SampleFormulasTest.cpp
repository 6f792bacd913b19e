/*
 * Runs the sample tables and the sample Lua formulas together, to check that the content agrees
 * with itself. The fixture publishes and loads the formula module first, then creates the registry
 * and fills its gift and daily-box loaders from files. One test follows a gift's silver amount
 * through the formula, the other follows each box to its gift row.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "data/QXFormulaUtil.h"
#include "templates/QXDailyAwardTemplate.h"
#include "templates/QXGiftTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "tests/data/FormulaFixture.h"

namespace {

// Reads below QX_SOURCE_DIR, or below the working directory when that is unset. A file that cannot
// be opened gives an empty string and no error, so a wrong root shows up later as missing formulas
// or rows.
std::string readSource(const std::string& path) {
  const char* root = std::getenv("QX_SOURCE_DIR");
  std::ifstream in(std::string(root ? root : ".") + "/" + path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The gift and daily-box rows of the sample content, run against the sample formula module.
class SampleFormulasTest : public formulatest::FormulaFixture {
 protected:
  SampleFormulasTest() {
    publish(3, readSource("content/formulas/Formula.lua"));
    load(3);
    QXTemplateDataManager::init();
    registry().giftLoader = std::make_shared<QXTextLoader<QXGiftTemplate>>(
        tables::TableBytes{readSource("content/rsc/settings/base_data/gift_info.txt")}, [] {});
    registry().dailyAwardLoader = std::make_shared<QXTextLoader<QXDailyAwardTemplate>>(
        tables::TableBytes{readSource("content/rsc/settings/base_data/daily_award_info.txt")}, [] {});
  }
  static QXTemplateDataManager& registry() { return *QXTemplateDataManager::instance(); }
};

TEST_F(SampleFormulasTest, ChangedSilverComesFromTheModuleInForce) {
  ASSERT_TRUE(QXFormulaUtil::hasFormula());
  const auto gift = registry().giftLoader->getValue(1002);
  ASSERT_TRUE(gift);
  GiftAwardEnv env;
  env.manorLvl = 12;
  // One lambda goes into both callbacks, so neither lookup names a colour.
  env.soulColor = env.gainColor = [](std::int32_t) { return std::optional<std::string>(); };
  const auto list = gift->getAwardContent(env);
  ASSERT_FALSE(list.empty());
  // The factor is 2.2; dividing 12 by 10 as whole numbers would give 80.
  EXPECT_EQ(list[0].count, 88);  // the sample module: 40 x (1 + 12 / 10)
}

TEST_F(SampleFormulasTest, EveryDailyBoxOfTheSampleHasItsGift) {
  for (const auto& box : registry().dailyAwardLoader->getValues()) {
    const auto gift = box->giftTemplate(5, 1);
    ASSERT_TRUE(gift) << "box " << box->id;
    EXPECT_EQ(gift->id, 9000 + box->id);
  }
}

}  // namespace

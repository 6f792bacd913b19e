/*
 * Checks how message texts are looked up in a loaded table, and what comes back when the table or
 * a row is absent. The loader hangs on the template manager, so SetUp has to create that before
 * load can run.
 */
#include "network/QXLocalMessageTexts.h"

#include <gtest/gtest.h>

#include "templates/QXTemplateDataManager.h"
#include "tests/support/ContextFixture.h"

namespace {

// The registry lives in the context, so each case starts without one.
class LocalMessageTexts : public testsupport::ContextFixture {
 protected:
  void SetUp() override { QXTemplateDataManager::init(); }

  void load(const char* table) {
    QXTemplateDataManager::instance()->localMessageLoader =
        std::make_shared<QXTextLoader<QXLocalMessage>>(tables::TableBytes{table}, [] {});
  }
  QXLocalMessageTexts texts;
};

TEST_F(LocalMessageTexts, RowsOfTheTable) {
  load("id\tmessageValue\nunusualSevers\t服务器异常\nerrorID\t错误码${0}\nempty\n");
  EXPECT_EQ(texts.getLocalMessage("unusualSevers"), "服务器异常");
  // A row without a second column gives an empty text, while an unknown key comes back as itself.
  EXPECT_EQ(texts.getLocalMessage("empty"), "");
  EXPECT_EQ(texts.getLocalMessage("notInTheTable"), "notInTheTable");
  EXPECT_EQ(texts.errorIdText(33), "错误码33");
  // The code stays set on the shared row.
  EXPECT_EQ(QXTemplateDataManager::instance()->localMessageLoader->getValue("errorID")->value(), "错误码33");
  // The row's value already reads 错误码33 here, so the code must be filled into the kept pattern and
  // not into the last result.
  EXPECT_EQ(texts.errorIdText(999), "错误码999");
}

TEST_F(LocalMessageTexts, WithoutTheTable) {
  EXPECT_EQ(texts.getLocalMessage("unusualSevers"), "unusualSevers");
  EXPECT_EQ(texts.errorIdText(33), "errorID 33");
  load("id\tmessageValue\nother\tx\n");
  // A loaded table without an errorID row gives the same fallback as no table.
  EXPECT_EQ(texts.errorIdText(34), "errorID 34");
}

}  // namespace

#pragma once
// A fresh table registry per test, filled table by table from small texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/QXTextLoader.h"
#include "templates/QXTemplateDataManager.h"
#include "tests/support/ContextFixture.h"

class RegistryFixture : public testsupport::ContextFixture {
 protected:
  RegistryFixture() { QXTemplateDataManager::init(); }

  static QXTemplateDataManager& registry() { return *QXTemplateDataManager::instance(); }

  // Loads `text` into a registry field; a load error fails the test.
  template <class Row>
  static void fill(std::shared_ptr<QXTextLoader<Row>>& field, const std::string& text) {
    field = std::make_shared<QXTextLoader<Row>>(
        tables::TableBytes{text}, [] {}, true, [](const std::string& error) { ADD_FAILURE() << error; });
  }

  template <class Row>
  static std::shared_ptr<Row> row(const std::shared_ptr<QXTextLoader<Row>>& field, int key) {
    auto found = field->getValue(key);
    EXPECT_TRUE(found) << "no row " << key;
    return found;
  }

  static void messages(const std::string& rows) { fill(registry().localMessageLoader, "id\tmessageValue\n" + rows); }
};

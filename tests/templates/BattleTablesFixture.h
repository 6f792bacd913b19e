#pragma once
// A fresh context and registry per case, filled from the battle tables'
// fixture files (tests/fixtures/tables) or from inline texts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "templates/QXTemplateDataManager.h"
#include "templates/TxtLoadInfo.h"
#include "tests/support/ContextFixture.h"

namespace battletables {

inline std::string fixturePath(std::string_view file) {
  const char* root = std::getenv("QX_SOURCE_DIR");
  return std::string(root ? root : ".") + "/tests/fixtures/tables/" + std::string(file);
}

inline std::string readFixture(std::string_view file) {
  std::ifstream in(fixturePath(file), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline const tables::TxtLoadInfo* tableInfo(std::string_view file) {
  for (const auto list : {tables::resourceVersionList(), tables::baseList()}) {
    for (const auto& info : list) {
      if (info.txtName == file) return &info;
    }
  }
  return nullptr;
}

// Loads `text` as the current registry's table `file`; the error that ended the load, or "".
inline std::string loadTableText(std::string_view file, std::string text) {
  const tables::TxtLoadInfo* info = tableInfo(file);
  if (info == nullptr) return "no table " + std::string(file);
  std::string error;
  bool completed = false;
  try {
    info->create(
        *QXTemplateDataManager::instance(), tables::TableBytes{std::move(text)}, [&] { completed = true; },
        [&](const std::string& message) { error = message; });
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (error.empty() && !completed) error = "did not complete";
  return error;
}

class BattleTablesFixture : public testsupport::ContextFixture {
 protected:
  BattleTablesFixture() { QXTemplateDataManager::init(); }

  static QXTemplateDataManager& registry() { return *QXTemplateDataManager::instance(); }

  // Loads `text` as the registry's table `file`; the error that ended the load, or "".
  static std::string loadText(std::string_view file, std::string text) { return loadTableText(file, std::move(text)); }

  // Loads the fixture file of that name into its registry field.
  static std::string loadFixture(std::string_view file) { return loadText(file, readFixture(file)); }

  static void loadFixtures(std::initializer_list<std::string_view> files) {
    for (const auto file : files) ASSERT_EQ(loadFixture(file), "") << file;
  }
};

}  // namespace battletables

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/QXSession.h"
#include "data/QXFormulaUtil.h"
#include "tests/support/ContextFixture.h"
#include "tests/support/FakeTableSource.h"
#include "tests/support/ReadFile.h"
#include "tests/support/TempDir.h"

namespace {

int runPack(const std::string& arguments) {
  const std::string command = std::string("'") + QX_FORMULA_PACK + "' " + arguments + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

using testsupport::readWhole;

class FormulaPack : public testsupport::ContextFixture {
 protected:
  testsupport::TempDir dir_;
};

// The tool's file, under the shipped settings, is the module the client loads.
TEST_F(FormulaPack, WritesAModuleTheClientPutsInForce) {
  const auto source = dir_.path() / "Formula.lua";
  std::ofstream(source) << "return {answerByObject = function(a) return a.x * 2 end}";
  ASSERT_EQ(runPack("2.5 '" + source.string() + "' '" + dir_.path().string() + "'"), 0);
  const std::string file = readWhole(dir_.path() / "rsc/res/formula/Formula_2.5");
  ASSERT_FALSE(file.empty());

  QXSession::gameVersion() = "1.0";
  auto files = std::make_shared<testsupport::FakeTableSource>();
  files->files["rsc/res/formula/Formula_2.5?ver=1.0"] = file;
  QXFormulaUtil::setServices({files, {}, [] { return 0.5; }});
  int completed = 0;
  QXFormulaUtil::loadFormula(2.5, [&] { ++completed; });
  files->deliverAll();
  ASSERT_EQ(completed, 1);
  EXPECT_EQ(QXFormulaUtil::runFormula("answer", {{"x", 21}}), 42);
}

TEST_F(FormulaPack, RefusesBadCalls) {
  const auto source = dir_.path() / "Formula.lua";
  std::ofstream(source) << "return {}";
  const std::string out = "'" + dir_.path().string() + "'";
  EXPECT_EQ(runPack(""), 2);
  EXPECT_EQ(runPack("one '" + source.string() + "' " + out), 1) << "not a version";
  EXPECT_EQ(runPack("1 '" + (dir_.path() / "missing.lua").string() + "' " + out), 1);
  EXPECT_EQ(runPack("1 '" + source.string() + "' " + out + " '" + source.string() + "'"), 1) << "no key in the file";
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "rsc/res/formula/Formula_1"));
}

}  // namespace

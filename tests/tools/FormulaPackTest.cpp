/*
 * Runs the formula packing tool as a separate process and checks its exit code, the public key it
 * prints and the file it writes. The first test closes the circle: the packed file goes through
 * the client's own loader, under the key the tool printed, and the formula in it has to run. Each
 * test works in a temporary directory with a key file made by the fixture, and writes its other
 * input files before it calls the tool on them.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/QXSession.h"
#include "data/FormulaFile.h"
#include "data/QXFormulaUtil.h"
#include "tests/support/ContextFixture.h"
#include "tests/support/FakeTableSource.h"
#include "tests/support/ReadFile.h"
#include "tests/support/TempDir.h"

namespace {

int runPack(const std::string& arguments) {
  const std::string command = std::string("'") + QX_FORMULA_PACK + "' " + arguments + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  // -1 stands for a run that did not exit by itself, so it matches none of the exit codes the
  // tests expect.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What the tool prints, without the line end; empty when it fails.
std::string packOutput(const std::string& arguments) {
  const std::string command = std::string("'") + QX_FORMULA_PACK + "' " + arguments + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string out;
  char chunk[256];
  while (const std::size_t n = std::fread(chunk, 1, sizeof chunk, pipe)) out.append(chunk, n);
  // A failed run counts as empty output even if it printed something, so a caller can tell failure
  // by the empty string.
  if (pclose(pipe) != 0) return {};
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

using testsupport::readWhole;

class FormulaPack : public testsupport::ContextFixture {
 protected:
  // The temporary stream is closed at the end of the statement, so the key is on disk before the
  // tool runs.
  FormulaPack() { std::ofstream(keyFile_) << "# a test key\n" << std::string(64, 'b') << "\n"; }
  std::string key() const { return "'" + keyFile_.string() + "'"; }
  testsupport::TempDir dir_;
  // Declared after dir_, since members are initialised in this order and the path is taken from
  // dir_.
  std::filesystem::path keyFile_ = dir_.path() / "signing.key";
};

// The tool's file, under the shipped settings and the public key it prints,
// is the module the client loads.
TEST_F(FormulaPack, WritesAModuleTheClientPutsInForce) {
  QXFormulaUtil::settings().FORMULA_PUBLIC_KEY = packOutput("--public-key " + key());
  ASSERT_EQ(QXFormulaUtil::settings().FORMULA_PUBLIC_KEY.size(), 64u);
  const auto source = dir_.path() / "Formula.lua";
  std::ofstream(source) << "return {answerByObject = function(a) return a.x * 2 end}";
  ASSERT_EQ(runPack("2.5 '" + source.string() + "' '" + dir_.path().string() + "' " + key()), 0);
  const std::string file = readWhole(dir_.path() / "rsc/res/formula/Formula_2.5");
  ASSERT_FALSE(file.empty());

  QXSession::gameVersion() = "1.0";
  auto files = std::make_shared<testsupport::FakeTableSource>();
  // The loader asks for the path with the game version attached, so gameVersion and this key have
  // to match.
  files->files["rsc/res/formula/Formula_2.5?ver=1.0"] = file;
  QXFormulaUtil::setServices({files, {}, [] { return 0.5; }});
  int completed = 0;
  QXFormulaUtil::loadFormula(2.5, [&] { ++completed; });
  files->deliverAll();
  ASSERT_EQ(completed, 1);
  // The name "answer" reaches the module's answerByObject, and 21 * 2 gives 42.
  EXPECT_EQ(QXFormulaUtil::runFormula("answer", {{"x", 21}}), 42);
}

TEST_F(FormulaPack, PrintsThePublicKeyOfAKeyFile) {
  const auto keyFile = dir_.path() / "other.key";
  const std::string seed(64, 'c');
  std::ofstream(keyFile) << "# another key\n" << seed << "\n";
  EXPECT_EQ(packOutput("--public-key '" + keyFile.string() + "'"), formula::publicKeyOfSeed(seed));
  EXPECT_EQ(packOutput("--public-key"), "") << "no key file: no default key";
  EXPECT_EQ(packOutput("--public-key '" + (dir_.path() / "missing.key").string() + "'"), "");
}

TEST_F(FormulaPack, RefusesBadCalls) {
  const auto source = dir_.path() / "Formula.lua";
  std::ofstream(source) << "return {}";
  const std::string out = "'" + dir_.path().string() + "'";
  // Exit code 2 answers a call with arguments missing, 1 a complete call whose version, source or
  // key is unusable.
  EXPECT_EQ(runPack(""), 2);
  EXPECT_EQ(runPack("1 '" + source.string() + "' " + out), 2) << "no key file: which key signs is never implied";
  EXPECT_EQ(runPack("one '" + source.string() + "' " + out + " " + key()), 1) << "not a version";
  EXPECT_EQ(runPack("1 '" + (dir_.path() / "missing.lua").string() + "' " + out + " " + key()), 1);
  EXPECT_EQ(runPack("1 '" + source.string() + "' " + out + " '" + source.string() + "'"), 1) << "no key in the file";
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "rsc/res/formula/Formula_1"));
}

}  // namespace

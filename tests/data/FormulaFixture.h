#pragma once
// A game context with the formula util wired to a fake file source, a small
// local-message table and a fixed runtime random number; module files are
// signed with a test key that the settings trust.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "data/FormulaFile.h"
#include "data/QXFormulaUtil.h"
#include "data/QXLocalMessage.h"
#include "data/QXTextLoader.h"
#include "core/QXSession.h"
#include "runtime/numbers.h"
#include "tests/support/ContextFixture.h"
#include "tests/support/FakeTableSource.h"
#include "tests/support/SourceFile.h"

namespace formulatest {

inline constexpr std::string_view TEST_SEED = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
inline constexpr std::string_view OTHER_SEED = "ffeeddccbbaa99887766554433221100ffeeddccbbaa99887766554433221100";
inline constexpr double RUNTIME_RANDOM = 0.7324567891234567;

class FormulaFixture : public testsupport::ContextFixture {
 protected:
  FormulaFixture() {
    QXSession::gameVersion() = "1.0";
    messages_ = std::make_shared<QXTextLoader<QXLocalMessage>>(
        tables::TableBytes{"id\tmessageValue\nnotFind\t公式模块未加载\nnotFindFormula\t找不到公式${0}\n"}, [] {});
    QXFormulaUtil::setServices(QXFormulaServices{
        files_, [messages = messages_](std::string_view key) { return messages->getValue(key); },
        [] { return RUNTIME_RANDOM; }});
    QXFormulaUtil::settings().FORMULA_PUBLIC_KEY = formula::publicKeyOfSeed(TEST_SEED);
  }

  static std::string pathOf(double version) {
    return "rsc/res/formula/Formula_" + runtime::numberToText(version) + "?ver=1.0";
  }

  // Puts the signed, scrambled module file of that version in the fake source.
  void publish(double version, std::string_view source, std::string_view seed = TEST_SEED) {
    files_->files[pathOf(version)] =
        formula::packModuleFile(source, version, seed, QXFormulaUtil::settings().SCRAMBLE_SALT);
  }

  // The sample module of content/, signed with the development key, under
  // the shipped settings and the key the sample configuration names.
  void publishSample(double version) {
    QXFormulaUtil::settings() = QXFormulaSettings{};
    const std::string devSeed =
        formula::signingSeedOfKeyFile(testsupport::sourceFile("tools/formula-pack/development-signing-key.txt"));
    publish(version, testsupport::sourceFile("content/formulas/Formula.lua"), devSeed);
    QXFormulaUtil::settings().FORMULA_PUBLIC_KEY = formula::publicKeyOfSeed(devSeed);
  }

  struct LoadOutcome {
    int completed = 0;
    int failed = 0;
    std::string reason;
  };

  // Asks for the module and delivers the read; the outcome lives in the fixture.
  LoadOutcome& load(double version) {
    outcome_ = {};
    QXFormulaUtil::loadFormula(
        version, [this] { ++outcome_.completed; },
        [this](const std::string& reason) {
          ++outcome_.failed;
          outcome_.reason = reason;
        });
    files_->deliverAll();
    return outcome_;
  }

  std::shared_ptr<testsupport::FakeTableSource> files_ = std::make_shared<testsupport::FakeTableSource>();
  std::shared_ptr<QXTextLoader<QXLocalMessage>> messages_;
  LoadOutcome outcome_;
};

}  // namespace formulatest

#pragma once
// Formula modules for fixtures whose screens run formulas: packed and signed
// with a test key into a fake file source, which the formula util reads.
#include <memory>
#include <string>
#include <string_view>

#include "core/QXSession.h"
#include "data/FormulaFile.h"
#include "data/QXFormulaUtil.h"
#include "runtime/numbers.h"
#include "tests/support/FakeTableSource.h"
#include "tests/support/SourceFile.h"

namespace testsupport {

inline constexpr std::string_view kTestFormulaSeed = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";

// Module VERSION made of SOURCE, asked for and delivered; the caller settles
// its loop so that the module is in force.
inline void loadFormulaModule(FakeTableSource& files, double version, const std::string& source) {
  files.files["rsc/res/formula/Formula_" + runtime::numberToText(version) + "?ver=" + QXSession::gameVersion()] =
      formula::packModuleFile(source, version, kTestFormulaSeed, QXFormulaUtil::settings().SCRAMBLE_SALT);
  QXFormulaUtil::loadFormula(version, [] {});
  files.deliverAll();
}

// The formula util reading FILES and trusting the test key, with the content's
// own module (version 3) asked for and delivered.
inline void loadContentFormulas(const std::shared_ptr<FakeTableSource>& files) {
  QXSession::gameVersion() = "1.0";
  QXFormulaUtil::setServices(QXFormulaServices{files, [](std::string_view) { return nullptr; }, [] { return 0.5; }});
  QXFormulaUtil::settings().FORMULA_PUBLIC_KEY = formula::publicKeyOfSeed(kTestFormulaSeed);
  loadFormulaModule(*files, 3, sourceFile("content/formulas/Formula.lua"));
}

}  // namespace testsupport

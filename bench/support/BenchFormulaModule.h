#pragma once
// Puts a formula module of the benchmark's own source in force for the
// current context, signed with a bench key and read through a one-file
// source, as QXFormulaUtil loads the real one.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/QXSession.h"
#include "data/FormulaFile.h"
#include "data/QXFormulaUtil.h"

namespace benchsupport {

class OneFile final : public tables::TableSource {
 public:
  std::function<void(tables::FetchResult)> pending;
  void readFile(const std::string&, std::function<void(tables::FetchResult)> done) override { pending = std::move(done); }
  void openArchive(const std::string&, std::function<void(std::shared_ptr<const tables::TableArchive>)>,
                   std::function<void(std::string)> failed) override {
    failed("no archives here");
  }
};

inline void loadBenchModule(const char* source) {
  constexpr const char* SEED = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
  QXSession::gameVersion() = "1.0";
  auto file = std::make_shared<OneFile>();
  QXFormulaUtil::setServices({file, {}, [] { return 0.5; }});
  QXFormulaUtil::settings().FORMULA_PUBLIC_KEY = formula::publicKeyOfSeed(SEED);
  const std::string bytes = formula::packModuleFile(source, 1, SEED, QXFormulaUtil::settings().SCRAMBLE_SALT);
  QXFormulaUtil::loadFormula(1, [] {}, [](const std::string& reason) { throw std::runtime_error(reason); });
  file->pending({true, bytes, {}});
  if (!QXFormulaUtil::hasFormula()) throw std::runtime_error("bench module not loaded");
}

}  // namespace benchsupport

// Outside bytes against the formula module's two defences.
// 1. The signature check: the bytes as a module file must be refused under a
//    key whose secret no one holds (made afresh for the run), without reading
//    past their end.
// 2. The sandbox: the bytes as the source of a validly signed module (signed
//    here with a harness key) must pass the check unchanged, then load or fail
//    with a FormulaError, and every call must end, in a result or a
//    FormulaError, within the sandbox's shipped limits: a load or call that
//    lasts past WORST_RUN is a hang and a finding.
// Seeds: fuzz/corpus/formula_module and content/formulas; dictionary:
// fuzz/formula_module.dict, e.g.
//   fuzz_formula_module -dict=fuzz/formula_module.dict CORPUS fuzz/corpus/formula_module content/formulas
#include <sodium.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/FormulaFile.h"
#include "data/FormulaModule.h"
#include "data/QXFormulaSettings.h"
#include "security/QXRandomSeed.h"

namespace {

constexpr std::string_view HARNESS_SEED = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
constexpr double VERSION = 1;
constexpr auto WORST_RUN = std::chrono::milliseconds(250);

std::string unheldPublicKey() {
  if (sodium_init() < 0) __builtin_trap();
  std::array<unsigned char, crypto_sign_SEEDBYTES> seed{};
  randombytes_buf(seed.data(), seed.size());
  std::array<char, 2 * crypto_sign_SEEDBYTES + 1> hex{};
  sodium_bin2hex(hex.data(), hex.size(), seed.data(), seed.size());
  sodium_memzero(seed.data(), seed.size());
  return formula::publicKeyOfSeed(std::string_view(hex.data(), 2 * crypto_sign_SEEDBYTES));
}

template <class Run>
void bounded(Run run) {
  const auto started = std::chrono::steady_clock::now();
  try {
    run();
  } catch (const FormulaError&) {
  }
  if (std::chrono::steady_clock::now() - started > WORST_RUN) __builtin_trap();  // a hang
}

formula::Limits shippedLimits() {
  const QXFormulaSettings settings;
  return formula::Limits{settings.INSTRUCTION_BUDGET, settings.MEMORY_CAP,
                         std::chrono::milliseconds(settings.TIME_LIMIT_MS), settings.SOURCE_CAP};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string unheld = unheldPublicKey();
  static const std::string harnessKey = formula::publicKeyOfSeed(HARNESS_SEED);
  const QXFormulaSettings settings;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const std::string plain = formula::scrambleWords(bytes, VERSION, settings.SCRAMBLE_SALT);
  if (formula::openModuleFile(plain, VERSION, unheld).ok) __builtin_trap();  // a forged signature

  const std::string file = formula::packModuleFile(bytes, VERSION, HARNESS_SEED, settings.SCRAMBLE_SALT);
  const auto opened =
      formula::openModuleFile(formula::scrambleWords(file, VERSION, settings.SCRAMBLE_SALT), VERSION, harnessKey);
  if (!opened.ok || opened.source != bytes) __builtin_trap();  // a signed module refused or changed

  std::unique_ptr<formula::FormulaModule> module;
  bounded([&] { module = std::make_unique<formula::FormulaModule>(opened.source, "fuzz", shippedLimits()); });
  if (!module) return 0;
  bounded([&] { module->setRandomSeed(std::make_shared<QXRandomSeed>(0.5)); });
  const std::vector<formula::Arg> args{{"a", 1}, {"b", 2.5}, {"c", -3}};
  for (const char* name : {"f", "g", "h"}) {
    bounded([&] { module->call(name); });
    bounded([&] { module->callByObject(name, args); });
  }
  return 0;
}

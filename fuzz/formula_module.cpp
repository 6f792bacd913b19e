// Outside bytes as a formula module file and as module source: the file check
// must refuse them without reading past the end, and any source must load or
// fail with an error, and its formulas end within the sandbox's limits.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "data/FormulaFile.h"
#include "data/FormulaModule.h"
#include "data/QXFormulaSettings.h"
#include "security/QXRandomSeed.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const QXFormulaSettings settings;
  const std::string plain = formula::scrambleWords(bytes, 1, settings.SCRAMBLE_SALT);
  const auto opened = formula::openModuleFile(plain, 1, settings.FORMULA_PUBLIC_KEY);
  if (opened.ok) __builtin_trap();  // a forged signature

  try {
    formula::FormulaModule module(bytes, "fuzz", formula::Limits{50'000, 1u << 20});
    module.setRandomSeed(std::make_shared<QXRandomSeed>(0.5));
    const std::vector<formula::Arg> args{{"a", 1}, {"b", 2.5}, {"c", -3}};
    for (const char* name : {"f", "g", "setRandomSeed"}) {
      try {
        module.call(name);
        module.callByObject(name, args);
      } catch (const FormulaError&) {
      }
    }
  } catch (const FormulaError&) {
  }
  return 0;
}

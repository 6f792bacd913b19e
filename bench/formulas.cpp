// Cost of one named formula call, as a battle makes on every hit.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/QXContext.h"
#include "core/QXSession.h"
#include "data/FormulaFile.h"
#include "data/QXFormulaUtil.h"

namespace {

constexpr const char* SEED = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
constexpr const char* MODULE = R"(
Formula = {}
function Formula.damageByObject(a) return a.attack * (1 + a.crit_rate) - a.armor end
function Formula.energy_recovery() return 300 end
)";

class OneFile final : public tables::TableSource {
 public:
  std::string bytes;
  std::function<void(tables::FetchResult)> pending;
  void readFile(const std::string&, std::function<void(tables::FetchResult)> done) override { pending = std::move(done); }
  void openArchive(const std::string&, std::function<void(std::shared_ptr<const tables::TableArchive>)>,
                   std::function<void(std::string)> failed) override {
    failed("no archives here");
  }
};

// A context with the bench module in force.
struct Loaded {
  QXContext context;
  QXContext::Scope scope{context};
  Loaded() {
    QXSession::gameVersion() = "1.0";
    auto file = std::make_shared<OneFile>();
    QXFormulaUtil::setServices({file, {}, [] { return 0.5; }});
    QXFormulaUtil::settings().FORMULA_PUBLIC_KEY = formula::publicKeyOfSeed(SEED);
    file->bytes = formula::packModuleFile(MODULE, 1, SEED, QXFormulaUtil::settings().SCRAMBLE_SALT);
    QXFormulaUtil::loadFormula(1, [] {}, [](const std::string& reason) { throw std::runtime_error(reason); });
    file->pending({true, file->bytes, {}});
    QXFormulaUtil::runFormula("energy_recovery");  // the one-time generator hand-over
  }
};

void ThreeNamedArguments(benchmark::State& state) {
  Loaded loaded;
  double attack = 120;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        QXFormulaUtil::runFormula("damage", {{"attack", attack}, {"armor", 30}, {"crit_rate", 0.25}}));
  }
}
BENCHMARK(ThreeNamedArguments);

void NoArguments(benchmark::State& state) {
  Loaded loaded;
  for (auto _ : state) benchmark::DoNotOptimize(QXFormulaUtil::runFormula("energy_recovery"));
}
BENCHMARK(NoArguments);

// The same call on the module directly: what the context lookup costs on top.
void ThreeNamedArgumentsOnTheModule(benchmark::State& state) {
  formula::FormulaModule module(MODULE, "bench", formula::Limits{});
  const std::vector<formula::Arg> args{{"attack", 120}, {"armor", 30}, {"crit_rate", 0.25}};
  for (auto _ : state) benchmark::DoNotOptimize(module.callByObject("damage", args));
}
BENCHMARK(ThreeNamedArgumentsOnTheModule);

}  // namespace

BENCHMARK_MAIN();

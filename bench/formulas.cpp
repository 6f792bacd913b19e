// Cost of one named formula call, as a battle makes on every hit.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/BenchFormulaModule.h"
#include "core/QXContext.h"
#include "data/FormulaModule.h"
#include "data/QXFormulaUtil.h"

namespace {

constexpr const char* MODULE = R"(
Formula = {}
function Formula.damageByObject(a) return a.attack * (1 + a.crit_rate) - a.armor end
function Formula.energy_recovery() return 300 end
)";

// A context with the bench module in force.
struct Loaded {
  QXContext context;
  QXContext::Scope scope{context};
  Loaded() {
    benchsupport::loadBenchModule(MODULE);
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

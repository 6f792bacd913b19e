// Cost of the loop's hot paths under a ManualClock: one timer, one repeating
// Timer period, one frame, one posted callback. The "allocs" counter is the
// number of heap allocations per iteration.
#include <benchmark/benchmark.h>

#include <vector>

#include "runtime/Loop.h"

#include "bench/support/AllocationCounter.h"

namespace {
using benchsupport::allocations;
using benchsupport::reportAllocations;

void BM_OneShotTimer(benchmark::State& state) {
  runtime::ManualClock clock;
  runtime::Loop loop(clock);
  loop.setFrameRate(1);  // keep frames out of the figure
  int fired = 0;
  const std::size_t before = allocations;
  for (auto _ : state) {
    loop.addTimer(1, [&fired] { ++fired; });
    loop.advance(1);
  }
  reportAllocations(state, before);
  benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_OneShotTimer);

void BM_RepeatingTimerPeriod(benchmark::State& state) {
  runtime::ManualClock clock;
  runtime::Loop loop(clock);
  loop.setFrameRate(1);
  runtime::Timer timer(loop, 1);
  int fired = 0;
  const auto sub = timer.onTimer([&fired] { ++fired; });
  timer.start();
  const std::size_t before = allocations;
  for (auto _ : state) loop.advance(1);
  reportAllocations(state, before);
  benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_RepeatingTimerPeriod);

void BM_Frame(benchmark::State& state) {
  runtime::ManualClock clock;
  runtime::Loop loop(clock);
  int calls = 0;
  std::vector<runtime::Subscription> subs;
  for (int i = 0; i < state.range(0); ++i) subs.push_back(loop.onFrame([&calls] { ++calls; }));
  const std::size_t before = allocations;
  for (auto _ : state) loop.advance(40);
  reportAllocations(state, before);
  benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_Frame)->Arg(1)->Arg(16);

void BM_Post(benchmark::State& state) {
  runtime::ManualClock clock;
  runtime::Loop loop(clock);
  int calls = 0;
  const std::size_t before = allocations;
  for (auto _ : state) {
    loop.post([&calls] { ++calls; });
    loop.runPending();
  }
  reportAllocations(state, before);
  benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_Post);

}  // namespace

BENCHMARK_MAIN();

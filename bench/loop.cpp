// Cost of the loop's hot paths under a ManualClock: one timer, one repeating
// Timer period, one frame, one posted callback. The "allocs" counter is the
// number of heap allocations per iteration.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "runtime/Loop.h"

namespace {
std::size_t allocations = 0;  // counted by the operator new below
}

// GCC pairs the inlined delete with malloc and warns, though both sides are ours.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

void reportAllocations(benchmark::State& state, std::size_t before) {
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations - before),
                                                benchmark::Counter::kAvgIterations);
}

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

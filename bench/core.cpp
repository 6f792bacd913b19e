// Cost of the core's hot paths: one bus execution with 0, 1, 5 and 20
// callbacks, and one tick pass of a clock with many tasks, steady and with a
// tenth of them replaced every tick. "allocs" counts heap allocations per
// iteration; "task_tick" is the time per task and tick.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <deque>
#include <memory>
#include <new>
#include <vector>

#include "core/ITimerTick.h"
#include "core/QXContext.h"
#include "core/QXFunctionManager.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXTimerManager.h"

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
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(allocations - before), benchmark::Counter::kAvgIterations);
}

struct Listener {
  long sum = 0;
  void onValue(const int& value) { sum += value; }
};

void BM_ExecuteFunction(benchmark::State& state) {
  QXContext context;
  QXContext::Scope current(context);
  QXFunctionManager& bus = QXFunctionManager::instance();
  std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
  for (Listener& l : listeners) bus.registerFunction<&Listener::onValue>("userGoldChange", &l);
  const std::size_t before = allocations;
  int value = 0;
  for (auto _ : state) bus.executeFunction("userGoldChange", ++value);
  reportAllocations(state, before);
  long total = 0;
  for (const Listener& l : listeners) total += l.sum;
  benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_ExecuteFunction)->Arg(0)->Arg(1)->Arg(5)->Arg(20);

struct Task final : ITimerTick {
  long ticks = 0;
  void update(int tick) override { ticks += tick; }
};

void countTaskTicks(benchmark::State& state, std::int64_t tasks) {
  state.counters["task_tick"] = benchmark::Counter(static_cast<double>(tasks),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

void BM_TickPass(benchmark::State& state) {
  QXContext context;
  QXContext::Scope current(context);
  QXProxyTimerManager clock;
  std::vector<Task> tasks(static_cast<std::size_t>(state.range(0)));
  for (Task& t : tasks) clock.addTask(t);
  std::int64_t now = 1000;
  clock.getTimerMamager().enterFrame(now);
  const std::size_t before = allocations;
  for (auto _ : state) clock.getTimerMamager().enterFrame(now += 40);  // one tick
  reportAllocations(state, before);
  countTaskTicks(state, state.range(0));
  clock.clearTimer();
}
BENCHMARK(BM_TickPass)->Arg(1000)->Arg(5000);

// A tenth of the tasks leave and as many join before every tick, as when
// monsters die and spawn; the sweep every 250 ticks is part of the figure.
void BM_TickPassWithChurn(benchmark::State& state) {
  QXContext context;
  QXContext::Scope current(context);
  QXProxyTimerManager clock;
  const auto count = static_cast<std::size_t>(state.range(0));
  std::vector<Task> pool(count * 2);
  std::deque<Task*> active, idle;
  for (std::size_t i = 0; i < pool.size(); ++i) (i < count ? active : idle).push_back(&pool[i]);
  for (Task* t : active) clock.addTask(*t);
  std::int64_t now = 1000;
  clock.getTimerMamager().enterFrame(now);
  const std::size_t churn = count / 10;
  const std::size_t before = allocations;
  for (auto _ : state) {
    for (std::size_t i = 0; i < churn; ++i) {
      Task* leaving = active.front();
      active.pop_front();
      clock.removeTask(*leaving);
      idle.push_back(leaving);
      Task* joining = idle.front();
      idle.pop_front();
      clock.addTask(*joining);
      active.push_back(joining);
    }
    clock.getTimerMamager().enterFrame(now += 40);
  }
  reportAllocations(state, before);
  countTaskTicks(state, state.range(0));
  clock.clearTimer();
}
BENCHMARK(BM_TickPassWithChurn)->Arg(1000)->Arg(5000);

}  // namespace

BENCHMARK_MAIN();

// One headless battle tick with 40 towers, 200 walking monsters and 80
// bullets in flight: every monster's road step and tick task, every tower's
// update (decision, target pick, wind-up, release, clip step) and every
// bullet's move with its arrival (critical roll, damage). Reports the mean
// and the 99th percentile of one tick, and the heap allocations of a tick:
// of a quiet one (no tower decided to shoot, no bullet was released) and per
// bullet released in the others, whose towers make their bullets; both are
// also given from tick 500 of each field on, once its pools (hit blinks,
// recycled display blocks, frame records, ended bullets) have grown to what
// the field keeps in play. Target: mean at most 18 us, aim 4 us; no
// allocation in a quiet tick nor for a shot.
// Nothing is rasterised; formulas answer constants, as the module's cost
// is measured on its own (bench_formulas).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/BattleTickField.h"
#include "bench/support/AllocationCounter.h"

namespace {

using battlebench::Field;
using battlebench::kBullets;
using battlebench::kMonsters;
using battlebench::kTowers;

constexpr int kWarmedUp = 500;  // the tick of a field from which its pools are full

void BM_BattleTick(benchmark::State& state) {
  auto field = std::make_unique<Field>();
  double phases[3] = {0, 0, 0};
  long aimed = 0;
  std::vector<double> samples;
  samples.reserve(1 << 16);
  // Allocations of the ticks that made no bullet, of those that did, and the bullets those made.
  std::size_t quietAllocations = 0, shotAllocations = 0, steadyAllocations = 0, steadyShotAllocations = 0;
  long quietTicks = 0, shots = 0, steadyTicks = 0, steadyShots = 0;
  for (auto _ : state) {
    if (field->tick > 1500) {  // before the front monsters reach the end of their road
      state.PauseTiming();
      field.reset();  // the old battle's context closes before the new one opens
      field = std::make_unique<Field>();
      state.ResumeTiming();
    }
    field->topUpBullets();
    const long made = field->bulletsMade;
    const std::size_t allocated = benchsupport::allocations;
    const auto start = std::chrono::steady_clock::now();
    field->step(phases, aimed);
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    const bool shotDecided = std::any_of(field->towers.begin(), field->towers.end(),
                                         [&](const auto& t) { return t->lastShootTick() == field->tick; });
    if (field->bulletsMade == made && !shotDecided) {
      quietAllocations += benchsupport::allocations - allocated;
      ++quietTicks;
      if (field->tick >= kWarmedUp) {
        steadyAllocations += benchsupport::allocations - allocated;
        ++steadyTicks;
      }
    } else {
      shotAllocations += benchsupport::allocations - allocated;
      shots += field->bulletsMade - made;
      if (field->tick >= kWarmedUp) {
        steadyShotAllocations += benchsupport::allocations - allocated;
        steadyShots += field->bulletsMade - made;
      }
    }
    samples.push_back(us);
    state.SetIterationTime(us / 1e6);
  }
  if (!samples.empty()) {
    std::vector<double> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double s : sorted) sum += s;
    state.counters["mean_us"] = sum / static_cast<double>(sorted.size());
    state.counters["p99_us"] = sorted[static_cast<std::size_t>(0.99 * static_cast<double>(sorted.size() - 1))];
  }
  const double ticks = std::max<double>(1, static_cast<double>(samples.size()));
  state.counters["monsters_us"] = phases[0] / ticks;
  state.counters["towers_us"] = phases[1] / ticks;
  state.counters["bullets_us"] = phases[2] / ticks;
  state.counters["towers_aiming"] = static_cast<double>(aimed) / ticks;
  state.counters["allocs_quiet_tick"] = static_cast<double>(quietAllocations) / std::max<double>(1, static_cast<double>(quietTicks));
  state.counters["allocs_quiet_tick_warm"] =
      static_cast<double>(steadyAllocations) / std::max<double>(1, static_cast<double>(steadyTicks));
  state.counters["allocs_per_shot"] = static_cast<double>(shotAllocations) / std::max<double>(1, static_cast<double>(shots));
  state.counters["allocs_per_shot_warm"] =
      static_cast<double>(steadyShotAllocations) / std::max<double>(1, static_cast<double>(steadyShots));
  state.counters["shots_per_tick"] = static_cast<double>(shots) / ticks;
  state.counters["towers"] = kTowers;
  state.counters["monsters"] = kMonsters;
  state.counters["bullets"] = kBullets;
}
BENCHMARK(BM_BattleTick)->UseManualTime()->Unit(benchmark::kMicrosecond);
// The same ticks every run (one whole field), for comparing builds by
// counted instructions (valgrind --tool=callgrind) as well as by time.
BENCHMARK(BM_BattleTick)->Name("BM_BattleTick/field")->Iterations(1500)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

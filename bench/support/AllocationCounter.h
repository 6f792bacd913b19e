#pragma once
// Counts heap allocations so a benchmark can report them per iteration.
// Replaces the global operator new: include it in exactly one file of a
// benchmark program.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <new>

namespace benchsupport {
inline std::size_t allocations = 0;

// Sets the "allocs" counter: allocations since `before`, per iteration.
inline void reportAllocations(benchmark::State& state, std::size_t before) {
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(allocations - before), benchmark::Counter::kAvgIterations);
}
}  // namespace benchsupport

// GCC pairs the inlined delete with malloc and warns, though both sides are ours.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
  ++benchsupport::allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

#pragma once
// The runtime's own random source for draws outside battles (loading tips
// and the like): uniform in [0, 1). Battles never use it; they draw from the
// fight's QXRandomSeed. One generator per context, seeded from the device
// unless a test seeds it.
#include <cstdint>
#include <random>

class QXRuntimeRandom {
 public:
  QXRuntimeRandom();
  // A draw r with 0 <= r < 1 from the current context's generator.
  static double random();
  static void seed(std::uint64_t value);

 private:
  std::mt19937_64 engine_;
};

#pragma once
// Seeded generator shared with the server and with every client of an online
// battle: the same seed and the same number of draws give the same numbers,
// down to the last bit. Keep the arithmetic exactly as it is.
#include <cstdint>

class QXRandomSeed {
 public:
  explicit QXRandomSeed(double seed);

  // Next number of the sequence, a multiple of 0.00001 for ordinary seeds.
  double rand();
  // One draw: int(r * 100) < int(p * 100).
  bool isHit(double chance);
  // One draw: a + (b - a) * r.
  double betweenNumber(double a, double b);
  // One draw: a + (b - a) * r cut to an integer.
  double betweenInt(std::int32_t a, std::int32_t b);

  std::int32_t getCount() const { return count_; }
  void resetCount() { count_ = 0; }
  double seed() const { return seed_; }

 private:
  double seed_;
  std::int32_t count_ = 0;
};

#include "security/QXRandomSeed.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "runtime/numbers.h"

namespace {

struct SeedCase {
  const char* name;
  double seed;
  std::vector<double> draws;
};

std::vector<double> drawsOf(double seed, std::size_t n) {
  QXRandomSeed g(seed);
  std::vector<double> out;
  for (std::size_t i = 0; i < n; ++i) out.push_back(g.rand());
  return out;
}

TEST(QXRandomSeed, SequencesMatchToTheLastBit) {
  const SeedCase cases[] = {
      {"whole products", 123456789, {0.56789, 0.13578, 0.70367, 0.27156}},
      {"fractional seed", 0.7324567891234567, {0.34567, 0.69134, 0.37037}},
      {"seed one half", 0.5, {0.00005, 0.00001, 0.00015, 0.00002}},
      {"zero seed", 0, {0, 0, 0}},
      {"sign kept in the tail", -0.5, {-0.00005, -0.00001, -0.00015}},
      {"exponent form read whole", 1e-7, {1e-12}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = drawsOf(c.seed, c.draws.size());
    for (std::size_t i = 0; i < c.draws.size(); ++i) {
      // Bit equality: the sequence is shared with the server and other clients.
      EXPECT_EQ(got[i], c.draws[i]) << "draw " << i + 1;
    }
  }
}

TEST(QXRandomSeed, ProductTextsOfTheFractionalSeed) {
  // The third product is computed, not typed: 2.1973703673703703 reads back from fewer digits.
  const double seed = 0.7324567891234567;
  EXPECT_EQ(runtime::numberToText(seed * 1), "0.7324567891234567");
  EXPECT_EQ(runtime::numberToText(seed * 2), "1.4649135782469134");
  EXPECT_EQ(runtime::numberToText(seed * 3), "2.19737036737037");
}

// The draw as the shared rule states it: the product's text, its point taken
// out, its last five characters read as a number, / 100000.
double drawByText(double product) {
  std::string text = runtime::numberToText(product);
  if (const auto point = text.find('.'); point != std::string::npos) text.erase(point, 1);
  if (text.size() > 5) text.erase(0, text.size() - 5);
  return runtime::textToNumber(text) / 100000.0;
}

TEST(QXRandomSeed, EveryDrawIsTheLastFiveCharactersOfTheProductsText) {
  // Seeds of every layout of the text: fractions of all lengths, whole
  // numbers, products that cross into the exponent form at both ends, tails
  // with zeros, signs and zero.
  std::mt19937_64 random(50);
  std::vector<double> seeds = {0.5, 0.7324567891234567, 123456789, 4242, 1e-7, 1e-6, 9.99e-7, 3e-6, 1e15,
                               1e20, 9.999e20, 2e21, 0.1, 0.25, 100000, 1.00001, -0.5, -4242, 0, 1e-300,
                               1.7976931348623157e308, 5e-324};
  for (int i = 0; i < 200; ++i) seeds.push_back(std::uniform_real_distribution<double>(0, 1)(random));
  for (int i = 0; i < 50; ++i) seeds.push_back(std::ldexp(static_cast<double>(random() >> 11), -static_cast<int>(random() % 80)));
  for (int i = 0; i < 50; ++i) seeds.push_back(static_cast<double>(random() % 100000000));
  // Whole products on both sides of 2^53, where a whole number stops being
  // its own shortest text, and whole tails of one to five digits with a sign.
  for (const double near : {9007199254740992.0 / 300, 9007199254740992.0 / 7, 3002399751580330.7, 1e16 / 301})
    seeds.insert(seeds.end(), {near, -near, std::floor(near), std::ceil(near)});
  seeds.insert(seeds.end(), {-1, -7, -33, -999, -3333, -9999, -10000, -33334, 9999, 33334, 1e-5, -1e-5, -0.001,
                             -2.5e-6, 0.3333333333333333, -0.3333333333333333, 3.0000000000000004});
  // Doubles of every size with every mantissa, and seeds with few digits.
  for (int i = 0; i < 300; ++i) {
    const double mantissa = std::uniform_real_distribution<double>(1, 2)(random);
    const double value = std::ldexp(mantissa, static_cast<int>(random() % 160) - 80);
    seeds.push_back(random() % 2 ? value : -value);
  }
  for (int i = 0; i < 100; ++i)
    seeds.push_back(static_cast<double>(random() % 2000000) / std::pow(10.0, static_cast<double>(random() % 9)));
  int draws = 0;
  for (const double seed : seeds) {
    QXRandomSeed g(seed);
    for (int count = 1; count <= 300; ++count, ++draws) {
      const double expected = drawByText(seed * count);
      const double got = g.rand();
      // Bit equality, NaN included.
      ASSERT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(expected))
          << "seed " << runtime::numberToText(seed) << " draw " << count << ": " << got << " for " << expected;
    }
  }
  EXPECT_EQ(draws, static_cast<int>(seeds.size()) * 300);
  // Single products of every size, straight from the bits: the seed times one.
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t bits = random();
    // Mostly values of the sizes a fight meets (a full mantissa in [2^-30, 2^70)); a quarter of any bits.
    const double mantissa = std::bit_cast<double>((bits & 0x000FFFFFFFFFFFFFull) | 0x3FF0000000000000ull);
    const double sized = std::ldexp(bits >> 63 ? -mantissa : mantissa, static_cast<int>(random() % 100) - 30);
    const double product = i % 4 == 0 ? std::bit_cast<double>(bits) : sized;
    QXRandomSeed g(product);
    const double expected = drawByText(product);
    const double got = g.rand();
    ASSERT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(expected))
        << "product " << runtime::numberToText(product) << ": " << got << " for " << expected;
  }
}

TEST(QXRandomSeed, HugeSeedReadsTheExponentText) {
  QXRandomSeed g(1e20);
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(g.rand(), 0.0) << "draw " << i;
  EXPECT_EQ(g.rand(), 1e16);  // "1e+21" read as a number, / 100000
}

TEST(QXRandomSeed, HalfSeedStaysSmallSoTrialsWavesKeepTheirOrder) {
  QXRandomSeed g(0.5);
  for (int i = 0; i < 30; ++i) EXPECT_LT(g.rand(), 0.0015);

  // The trials wave order: take int(remaining * rand), at most the last index.
  auto waveOrder = [](int n) {
    QXRandomSeed seed(0.5);
    std::vector<int> left;
    for (int i = 1; i <= n; ++i) left.push_back(i);
    std::vector<int> order;
    while (!left.empty()) {
      auto at = runtime::cutInt32(static_cast<double>(left.size()) * seed.rand());
      if (at > static_cast<int>(left.size()) - 1) at = static_cast<int>(left.size()) - 1;
      order.push_back(left[static_cast<std::size_t>(at)]);
      left.erase(left.begin() + at);
    }
    return order;
  };
  for (int n = 1; n < 282; ++n) {
    const auto order = waveOrder(n);
    bool inOrder = true;
    for (int i = 0; i < n; ++i) inOrder = inOrder && order[static_cast<std::size_t>(i)] == i + 1;
    ASSERT_TRUE(inOrder) << n << " waves";
  }
}

TEST(QXRandomSeed, IsHitCutsBothProducts) {
  struct HitCase {
    double drawSeed;  // a seed whose first draw is r
    double chance;
    bool hit;
  };
  // A whole seed below 100000 gives itself / 100000 as its first draw.
  const HitCase cases[] = {
      {28000, 0.29, false},  // 0.29 * 100 = 28.999999999999996 -> 28
      {27000, 0.29, true},
      {56000, 0.57, false},  // 0.57 * 100 -> 56
      {55000, 0.57, true},
      {58000, 0.58, false},  // 0.58 * 100 -> 57, and 0.58 * 100 as a draw too
      {57000, 0.58, true},   // 0.57 * 100 -> 56
      {6000, 0.07, true},
      {7000, 0.07, false},
      {13000, 0.14, true},
      {14000, 0.14, false},
      {55000, 0.56, true},
      {56000, 0.56, false},
      {99999, 1.0, true},
      {0, 0.0, false},
  };
  for (const auto& c : cases) {
    QXRandomSeed g(c.drawSeed);
    EXPECT_EQ(g.isHit(c.chance), c.hit) << "seed " << c.drawSeed << " chance " << c.chance;
    EXPECT_EQ(g.getCount(), 1);
  }
  // Seed 0: every draw is 0, so a hit exactly when int(p * 100) > 0.
  QXRandomSeed zero(0);
  EXPECT_FALSE(zero.isHit(0.009));
  EXPECT_TRUE(zero.isHit(0.01));
  EXPECT_FALSE(zero.isHit(0));
}

TEST(QXRandomSeed, ResetRepeatsTheSequence) {
  QXRandomSeed g(123456789);
  const double first = g.rand();
  g.rand();
  g.rand();
  g.resetCount();
  EXPECT_EQ(g.rand(), first);
  EXPECT_EQ(g.getCount(), 1);

  QXRandomSeed a(0.7324567891234567), b(0.7324567891234567);
  for (int i = 0; i < 50; ++i) ASSERT_EQ(a.rand(), b.rand());
}

TEST(QXRandomSeed, BetweenUsesOneDraw) {
  QXRandomSeed g(99999);  // first draw 0.99999
  EXPECT_EQ(g.betweenInt(0, 10), 9);  // 9.9999 cut toward zero
  EXPECT_EQ(g.getCount(), 1);

  QXRandomSeed h(50000);  // first draw 0.5
  EXPECT_EQ(h.betweenNumber(2, 4), 3);
  EXPECT_EQ(h.betweenInt(-10, 0), -10);  // second product 100000 keeps "00000"
  EXPECT_EQ(h.getCount(), 2);
}

}  // namespace

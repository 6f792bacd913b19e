// The kept heading must answer exactly what atan would, whatever the order of
// the vectors: edges of every degree from both sides, slow turns through all
// of them, a dense grid, far jumps, tiny and huge vectors, zeros, axes and
// non-finite parts.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "battle/scene/QXGlobalFunctionTargeting.h"
#include "battle/scene/WholeDegreeHeading.h"

namespace {

struct Vec {
  double x, y;
};

// Every vector in order through one keeper, compared with atan.
void expectSameAsAtan(const std::vector<Vec>& path) {
  WholeDegreeHeading heading;
  for (const auto& v : path)
    ASSERT_EQ(heading.of(v.x, v.y), QXGlobalFunction::atan(v.y, v.x)) << v.x << ", " << v.y;
}

TEST(WholeDegreeHeadingTest, AnswersAtanOnEveryPath) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  std::mt19937_64 random(28);
  std::vector<Vec> edges, turns, jumps;
  // Both sides of every whole-degree edge, nearer than any margin and just past it.
  for (int d = -180; d <= 180; ++d)
    for (double off : {-1e-6, -1e-9, -1e-12, -1e-15, 0.0, 1e-15, 1e-12, 1e-9, 1e-6})
      for (double length : {1e-3, 1.0, 37.0, 5e3}) {
        const double a = (d + off) * std::numbers::pi / 180;
        edges.push_back({length * std::cos(a), length * std::sin(a)});
      }
  // Slow turns, as a bullet chasing a walking target sees them, both ways round.
  for (double a = -4; a < 4; a += 1e-4) turns.push_back({300 * std::cos(a), 300 * std::sin(a)});
  for (double a = 4; a > -4; a -= 3e-4) turns.push_back({std::round(90 * std::cos(a)), std::round(90 * std::sin(a))});
  // Far jumps and awkward vectors between ordinary ones.
  std::uniform_real_distribution<double> any(-500, 500);
  const Vec odd[] = {{0, 0},    {-0.0, 0},  {0, -0.0},   {-0.0, -0.0}, {-1, 0},     {-1, -0.0}, {1, 0},
                     {0, 1},    {0, -1},    {inf, 1},    {1, inf},     {-inf, -inf}, {nan, 1},   {1, nan},
                     {1e-310, 1e-310},      {4e-320, -1e-310},        {1e300, -1e300},          {1e308, 1e308}};
  for (int i = 0; i < 20000; ++i) {
    jumps.push_back({any(random), any(random)});
    if (i % 50 == 0) jumps.push_back(odd[(i / 50) % std::size(odd)]);
    jumps.push_back({jumps.back().x + 0.25, jumps.back().y - 0.25});  // a small move after each
  }
  expectSameAsAtan(edges);
  expectSameAsAtan(turns);
  expectSameAsAtan(jumps);
}

// Every whole and half pixel vector of a square, row by row and column by
// column, each followed by a step back to the one before it: the kept
// degree, its steps to the next degree both ways round and the fresh answers
// all come up.
TEST(WholeDegreeHeadingTest, AnswersAtanOverADenseGrid) {
  for (const bool byRows : {true, false}) {
    std::vector<Vec> path;
    for (double a = -150; a <= 150; a += 0.5)
      for (double b = -150; b <= 150; b += 0.5) {
        const Vec v = byRows ? Vec{b, a} : Vec{a, b};
        if (!path.empty()) {
          const Vec last = path.back();
          path.push_back(v);
          path.push_back(last);
        }
        path.push_back(v);
      }
    expectSameAsAtan(path);
  }
}

TEST(WholeDegreeHeadingTest, DegreeUnitsAreTheBitsOfCosAndSin) {
  for (std::int32_t d = -400; d <= 400; ++d) {  // the table's range and beyond it
    const double a = d * std::numbers::pi / 180;
    const DegreeUnit unit = unitOfDegree(d);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(unit.cos), std::bit_cast<std::uint64_t>(std::cos(a))) << d;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(unit.sin), std::bit_cast<std::uint64_t>(std::sin(a))) << d;
  }
}

}  // namespace

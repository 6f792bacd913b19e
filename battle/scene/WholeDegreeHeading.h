#pragma once
// The whole-degree direction of a vector as QXGlobalFunction::atan gives it
// (atan2 in degrees, cut toward zero), kept between calls: while the vector
// stays clearly inside the degree found last, or passes clearly into one next
// to it, the value is answered from two or three cross products with the
// degrees' edges instead of another atan2. A flight aimed at a slowly moving
// target keeps its degree or steps to the next one on most ticks.
//
// Contract: `of(dx, dy)` equals QXGlobalFunction::atan(dy, dx) for every
// input. "Clearly inside" means at least 1e-9 radians from both edges of the
// degree, far beyond the rounding of atan2, so the kept value is the one
// atan2 would give; anything nearer an edge, the zero vector, non-finite
// parts and the degrees +-180 (a single ray each) are computed afresh.
#include <array>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>

// cos and sin of a whole number of degrees: the very bits of std::cos and
// std::sin of degrees * pi / 180, from a table made once for -180 to 359.
struct DegreeUnit {
  double cos, sin;
};
namespace degreeunits {
inline constexpr std::int32_t kLowest = -180, kHighest = 359;
extern const std::array<DegreeUnit, kHighest - kLowest + 1> kTable;
DegreeUnit compute(std::int32_t degrees);
}  // namespace degreeunits
// Inline: a turning bullet asks on each new heading.
inline DegreeUnit unitOfDegree(std::int32_t degrees) {
  using namespace degreeunits;
  if (degrees < kLowest || degrees > kHighest) return compute(degrees);
  return kTable[static_cast<std::size_t>(degrees - kLowest)];
}

class WholeDegreeHeading {
 public:
  // Inline: a flight asks every tick, and most ticks keep the degree.
  std::int32_t of(double dx, double dy) {
    const double scale = std::fabs(dx) + std::fabs(dy);  // at least the length
    if (kept_ && scale >= DBL_MIN && scale <= DBL_MAX) {
      const double margin = kMargin * scale;
      // Left of the lower edge and right of the upper one: within the wedge
      // between them (narrower than a half turn), with the margin to spare.
      const double fromLow = low_.cos * dy - low_.sin * dx;
      const double toHigh = dx * high_.sin - dy * high_.cos;
      if (fromLow > margin && toHigh > margin) return degrees_;
      return beside(dx, dy, margin, fromLow, toHigh);
    }
    return afresh(dx, dy);
  }

 private:
  static constexpr double kMargin = 1e-9;  // radians; atan2 and the edge vectors are good to about 1e-15
  // Clearly in a degree next to the kept one, or else afresh.
  std::int32_t beside(double dx, double dy, double margin, double fromLow, double toHigh);
  // From atan2, kept when it can be.
  std::int32_t afresh(double dx, double dy);

  bool kept_ = false;
  std::int32_t degrees_ = 0;
  // Unit vectors of the kept degree's lower and upper edge. Cut toward zero,
  // degree d > 0 covers [d, d + 1), d < 0 covers (d - 1, d] and 0 covers
  // (-1, 1): next to each other, two degrees share the edge between them.
  DegreeUnit low_{}, high_{};
};

#include "battle/scene/WholeDegreeHeading.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <numbers>

#include "battle/scene/QXGlobalFunctionTargeting.h"

namespace {

constexpr double kMargin = 1e-9;  // radians; atan2 and the edge vectors are good to about 1e-15
constexpr int kLowest = -180;
constexpr int kHighest = 359;

DegreeUnit computeUnit(std::int32_t degrees) {
  const double a = degrees * std::numbers::pi / 180;
  return {std::cos(a), std::sin(a)};
}

}  // namespace

DegreeUnit unitOfDegree(std::int32_t degrees) {
  static const std::array<DegreeUnit, kHighest - kLowest + 1> table = [] {
    std::array<DegreeUnit, kHighest - kLowest + 1> out{};
    for (int d = kLowest; d <= kHighest; ++d) out[static_cast<std::size_t>(d - kLowest)] = computeUnit(d);
    return out;
  }();
  if (degrees < kLowest || degrees > kHighest) return computeUnit(degrees);
  return table[static_cast<std::size_t>(degrees - kLowest)];
}

bool WholeDegreeHeading::inside(double dx, double dy) const {
  const double scale = std::fabs(dx) + std::fabs(dy);  // at least the length
  if (!(scale >= DBL_MIN && scale <= DBL_MAX)) return false;
  // Left of the lower edge and right of the upper one: within the wedge
  // between them (narrower than a half turn), with the margin to spare.
  const double fromLow = lowX_ * dy - lowY_ * dx;
  const double toHigh = dx * highY_ - dy * highX_;
  return fromLow > kMargin * scale && toHigh > kMargin * scale;
}

std::int32_t WholeDegreeHeading::of(double dx, double dy) {
  if (kept_ && inside(dx, dy)) return degrees_;
  degrees_ = QXGlobalFunction::atan(dy, dx);
  // Cut toward zero: degree d > 0 covers [d, d + 1), d < 0 covers (d - 1, d],
  // 0 covers (-1, 1); +-180 is one ray only.
  kept_ = degrees_ > -180 && degrees_ < 180;
  if (kept_) {
    const int low = degrees_ > 0 ? degrees_ : degrees_ - 1;
    const int high = degrees_ < 0 ? degrees_ : degrees_ + 1;
    const DegreeUnit l = unitOfDegree(low), h = unitOfDegree(high);
    lowX_ = l.cos;
    lowY_ = l.sin;
    highX_ = h.cos;
    highY_ = h.sin;
  }
  return degrees_;
}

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

const std::array<DegreeUnit, kHighest - kLowest + 1> kUnits = [] {
  std::array<DegreeUnit, kHighest - kLowest + 1> out{};
  for (int d = kLowest; d <= kHighest; ++d) out[static_cast<std::size_t>(d - kLowest)] = computeUnit(d);
  return out;
}();

// The edges of degree d (-180 < d < 180), both within the table.
const DegreeUnit& lowEdge(std::int32_t d) { return kUnits[static_cast<std::size_t>((d > 0 ? d : d - 1) - kLowest)]; }
const DegreeUnit& highEdge(std::int32_t d) { return kUnits[static_cast<std::size_t>((d < 0 ? d : d + 1) - kLowest)]; }

}  // namespace

DegreeUnit unitOfDegree(std::int32_t degrees) {
  if (degrees < kLowest || degrees > kHighest) return computeUnit(degrees);
  return kUnits[static_cast<std::size_t>(degrees - kLowest)];
}

std::int32_t WholeDegreeHeading::of(double dx, double dy) {
  const double scale = std::fabs(dx) + std::fabs(dy);  // at least the length
  if (kept_ && scale >= DBL_MIN && scale <= DBL_MAX) {
    const double margin = kMargin * scale;
    // Left of the lower edge and right of the upper one: within the wedge
    // between them (narrower than a half turn), with the margin to spare.
    const double fromLow = low_.cos * dy - low_.sin * dx;
    const double toHigh = dx * high_.sin - dy * high_.cos;
    if (fromLow > margin && toHigh > margin) return degrees_;
    // Clearly past one edge: the degree beyond it has that edge for its other
    // one, and the side of it is the same product negated (exactly), so only
    // the far edge is left to test.
    if (toHigh < -margin && degrees_ + 1 < 180) {
      const DegreeUnit& next = highEdge(degrees_ + 1);
      if (dx * next.sin - dy * next.cos > margin) {
        low_ = high_;
        high_ = next;
        return ++degrees_;
      }
    } else if (fromLow < -margin && degrees_ - 1 > -180) {
      const DegreeUnit& next = lowEdge(degrees_ - 1);
      if (next.cos * dy - next.sin * dx > margin) {
        high_ = low_;
        low_ = next;
        return --degrees_;
      }
    }
  }
  const std::int32_t degrees = QXGlobalFunction::atan(dy, dx);
  // +-180 is one ray only: never kept.
  kept_ = degrees > -180 && degrees < 180;
  if (kept_) {
    degrees_ = degrees;
    low_ = lowEdge(degrees);
    high_ = highEdge(degrees);
  }
  return degrees;
}

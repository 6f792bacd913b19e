#include "battle/scene/WholeDegreeHeading.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <numbers>

#include "battle/scene/QXGlobalFunctionTargeting.h"

namespace degreeunits {

DegreeUnit compute(std::int32_t degrees) {
  const double a = degrees * std::numbers::pi / 180;
  return {std::cos(a), std::sin(a)};
}

const std::array<DegreeUnit, kHighest - kLowest + 1> kTable = [] {
  std::array<DegreeUnit, kHighest - kLowest + 1> out{};
  for (int d = kLowest; d <= kHighest; ++d) out[static_cast<std::size_t>(d - kLowest)] = compute(d);
  return out;
}();

}  // namespace degreeunits

namespace {

using degreeunits::kLowest;
using degreeunits::kTable;

// The edges of degree d (-180 < d < 180), both within the table.
const DegreeUnit& lowEdge(std::int32_t d) { return kTable[static_cast<std::size_t>((d > 0 ? d : d - 1) - kLowest)]; }
const DegreeUnit& highEdge(std::int32_t d) { return kTable[static_cast<std::size_t>((d < 0 ? d : d + 1) - kLowest)]; }

}  // namespace

std::int32_t WholeDegreeHeading::beside(double dx, double dy, double margin, double fromLow, double toHigh) {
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
  return afresh(dx, dy);
}

std::int32_t WholeDegreeHeading::afresh(double dx, double dy) {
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

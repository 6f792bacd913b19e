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

}  // namespace

DegreeUnit unitOfDegree(std::int32_t degrees) {
  if (degrees < kLowest || degrees > kHighest) return computeUnit(degrees);
  return kUnits[static_cast<std::size_t>(degrees - kLowest)];
}

WholeDegreeHeading::Sector WholeDegreeHeading::sectorOf(std::int32_t degrees) {
  // Cut toward zero: degree d > 0 covers [d, d + 1), d < 0 covers (d - 1, d],
  // 0 covers (-1, 1).
  const DegreeUnit low = unitOfDegree(degrees > 0 ? degrees : degrees - 1);
  const DegreeUnit high = unitOfDegree(degrees < 0 ? degrees : degrees + 1);
  return {degrees, low.cos, low.sin, high.cos, high.sin};
}

bool WholeDegreeHeading::inside(const Sector& sector, double dx, double dy) {
  const double scale = std::fabs(dx) + std::fabs(dy);  // at least the length
  if (!(scale >= DBL_MIN && scale <= DBL_MAX)) return false;
  // Left of the lower edge and right of the upper one: within the wedge
  // between them (narrower than a half turn), with the margin to spare.
  const double fromLow = sector.lowX * dy - sector.lowY * dx;
  const double toHigh = dx * sector.highY - dy * sector.highX;
  return fromLow > kMargin * scale && toHigh > kMargin * scale;
}

std::int32_t WholeDegreeHeading::of(double dx, double dy) {
  if (kept_) {
    if (inside(sector_, dx, dy)) return sector_.degrees;
    // A turning aim mostly passes into the next degree either way.
    for (const std::int32_t next : {sector_.degrees + 1, sector_.degrees - 1}) {
      if (next <= -180 || next >= 180) continue;
      const Sector near = sectorOf(next);
      if (inside(near, dx, dy)) {
        sector_ = near;
        return next;
      }
    }
  }
  const std::int32_t degrees = QXGlobalFunction::atan(dy, dx);
  // +-180 is one ray only: never kept.
  kept_ = degrees > -180 && degrees < 180;
  if (kept_) sector_ = sectorOf(degrees);
  return degrees;
}

#include "battle/scene/WholeDegreeHeading.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <numbers>

#include "battle/scene/QXGlobalFunctionTargeting.h"

namespace {

constexpr double kMargin = 1e-9;  // radians; atan2 and the edge vectors are good to about 1e-15
constexpr int kLowest = -180;     // the lowest edge (of degree -179)

struct Edge {
  double x, y;
};

// The unit vector of every whole degree from -180 to 180.
const std::array<Edge, 361>& edges() {
  static const std::array<Edge, 361> table = [] {
    std::array<Edge, 361> out{};
    for (int d = kLowest; d <= 180; ++d) {
      const double a = d * std::numbers::pi / 180;
      out[static_cast<std::size_t>(d - kLowest)] = {std::cos(a), std::sin(a)};
    }
    return out;
  }();
  return table;
}

}  // namespace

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
    const Edge& l = edges()[static_cast<std::size_t>(low - kLowest)];
    const Edge& h = edges()[static_cast<std::size_t>(high - kLowest)];
    lowX_ = l.x;
    lowY_ = l.y;
    highX_ = h.x;
    highY_ = h.y;
  }
  return degrees_;
}

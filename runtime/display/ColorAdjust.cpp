/*
 * Builds one colour matrix by chaining a matrix for each adjustment that is not 0. Matrices have
 * four rows of five, the fifth column being an offset added to the channel.
 */
#include "runtime/display/ColorAdjust.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace runtime::display {
namespace {

using Matrix = std::array<double, 20>;

// a then b (b applied to a's output).
Matrix then(const Matrix& a, const Matrix& b) {
  Matrix out{};
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 5; ++col) {
      // The earlier offsets are scaled by b in the loop below, and b's own is added once: offset
      // 10 followed by scale 4 gives 40.
      double v = col == 4 ? b[row * 5 + 4] : 0;
      for (int k = 0; k < 4; ++k) v += b[row * 5 + k] * a[k * 5 + col];
      out[row * 5 + col] = v;
    }
  }
  return out;
}

Matrix rgb(double scale, double offset) {
  return {scale, 0, 0, 0, offset, 0, scale, 0, 0, offset, 0, 0, scale, 0, offset, 0, 0, 0, 1, 0};
}

constexpr double LR = 0.3086, LG = 0.6094, LB = 0.0820;  // luminance weights

}  // namespace

ColorMatrixFilter adjustColor(double brightness, double contrast, double saturation, double hue) {
  brightness = std::clamp(brightness, -100.0, 100.0);
  contrast = std::clamp(contrast, -100.0, 100.0);
  saturation = std::clamp(saturation, -100.0, 100.0);
  hue = std::clamp(hue, -180.0, 180.0);
  Matrix m = ColorMatrixFilter{}.matrix;
  if (brightness != 0) m = then(m, rgb(1, brightness * 2.55 / 2));
  if (contrast != 0) {
    // Contrast 100 gives scale 4 and offset -382.5, and -50 gives 0.5 and 63.75; either way 127.5
    // maps to itself.
    const double s = contrast > 0 ? 1 + 3 * contrast / 100 : 1 + contrast / 100;
    m = then(m, rgb(s, 127.5 * (1 - s)));
  }
  if (saturation != 0) {
    // At -100 the scale is 0 and each colour row holds just the luminance weights, which gives
    // grey. The weights sum to 1, so greys keep their value at any setting.
    const double s = 1 + (saturation > 0 ? 3 * saturation / 100 : saturation / 100);
    const double r = (1 - s) * LR, g = (1 - s) * LG, b = (1 - s) * LB;
    m = then(m, {r + s, g, b, 0, 0, r, g + s, b, 0, 0, r, g, b + s, 0, 0, 0, 0, 0, 1, 0});
  }
  if (hue != 0) {
    const double a = hue * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
    // Each colour row sums to 1 at any angle, so greys are unchanged by the turn.
    m = then(m, {LR + c * (1 - LR) + s * -LR, LG + c * -LG + s * -LG, LB + c * -LB + s * (1 - LB), 0, 0,
                 LR + c * -LR + s * 0.143, LG + c * (1 - LG) + s * 0.140, LB + c * -LB + s * -0.283, 0, 0,
                 LR + c * -LR + s * -(1 - LR), LG + c * -LG + s * LG, LB + c * (1 - LB) + s * LB, 0, 0,
                 0, 0, 0, 1, 0});
  }
  return ColorMatrixFilter{m};
}

}  // namespace runtime::display

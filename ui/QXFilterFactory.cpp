/*
 * Builds colour matrices of four rows by five, in which an output channel is a weighted sum of
 * red, green, blue and alpha plus an offset.
 */
#include "ui/QXFilterFactory.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

using Row = std::array<double, 5>;

// Red, green and blue rows; alpha is always kept as it is.
QXFilterFactory::Filter fromRows(const Row& red, const Row& green, const Row& blue) {
  QXFilterFactory::Filter f;
  const std::array<const Row*, 3> rows{&red, &green, &blue};
  // Row k starts at k * 5, so the offset of green lands in matrix[9].
  for (std::size_t k = 0; k < 3; ++k)
    for (std::size_t i = 0; i < 5; ++i) f.matrix[k * 5 + i] = (*rows[k])[i];
  f.matrix[15] = 0, f.matrix[16] = 0, f.matrix[17] = 0, f.matrix[18] = 1, f.matrix[19] = 0;
  return f;
}

QXFilterFactory::Filter sameRows(const Row& row) { return fromRows(row, row, row); }

}  // namespace

QXFilterFactory::Filter QXFilterFactory::DeepGray() { return sameRows({0.5, 0.5, 0.082, 0, 0}); }

QXFilterFactory::Filter QXFilterFactory::LightGray() { return sameRows({0.25, 0.25, 0.25, 0, 0}); }

QXFilterFactory::Filter QXFilterFactory::createSaturationFilter(double s) {
  // The weights add up to 1, so greys stay as they are at every s. At 0.5 the red row is 0.6543,
  // 0.3047, 0.041.
  const double r = R * (1 - s), g = G * (1 - s), b = B * (1 - s);
  return fromRows({r + s, g, b, 0, 0}, {r, g + s, b, 0, 0}, {r, g, b + s, 0, 0});
}

QXFilterFactory::Filter QXFilterFactory::createContrastFilter(double c) {
  // Keeps 128 fixed: at c = 2 the offset is -128, so 100 becomes 72 and 160 becomes 192.
  const double offset = 128 * (1 - c);
  return fromRows({c, 0, 0, 0, offset}, {0, c, 0, 0, offset}, {0, 0, c, 0, offset});
}

QXFilterFactory::Filter QXFilterFactory::createBrightnessFilter(double v) {
  return fromRows({1, 0, 0, 0, v}, {0, 1, 0, 0, v}, {0, 0, 1, 0, v});
}

QXFilterFactory::Filter QXFilterFactory::createInversionFilter() {
  return fromRows({-1, 0, 0, 0, 255}, {0, -1, 0, 0, 255}, {0, 0, -1, 0, 255});
}

QXFilterFactory::Filter QXFilterFactory::createHueFilter(double degrees) {
  // At 0 degrees the rows below are the identity; they sum to 1 at any angle, so greys do not
  // change.
  const double a = degrees * std::numbers::pi / 180;
  const double C = std::cos(a), S = std::sin(a);
  return fromRows({0.213 + 0.787 * C - 0.213 * S, 0.715 - 0.715 * C - 0.715 * S, 0.072 - 0.072 * C + 0.928 * S, 0, 0},
                  {0.213 - 0.213 * C + 0.143 * S, 0.715 + 0.285 * C + 0.140 * S, 0.072 - 0.072 * C - 0.283 * S, 0, 0},
                  {0.213 - 0.213 * C - 0.787 * S, 0.715 - 0.715 * C + 0.715 * S, 0.072 + 0.928 * C + 0.072 * S, 0, 0});
}

QXFilterFactory::Filter QXFilterFactory::createThresholdFilter(double t) {
  // With t = 128 a weighted sum of 129 gives 256 and one of 127 gives -256, beyond either end of
  // the channel range.
  return sameRows({256 * R, 256 * G, 256 * B, 0, -256 * t});
}

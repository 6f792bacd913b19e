#pragma once
// Filter descriptions carried by nodes; the renderer applies them.
#include <array>
#include <cstdint>
#include <variant>

namespace runtime::display {

// Four rows of five: new channel = m0 r + m1 g + m2 b + m3 a + m4, on 0..255.
struct ColorMatrixFilter {
  std::array<double, 20> matrix{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
};

struct GlowFilter {
  std::uint32_t color = 0xFF0000;
  double alpha = 1;
  double blurX = 6;
  double blurY = 6;
  double strength = 2;
  int quality = 1;
  bool inner = false;
  bool knockout = false;
};

struct BlurFilter {
  double blurX = 4;
  double blurY = 4;
  int quality = 1;
};

using Filter = std::variant<ColorMatrixFilter, GlowFilter, BlurFilter>;

}  // namespace runtime::display

#pragma once
// The whole-degree direction of a vector as QXGlobalFunction::atan gives it
// (atan2 in degrees, cut toward zero), kept between calls: while the vector
// stays clearly inside the degree found last, or one next to it, the value
// is answered without another atan2. A flight aimed at a slowly moving target keeps its
// degree for most ticks, so this is where its heading costs nothing.
//
// Contract: `of(dx, dy)` equals QXGlobalFunction::atan(dy, dx) for every
// input. "Clearly inside" means at least 1e-9 radians from both edges of the
// degree, far beyond the rounding of atan2, so the kept value is the one
// atan2 would give; anything nearer an edge, the zero vector, non-finite
// parts and the degrees +-180 (a single ray each) are computed afresh.
#include <cstdint>

// cos and sin of a whole number of degrees: the very bits of std::cos and
// std::sin of degrees * pi / 180, from a table made once for -180 to 359.
struct DegreeUnit {
  double cos, sin;
};
DegreeUnit unitOfDegree(std::int32_t degrees);

class WholeDegreeHeading {
 public:
  std::int32_t of(double dx, double dy);

 private:
  struct Sector {
    std::int32_t degrees;
    // Unit vectors of the degree's lower and upper edge.
    double lowX, lowY, highX, highY;
  };
  static Sector sectorOf(std::int32_t degrees);
  static bool inside(const Sector& sector, double dx, double dy);

  bool kept_ = false;
  Sector sector_{};
};

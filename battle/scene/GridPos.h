#pragma once
// A cell of the battle map by row and column, both from 0. Roads, the path
// finder and the map speak in GridPos; the wire's operation records carry the
// same cell as x = column, y = row, and are converted only here, at the wire.
#include <cstdint>

struct GridPos {
  std::int32_t row = 0;
  std::int32_t col = 0;

  bool operator==(const GridPos&) const = default;

  // The cell of an operation record's x (column) and y (row).
  static GridPos fromWire(std::int32_t x, std::int32_t y) { return GridPos{y, x}; }
  std::int32_t wireX() const { return col; }
  std::int32_t wireY() const { return row; }
};

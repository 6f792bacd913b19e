#pragma once
// Diagonal walking directions on the isometric grid.

class MoveDirection {
 public:
  MoveDirection() = delete;

  static constexpr int MOVE_DIRECTION_NORTHEAST = 1;
  static constexpr int MOVE_DIRECTION_SOUTHEAST = 2;
  static constexpr int MOVE_DIRECTION_NORTHWEST = 3;
  static constexpr int MOVE_DIRECTION_SOUTHWEST = 4;
};

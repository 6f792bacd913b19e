/*
 * Compile-time layout sizes, with the map paddings derived from one scale factor.
 */
#pragma once
// Screen and battle-map measures in pixels.

class GameConst {
 public:
  GameConst() = delete;

  static constexpr double APP_WIDTH = 800;
  static constexpr double APP_HEIGHT = 480;
  // Scales the four paddings below but not the screen size: 150 * 1 gives 150.
  static constexpr double MAP_SCALE_NUM = 1;
  static constexpr double MAP_PADDING_TOP = 150 * MAP_SCALE_NUM;
  static constexpr double MAP_PADDING_LEFT = 50 * MAP_SCALE_NUM;
  static constexpr double MAP_PADDING_RIGHT = 50 * MAP_SCALE_NUM;
  static constexpr double MAP_PADDING_BOTTOM = 50 * MAP_SCALE_NUM;
};

#pragma once
// Size of the game area for the launcher kit.
struct GameConst {
  static constexpr double APP_WIDTH = 800;
  static constexpr double APP_HEIGHT = 480;
};

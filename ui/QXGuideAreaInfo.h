#pragma once
// One area of a guide step, as the guide overlays read it: a rectangle in
// pixels of the 800 x 480 application area, the side the arrow points from
// (a frame label of the arrow clips) and the step's text ("#" breaks a line).
#include <string>

struct QXGuideAreaInfo {
  static constexpr const char* LEFT = "left";
  static constexpr const char* RIGHT = "right";
  static constexpr const char* UP = "up";
  static constexpr const char* DOWN = "down";

  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  std::string arrowDirection = LEFT;
  std::string stepText;
};

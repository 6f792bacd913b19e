#pragma once
// One area of a guide step, or one hint bubble, as the guide reads it: a
// rectangle in pixels of the 800 x 480 application area, the way the arrow
// points (a frame label of the arrow clips; "" for none) and the step's text
// ("#" breaks a line). A step may carry jump areas, each leading to a step
// index, and the hints that play once the step is done.
#include <cstdint>
#include <string>
#include <vector>

struct QXGuideAreaInfo {
  static constexpr const char* LEFT = "left";
  static constexpr const char* RIGHT = "right";
  static constexpr const char* UP = "up";
  static constexpr const char* DOWN = "down";

  struct Rectangle {
    double x = 0, y = 0, width = 0, height = 0;
    // x <= px < x + width and y <= py < y + height: an empty one holds nothing.
    bool contains(double px, double py) const { return x <= px && px < x + width && y <= py && py < y + height; }
  };

  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  std::string arrowDirection = LEFT;
  std::string stepText;
  std::vector<Rectangle> rollbackRectangleList;
  std::vector<std::int32_t> rollbackStepList;
  std::vector<QXGuideAreaInfo> passiveGuideInfos;

  bool contains(double px, double py) const { return Rectangle{x, y, width, height}.contains(px, py); }
  // The step index of the first jump area holding the point, or -1.
  std::int32_t containsRollBack(double px, double py) const {
    for (std::size_t k = 0; k < rollbackRectangleList.size() && k < rollbackStepList.size(); ++k)
      if (rollbackRectangleList[k].contains(px, py)) return rollbackStepList[k];
    return -1;
  }
  void putRollBack(double rx, double ry, double rw, double rh, std::int32_t step) {
    rollbackRectangleList.push_back({rx, ry, rw, rh});
    rollbackStepList.push_back(step);
  }
  bool hasPassiveGuide() const { return !passiveGuideInfos.empty(); }
};

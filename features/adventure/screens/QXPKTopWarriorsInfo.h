#pragma once
// The replay's two top bars: each side's name (set once), level, the number
// of its current warrior and that warrior's picture, and the hit-point bar,
// whose widths the replay's script gives step by step.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Group.h"

class QXWarriorInfo;

class QXPKTopWarriorsInfo {
 public:
  struct Side {
    std::vector<std::shared_ptr<QXWarriorInfo>> warriors;
    std::string nameHtml;  // "" leaves txt_rank as the skin has it
    std::int32_t level = 0;
  };

  QXPKTopWarriorsInfo(std::shared_ptr<runtime::display::Group> skin, Side left, Side right);

  void updateTopWarriorInfo(std::int32_t leftIndex, std::int32_t rightIndex);
  // The bar of a side (false: the opponent's) at `width` pixels.
  void setBarWidth(bool left, double width);
  double barWidth(bool left) const;
  void pkResult() {}

 private:
  void showSide(bool left, std::int32_t index);

  std::shared_ptr<runtime::display::Group> skin_;
  Side left_, right_;
};

#pragma once
// The replay's two warrior lines (the player's on the left, the opponent's
// mirrored on the right): each row's name, kind property and figure, the
// step-in moves and clouds, the fight and fall animations and the win
// counters. It shows what the replay's script says; the script decides when.
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/display/Clip.h"
#include "runtime/display/Group.h"

class QXWarriorInfo;

class QXPKMiddleWarriorsInfo {
 public:
  static constexpr double STEP_IN_PX = 220;
  static constexpr double CLOSE_UP_PX = 54;
  static constexpr int ROWS = 3;

  QXPKMiddleWarriorsInfo(std::shared_ptr<runtime::display::Group> skin, std::vector<std::shared_ptr<QXWarriorInfo>> left,
                         std::vector<std::shared_ptr<QXWarriorInfo>> right);

  // Warrior `index` of a side steps in over `ms`, the rest of its line closes up.
  void stepIn(bool left, std::int32_t index, std::int32_t ms);
  void exchange(std::int32_t leftFront, std::int32_t rightFront);
  // A kill by the side that is not `struckLeft`: rows below `fallen` of the struck side go.
  void kill(bool struckLeft, std::int32_t fallen, std::int32_t actorFront, std::int32_t winNum);
  void pkResult();
  void disponse();

  // The rising-text layer and its centre.
  runtime::display::Group* numberLayer() const;
  runtime::display::Point numberCentre() const;

 private:
  runtime::display::Group* row(bool left, std::int32_t index) const;
  runtime::display::Clip* clip(const char* name) const;
  void showClip(const char* name, bool shown);

  std::shared_ptr<runtime::display::Group> skin_;
  std::vector<std::shared_ptr<QXWarriorInfo>> left_, right_;
};

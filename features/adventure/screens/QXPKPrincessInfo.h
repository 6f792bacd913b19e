#pragma once
// The princesses of the replay: each side's talent skills (name, value and
// the princess's picture) and figure slots, and the talk bubbles, which take
// turns every 5000 ms with one of the "pkDesc0" .. "pkDesc9" lines.
// A figure is the pose clip of the princess's image movie, scaled to 0.65
// in its slot's holder with its gravity point on the holder's; every figure
// stands at start, and `updatePrincess` gives one side the skill poses and
// the other side standing figures (the screen's pose timer calls it). A
// movie that arrives after a newer pose was asked for is dropped.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Subscription.h"
#include "runtime/Timer.h"
#include "runtime/display/Group.h"

class QXPrincessInfo;

class QXPKPrincessInfo {
 public:
  static constexpr int TALK_MS = 5000;
  static constexpr int SLOTS = 2;
  static constexpr double FIGURE_SCALE = 0.65;
  using Poses = std::array<std::string, SLOTS>;
  static inline const Poses skillGrop1{"mc_stand", "mc_initiativeSkill"};
  static inline const Poses skillGrop2{"mc_initiativeSkill", "mc_stand"};
  static inline const Poses STANDING{"mc_stand", "mc_stand"};

  QXPKPrincessInfo(std::shared_ptr<runtime::display::Group> skin, std::vector<std::shared_ptr<QXPrincessInfo>> left,
                   std::vector<std::shared_ptr<QXPrincessInfo>> right);
  // Starts the talk timer.
  void start();
  void disponse();
  // One talk turn (the timer's tick).
  void talk();
  bool meTalks() const { return isMeTalk_; }
  // New poses: skillGrop1 when the flag is set, else skillGrop2, for one side picked at random; the other stands.
  void updatePrincess(bool flag);
  // The pose each side's slots were last asked to show.
  const Poses& poses(bool left) const { return left ? leftPoses_ : rightPoses_; }

 private:
  void showSide(bool left);
  void loadFigures(bool left, const Poses& poses);

  std::shared_ptr<runtime::display::Group> skin_;
  std::vector<std::shared_ptr<QXPrincessInfo>> left_, right_;
  bool isMeTalk_ = false;
  Poses leftPoses_ = STANDING, rightPoses_ = STANDING;
  // Holders' gravity points (the holder is emptied for each figure), by side and slot.
  std::array<std::array<runtime::display::Point, SLOTS>, 2> holderPoints_{};
  // Counts the pose changes of each side; a figure of an older one is dropped. Shared with the loads in flight.
  std::shared_ptr<std::array<int, 2>> generation_ = std::make_shared<std::array<int, 2>>();
  std::unique_ptr<runtime::Timer> talkTimer_;
  runtime::Subscription tick_;
};

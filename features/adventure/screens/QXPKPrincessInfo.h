#pragma once
// The princesses of the replay: each side's talent skills (name, value and
// the princess's picture) and figure slots, and the talk bubbles, which take
// turns every 5000 ms with one of the "pkDesc0" .. "pkDesc9" lines.
#include <memory>
#include <vector>

#include "runtime/Subscription.h"
#include "runtime/Timer.h"
#include "runtime/display/Group.h"

class QXPrincessInfo;

class QXPKPrincessInfo {
 public:
  static constexpr int TALK_MS = 5000;
  static constexpr int SLOTS = 2;

  QXPKPrincessInfo(std::shared_ptr<runtime::display::Group> skin, std::vector<std::shared_ptr<QXPrincessInfo>> left,
                   std::vector<std::shared_ptr<QXPrincessInfo>> right);
  // Starts the talk timer.
  void start();
  void disponse();
  // One talk turn (the timer's tick).
  void talk();
  bool meTalks() const { return isMeTalk_; }

 private:
  void showSide(bool left);

  std::shared_ptr<runtime::display::Group> skin_;
  std::vector<std::shared_ptr<QXPrincessInfo>> left_, right_;
  bool isMeTalk_ = false;
  std::unique_ptr<runtime::Timer> talkTimer_;
  runtime::Subscription tick_;
};

#pragma once
// Runs the battle clock tick by tick as fast as the ticks compute, without
// frame pacing: from `start` on, the clock no longer turns wall time into
// ticks; each frame of the loop runs single ticks for up to `budgetMs` of
// wall time (so network and loading events still get their turn), calling
// `between(tick)` before each one with the last tick run. A paused clock
// runs nothing. It stops when the battle has ended or the scene is gone.
#include <functional>
#include <memory>

#include "runtime/Subscription.h"

namespace runtime {
class Loop;
}
class QXScene;

class BattleTickDriver {
 public:
  BattleTickDriver(runtime::Loop& loop, std::shared_ptr<QXScene> scene, std::function<void(int tick)> between,
                   int budgetMs = 30);
  void start();
  void stop();
  bool running() const { return running_; }
  // Inside a tick of the clock (not between two).
  bool ticking() const { return ticking_; }
  // Runs at most `ticks` ticks now (between each); how many ran.
  int runTicks(int ticks);

 private:
  bool battleGoesOn() const;

  runtime::Loop& loop_;
  std::weak_ptr<QXScene> scene_;
  std::function<void(int)> between_;
  int budgetMs_;
  bool running_ = false;
  bool ticking_ = false;
  runtime::Subscription frames_;
};

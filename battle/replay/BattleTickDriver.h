#pragma once
// Watches the battle clock between its ticks and, for a battle that need not
// keep pace with anyone, runs it as fast as the ticks compute.
//
// From construction on, `between(tick)` runs ahead of every tick of the
// battle clock with the last tick run, whoever runs the tick (the clock's own
// frames in a fight kept in step with the server, or this driver), and
// `ticking()` answers whether the clock is inside a tick. `start` takes the
// clock off wall time: each frame of the loop then runs single ticks for up
// to `budgetMs` of wall time (so network and loading events still get their
// turn). A paused clock runs nothing. Driving stops when the battle has ended
// or the scene is gone; `stop` (also from inside a tick) ends driving and
// watching. The driver must be stopped or gone before the game context's
// clocks are.
#include <functional>
#include <memory>

#include "runtime/Subscription.h"

namespace runtime {
class Loop;
}
class QXScene;
class QXTimerManager;

class BattleTickDriver {
 public:
  BattleTickDriver(runtime::Loop& loop, std::shared_ptr<QXScene> scene, std::function<void(int tick)> between,
                   int budgetMs = 30);
  ~BattleTickDriver();
  BattleTickDriver(const BattleTickDriver&) = delete;
  BattleTickDriver& operator=(const BattleTickDriver&) = delete;

  // Runs the battle unpaced from now on.
  void start();
  void stop();
  bool running() const { return running_; }
  // Inside a tick of the clock (not between two).
  bool ticking() const { return ticking_; }
  // Runs at most `ticks` ticks now; how many ran.
  int runTicks(int ticks);

 private:
  bool battleGoesOn() const;

  runtime::Loop& loop_;
  QXTimerManager& clock_;
  std::weak_ptr<QXScene> scene_;
  std::function<void(int)> between_;
  int budgetMs_;
  bool running_ = false;
  bool watching_ = true;
  bool ticking_ = false;
  runtime::Subscription frames_;
};

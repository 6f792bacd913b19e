#pragma once
// The princess wish's die ("componentRandomGriddleAction", skin
// "RandomAction", class "RandomAction.Action"), data [points]. The skin clip
// plays from its start while a 100 ms timer runs three phases: ticks until
// the clip has reached frame ROLL_FRAMES; one tick that stops it on the face
// of the points (the clip's labels in timeline order, points 1 the first;
// points beyond the faces show the nearest face); then ticks counted from
// there: the blessing lines at MESSAGE_TICK, and at CLOSE_TICK the caller's
// routine runs once, the timer stops and the die closes itself.
//
// One die runs at a time: show() keeps the routine for the class until the
// die ends (a newer show() replaces it).
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "runtime/Subscription.h"
#include "ui/QXBaseComponent.h"

namespace runtime {
class Timer;
}

class QXRandomGriddleAction : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "RandomAction";
  static constexpr std::string_view SKIN_CLASS = "RandomAction.Action";
  static constexpr double TICK_MS = 100;
  static constexpr int ROLL_FRAMES = 15;
  static constexpr int MESSAGE_TICK = 2;
  static constexpr int CLOSE_TICK = 21;

  // Opens the die for POINTS; ON_DONE runs once when it has shown them.
  static void show(std::int32_t points, std::function<void()> onDone);

  QXRandomGriddleAction();
  ~QXRandomGriddleAction() override;

 protected:
  void initializeView() override;
  void removeCallBacks() override;

 private:
  void tick();
  void stopOnFace();

  std::int32_t points_ = 1;
  int phase_ = 1;
  int ticks_ = 0;
  std::unique_ptr<runtime::Timer> timer_;
  runtime::Subscription ticking_;
};

#pragma once
// A cool-down bar: a clip whose height grows from 0 to full over a number of
// milliseconds of battle ticks, with a callback once it is full.
#include <functional>
#include <memory>

#include "core/ITimerTick.h"
#include "runtime/display/Group.h"

class QXGameCDTool : public runtime::display::Group, public ITimerTick {
 public:
  static std::shared_ptr<QXGameCDTool> create(std::shared_ptr<runtime::display::Node> mcUI, int coolingTime);
  QXGameCDTool(std::shared_ptr<runtime::display::Node> mcUI, int coolingTime);
  ~QXGameCDTool() override;

  void setCoolingTimeFun(std::function<void()> fn) { coolingTimeFun = std::move(fn); }
  void start();
  void stop(bool callIt = true);
  void setCompensateTime(double ms);
  void update(int tick) override;

  bool started() const { return isStart; }

 private:
  void end();
  std::shared_ptr<runtime::display::Node> mcUI;
  double UIHeight;
  int coolingTime;
  bool isStart = false;
  int lastTick = 0;
  double compensateTime = 0;
  double currentCompensateTime = 0;
  std::function<void()> coolingTimeFun;
  bool registered = false;
};

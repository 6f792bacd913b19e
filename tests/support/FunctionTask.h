#pragma once
// A tick task that runs a function on every tick it is registered for: a
// probe or a scripted step of a test on a battle or tool clock.
#include <functional>
#include <utility>

#include "core/ITimerTick.h"

namespace testsupport {

class FunctionTask final : public ITimerTick {
 public:
  explicit FunctionTask(std::function<void(int)> fn) : fn_(std::move(fn)) {}
  void update(int tick) override { fn_(tick); }

 private:
  std::function<void(int)> fn_;
};

}  // namespace testsupport

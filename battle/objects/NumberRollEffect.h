#pragma once
// The energy counter's roll: the field counts up to a new value in
// coarse-to-fine steps, one step a battle tick (1000 for a gap of 1000 and
// more, then 500, 100, 50, 10, 5, 1 as the gap shrinks), so it lands exactly
// on the target. A field showing 0 or a number above the target shows the
// target at the next tick. Each `textNumRoll` restarts the one roll of the
// battle from the number the field shows at that moment.
// Sound form: a gap above 5000 also steps by 1000, so any gap ends on the
// target (the step table gives no step there).
#include <cstdint>
#include <memory>

#include "core/ITimerTick.h"

namespace runtime::display {
class TextBox;
}

class NumberRollEffect final : public ITimerTick {
 public:
  static void textNumRoll(const std::shared_ptr<runtime::display::TextBox>& field, double target);
  // Stops the battle's roll and forgets it.
  static void dispose();
  // The step for a gap (0 for a gap below 1).
  static std::int32_t stepFor(std::int32_t gap);

  ~NumberRollEffect() override;
  void update(int tick) override;
  void stop();

  std::int32_t targetNum = 0;
  std::int32_t originNum = 0;
  std::int32_t lastPlayTick = 0;

 private:
  std::weak_ptr<runtime::display::TextBox> txtField_;
};

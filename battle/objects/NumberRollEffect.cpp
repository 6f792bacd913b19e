/*
 * Counts a text field up to a target number, one step per timer update. The battle context holds
 * one effect, so starting a new roll ends the running one and leaves its field at the number
 * reached.
 */
#include "battle/objects/NumberRollEffect.h"

#include <string>

#include "battle/scene/BattleContext.h"
#include "core/QXProxyTimerManager.h"
#include "runtime/display/TextBox.h"
#include "runtime/numbers.h"

// The step never exceeds the gap, so the count cannot overshoot. A gap of 1234 closes in ten
// updates: 1000, twice 100, three times 10, four times 1.
std::int32_t NumberRollEffect::stepFor(std::int32_t gap) {
  if (gap >= 1000) return 1000;
  if (gap >= 500) return 500;
  if (gap >= 100) return 100;
  if (gap >= 50) return 50;
  if (gap >= 10) return 10;
  if (gap >= 5) return 5;
  return gap >= 1 ? 1 : 0;
}

void NumberRollEffect::textNumRoll(const std::shared_ptr<runtime::display::TextBox>& field, double target) {
  auto& effect = BattleContext::current().rollEffect();
  if (!effect) effect = std::make_shared<NumberRollEffect>();
  // Has to precede the assignments below, because stop() clears the field and both numbers.
  effect->stop();
  effect->txtField_ = field;
  effect->targetNum = runtime::cutInt32(target);
  const double shown = field ? runtime::textToNumber(field->text()) : 0;
  effect->originNum = runtime::cutInt32(shown);
  QXProxyTimerManager::defaultInstance().addTask(*effect);
}

void NumberRollEffect::dispose() {
  BattleContext* battle = BattleContext::find();
  if (!battle || !battle->rollEffect()) return;
  battle->rollEffect()->stop();
  battle->rollEffect() = nullptr;
}

// The timer was given a reference to this object, so the task must go before the object does.
NumberRollEffect::~NumberRollEffect() { QXProxyTimerManager::defaultInstance().removeTask(*this); }

void NumberRollEffect::stop() {
  QXProxyTimerManager::defaultInstance().removeTask(*this);
  txtField_.reset();
  targetNum = originNum = 0;
}

void NumberRollEffect::update(int tick) {
  lastPlayTick = tick;
  auto field = txtField_.lock();
  if (!field) {
    stop();
    return;
  }
  // A start of 0 or a falling number is not rolled; the target appears at once.
  if (originNum == 0 || targetNum < originNum) {
    field->setText(std::to_string(targetNum));
    stop();
    return;
  }
  if (targetNum == originNum) {
    stop();
    return;
  }
  originNum += stepFor(targetNum - originNum);
  field->setText(std::to_string(originNum));
}

/*
 * Drives the bar from clock ticks: start() joins the shared timer, update() turns ticks into
 * milliseconds and sets the height, and end() leaves the timer. Running out and stop() both finish
 * through end(), so height, flags and callback are settled in one place.
 */
#include "core/QXGameCDTool.h"

#include "core/QXContext.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXTickClocks.h"

std::shared_ptr<QXGameCDTool> QXGameCDTool::create(std::shared_ptr<runtime::display::Node> mcUI, int coolingTime) {
  return std::make_shared<QXGameCDTool>(std::move(mcUI), coolingTime);
}

QXGameCDTool::QXGameCDTool(std::shared_ptr<runtime::display::Node> ui, int ms)
    : mcUI(std::move(ui)), UIHeight(mcUI ? mcUI->height() : 0), coolingTime(ms) {
  if (mcUI) mcUI->setHeight(0);
}

QXGameCDTool::~QXGameCDTool() {
  if (!registered || !QXContext::hasCurrent()) return;
  if (auto& clock = QXContext::current().tickClocks().defaultInstance) clock->removeTask(*this);
}

void QXGameCDTool::start() {
  QXProxyTimerManager::defaultInstance().addTask(*this);
  registered = true;
  isStart = true;
}

void QXGameCDTool::stop(bool callIt) {
  if (!callIt) coolingTimeFun = nullptr;
  end();
}

void QXGameCDTool::setCompensateTime(double ms) {
  if (isStart) currentCompensateTime = ms;
}

void QXGameCDTool::update(int tick) {
  if (lastTick == 0) lastTick = tick;
  if (currentCompensateTime > 0) {
    compensateTime += currentCompensateTime;
    currentCompensateTime = 0;
  }
  // lastTick stays at the first tick seen, so the time is recomputed from the start: 10 ticks of
  // 50 ms against 1000 ms give half the height.
  const double elapsed =
      static_cast<double>(tick - lastTick) * QXProxyTimerManager::defaultInstance().currentDelayTime() + compensateTime;
  if (mcUI && coolingTime > 0) mcUI->setHeight(UIHeight * std::min(1.0, elapsed / coolingTime));
  if (elapsed >= coolingTime) end();
}

void QXGameCDTool::end() {
  isStart = false;
  compensateTime = 0;
  if (mcUI) mcUI->setHeight(UIHeight);
  if (registered) {
    QXProxyTimerManager::defaultInstance().removeTask(*this);
    registered = false;
  }
  lastTick = 0;
  // Emptied and called last, the callback runs once and finds the state already reset.
  if (auto fn = std::exchange(coolingTimeFun, nullptr)) fn();
}

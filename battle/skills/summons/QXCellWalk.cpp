/*
 * Turns ticks and speed into pixel steps along legs between cell centres. begin sets the start,
 * then step returns each tick's movement, which the caller has to apply itself.
 */
#include "battle/skills/summons/QXCellWalk.h"

#include <algorithm>
#include <cmath>

#include "runtime/numbers.h"

double QXCellWalk::stepLength() { return std::sqrt((48.0 * 48.0 + 24.0 * 24.0) / 4); }

double QXCellWalk::axisStep(double d, double extent, double& covered) {
  const double size = std::abs(extent);
  // For extent -24, d 10 and 5 pixels covered, 10 x 24 / 26.83 + 1 = 9.94 is cut to 9, so the step
  // is -4.
  double wanted = runtime::cutInt32(d * size / stepLength() + 1);
  double step = 0;
  if (wanted >= size) {
    step = size - std::min(covered, size);
    covered = size;
  } else {
    // d uses the present speed for the whole leg, so slowing down can shrink it; the object then
    // waits instead of walking back.
    if (wanted < covered) wanted = covered;
    step = wanted - covered;
    covered = wanted;
  }
  return extent < 0 ? -step : step;
}

void QXCellWalk::begin(std::shared_ptr<QXGrid> cell, runtime::display::Point from) {
  current_ = std::move(cell);
  before_ = nullptr;
  left_ = from;
  hasTarget_ = false;
  coveredX_ = coveredY_ = 0;
  started_ = false;
}

QXCellWalk::Step QXCellWalk::step(int tick, double speed, const NextCell& nextCell, const PointOf& pointOf) {
  Step out;
  if (!started_) {
    started_ = true;
    legStart_ = tick;
    return out;
  }
  if (speed <= 0) legStart_ = tick;
  const double elapsed = static_cast<double>(tick - legStart_) * TICK_MS / 1000;
  const double d = std::max(0.0, elapsed * speed);
  if (!hasTarget_) {
    before_ = current_;
    current_ = nextCell ? nextCell() : nullptr;
    if (!current_) return out;
    target_ = pointOf(*current_);
    hasTarget_ = true;
  }
  const double extentX = target_.x - left_.x;
  const double extentY = target_.y - left_.y;
  out.moved = true;
  out.dx = axisStep(d, extentX, coveredX_);
  out.dy = axisStep(d, extentY, coveredY_);
  // Exact comparison works because axisStep stores the full size itself.
  if (coveredX_ == std::abs(extentX) && coveredY_ == std::abs(extentY)) {
    left_ = target_;
    hasTarget_ = false;
    coveredX_ = coveredY_ = 0;
    legStart_ = tick;
    out.arrived = true;
  }
  return out;
}

/*
 * Records a node's starting values and, on each frame event, sets the requested properties from
 * the elapsed time rather than by adding steps, so uneven frames do not shift the result. The
 * frame listener and the tween hold each other until `kill`, or the last `step`, resets the
 * subscription.
 */
#include "runtime/display/Tween.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/Stage.h"

namespace runtime::display {

namespace ease {
double linear(double t) { return t; }
double quadOut(double t) { return -t * (t - 2); }
double quadIn(double t) { return t * t; }
double quadInOut(double t) { return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t; }
double cubicIn(double t) { return t * t * t; }
double backOut(double t) {
  constexpr double s = 1.70158;
  const double u = t - 1;
  return u * u * ((s + 1) * u + s) + 1;
}
double elasticOut(double t) {
  // The formula gives about 1.0005 at t = 1, so both ends are fixed by hand.
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  constexpr double period = 0.3;
  constexpr double twoPi = 6.283185307179586;
  return std::pow(2, -10 * t) * std::sin((t - period / 4) * twoPi / period) + 1;
}
}  // namespace ease

std::shared_ptr<Tween> Tween::to(Stage& stage, const std::shared_ptr<Node>& target, double durationMs, Props props,
                                 std::function<void()> onComplete, Ease easing) {
  std::shared_ptr<Tween> tween(new Tween());
  // Without a target the caller still gets a tween, an inactive one, and `onComplete` is not
  // called.
  if (!target) return tween;
  tween->target_ = target;
  tween->startMs_ = stage.frameTimeMs();
  // A duration of 0 finishes on the next frame event, not inside this call.
  tween->durationMs_ = std::isfinite(durationMs) ? std::max(0.0, durationMs) : 0;
  tween->easing_ = easing != nullptr ? easing : ease::quadOut;
  tween->fromX_ = target->x();
  tween->fromY_ = target->y();
  tween->fromAlpha_ = target->alpha();
  tween->fromScaleX_ = target->scaleX();
  tween->fromScaleY_ = target->scaleY();
  tween->to_ = props;
  tween->onComplete_ = std::move(onComplete);
  Stage* where = &stage;
  // The listener owns the tween; the tween drops the listener when it ends.
  tween->frame_ = stage.on(EventType::EnterFrame, [tween, where](Event&) { tween->step(where->frameTimeMs()); });
  return tween;
}

void Tween::kill() {
  onComplete_ = nullptr;
  frame_.reset();
}

void Tween::step(std::int64_t nowMs) {
  auto self = shared_from_this();  // the reset below drops the listener's hold
  auto node = target_.lock();
  if (!node) {
    kill();
    return;
  }
  const double elapsed = static_cast<double>(nowMs - startMs_);
  const double t = durationMs_ <= 0 ? 1.0 : std::clamp(elapsed / durationMs_, 0.0, 1.0);
  // At the end the easing is bypassed so that the node lands on its target value. Before that, x
  // from 100 to 200 with `quadOut` at t = 0.25 has k = 0.4375 and stands at 143.75.
  const double k = t >= 1.0 ? 1.0 : easing_(t);
  if (to_.x) node->setX(fromX_ + (*to_.x - fromX_) * k);
  if (to_.y) node->setY(fromY_ + (*to_.y - fromY_) * k);
  if (to_.alpha) node->setAlpha(fromAlpha_ + (*to_.alpha - fromAlpha_) * k);
  if (to_.scaleX) node->setScaleX(fromScaleX_ + (*to_.scaleX - fromScaleX_) * k);
  if (to_.scaleY) node->setScaleY(fromScaleY_ + (*to_.scaleY - fromScaleY_) * k);
  if (t < 1.0) return;
  // Taken out and unsubscribed before the call, so the completion function finds the tween
  // inactive.
  auto done = std::move(onComplete_);
  onComplete_ = nullptr;
  frame_.reset();
  if (done) done();
}

}  // namespace runtime::display

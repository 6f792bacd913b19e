/*
 * Turns pointer positions into a count of alternating passes: the constructor fixes the limits
 * once, moveTest compares each position with them, and two flags remember which side may count
 * next.
 */
#include "battle/objects/QXShakeOperator.h"

#include "runtime/numbers.h"

QXShakeOperator::QXShakeOperator(const std::shared_ptr<QXSprite>& sprite, std::int32_t radius, Completion onComplete)
    : shakeObj_(sprite), workRadius_(radius), onComplete_(std::move(onComplete)) {
  if (!sprite) return;
  const auto centre = sprite->getCenterPoint(true);
  leftBorder = runtime::cutInt32(centre.x - radius);
  rightBorder = runtime::cutInt32(centre.x + radius);
  topBorder = runtime::cutInt32(centre.y - 20.0 * radius);
  bottomBorder = runtime::cutInt32(centre.y + 20.0 * radius);
  shakeObjInitX_ = runtime::cutInt32(sprite->x());
}

void QXShakeOperator::moveTest(std::int32_t x, std::int32_t y) {
  if (y < topBorder || y > bottomBorder) return;
  // With the centre at 100 and a radius of 50 the borders are 50 and 150, so a pass counts below
  // 50 - 125 = -75 or above 150 + 125 = 275.
  if (leftWork_ && x < leftBorder - 2.5 * workRadius_) {
    leftWork_ = false;
    rightWork_ = true;
    ++counter_;
  }
  if (rightWork_ && x > rightBorder + 2.5 * workRadius_) {
    leftWork_ = true;
    rightWork_ = false;
    ++counter_;
  }
  if (counter_ >= shakeCount_) {
    // The completion may dispose this counter: call a copy.
    auto done = onComplete_;
    auto sprite = shakeObj_.lock();
    if (done && sprite) done(*sprite);
    counter_ = 0;
  }
}

void QXShakeOperator::relocate() {
  if (auto sprite = shakeObj_.lock()) sprite->setX(shakeObjInitX_);
}

#pragma once
// Counts sideways swipes of the pointer across a sprite (the player wakes a
// stunned tower so). Borders come from the sprite's global centre at
// construction: a pass lies 3.5 r beyond the centre on either side, inside a
// band 20 r above and below it. Only passes to alternate sides count, the
// first in either direction; after `shakeCount` passes the completion runs
// with the sprite and the count restarts. No clock: the owner feeds pointer
// positions (in the sprite's parent's coordinates) to `moveTest`.
// A disposed counter still counts but calls nothing; the sprite is held
// weakly, so a gone sprite is never called.
#include <cstdint>
#include <functional>
#include <memory>

#include "battle/objects/QXSprite.h"

class QXShakeOperator {
 public:
  using Completion = std::function<void(QXSprite&)>;

  QXShakeOperator(const std::shared_ptr<QXSprite>& sprite, std::int32_t radius = 50, Completion onComplete = {});

  void moveTest(std::int32_t x, std::int32_t y);
  void relocate();
  void dispose() { onComplete_ = nullptr; }
  std::int32_t shakeCount() const { return shakeCount_; }
  void setShakeCount(std::int32_t n) { shakeCount_ = n; }
  std::int32_t counter() const { return counter_; }

  std::int32_t leftBorder = 0, rightBorder = 0, topBorder = 0, bottomBorder = 0;

 private:
  std::weak_ptr<QXSprite> shakeObj_;
  std::int32_t shakeObjInitX_ = 0;
  std::int32_t workRadius_;
  bool leftWork_ = true;
  bool rightWork_ = true;
  std::int32_t counter_ = 0;
  Completion onComplete_;
  std::int32_t shakeCount_ = 5;
};

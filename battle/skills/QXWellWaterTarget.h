#pragma once
// What the boss stage's well pours its water on: the charging angry bear in a
// monster's summons slot. The well plays its buff clip on the bear and makes
// the bear inactive, so that the bear leaves without destroying its tower.
#include <memory>

class BitmapClip;

class QXWellWaterTarget {
 public:
  virtual ~QXWellWaterTarget() = default;
  virtual void playWaterBuffAnimation(const std::shared_ptr<BitmapClip>& waterClip) = 0;
};

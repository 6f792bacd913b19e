#pragma once
// A one-clip animation as the display helpers' animated figure: it holds the
// BaseAnimation as its only child at its origin, so the figure's gravity
// point is the animation's own.
#include <memory>

#include "battle/objects/BaseAnimation.h"
#include "core/QXFigureAnimation.h"

class BaseAnimationFigure final : public QXFigureAnimation {
 public:
  explicit BaseAnimationFigure(std::shared_ptr<BaseAnimation> animation) : animation_(std::move(animation)) {
    addChild(animation_);
  }
  void play() override { animation_->play(); }
  void stop() override { animation_->stop(); }
  runtime::display::Point gravityPoint() const override { return animation_->getGravityPoint(false); }
  const std::shared_ptr<BaseAnimation>& animation() const { return animation_; }

 private:
  std::shared_ptr<BaseAnimation> animation_;
};

/*
 * Draws a beam between two points from tiles laid once in the constructor. lineTo moves the
 * container to the shooter, turns it, and redraws the mask to the distance, so a change of
 * distance shows more or fewer tiles without building any. The end clips are optional and are
 * placed by lineTo, so one set later stands right only after the next call.
 */
#include "battle/objects/QXShootLine.h"

#include <cmath>

#include "runtime/numbers.h"

using runtime::display::Point;

QXShootLine::QXShootLine(std::shared_ptr<BitmapClip> lineClip, std::int32_t length)
    : clip_(std::move(lineClip)),
      strip_(std::make_shared<runtime::display::Group>()),
      mask_(std::make_shared<runtime::display::Shape>()) {
  setMouseEnabled(false);
  if (clip_) {
    start_ = clip_->getPoint("mc_startPoint");
    end_ = clip_->getPoint("mc_endPoint");
    const double segment = std::fabs(end_.y - start_.y);
    if (segment > 0 && length > 0) {
      // Rounded up so that the tiles cover the whole length: a length of 100 with segments of 30
      // gives four tiles, at 0, 30, 60 and 90.
      const auto count = static_cast<std::size_t>(std::ceil(length / segment));
      tiles_.reserve(count);
      for (std::size_t i = 0; i < count; ++i) {
        auto tile = std::make_shared<BaseAnimation>(clip_);
        tile->setPosition(0, static_cast<double>(i) * segment);
        strip_->addChild(tile);
        tiles_.push_back(std::move(tile));
      }
    }
    drawMask(clip_->height());
  }
  // Brings the line's start point to the container's origin, which is the point lineTo places at
  // the shooter and turns about.
  strip_->setPosition(-start_.x, -start_.y);
  strip_->addChild(mask_);
  strip_->setMask(mask_);
  addChild(strip_);
}

void QXShootLine::drawMask(double height) {
  maskHeight_ = height;
  auto& g = mask_->graphics();
  g.clear();
  g.beginFill(0xFF0000);
  g.drawRect(0, 0, clip_ ? clip_->width() : 0, height);
  g.endFill();
}

void QXShootLine::replace(std::shared_ptr<BaseAnimation>& slot, std::shared_ptr<BaseAnimation> animation) {
  if (slot) strip_->removeChild(*slot);
  slot = std::move(animation);
  if (slot) strip_->addChild(slot);
}

void QXShootLine::setShootLineEndAnimation(std::shared_ptr<BaseAnimation> animation) {
  replace(endClip_, std::move(animation));
}
void QXShootLine::setShootLineStartAnimation(std::shared_ptr<BaseAnimation> animation) {
  replace(startClip_, std::move(animation));
}

Point QXShootLine::gravityOf(BaseAnimation& animation) {
  const auto& clip = animation.clip();
  if (clip && clip->hasPoint("mc_gravityPoint")) return clip->getPoint("mc_gravityPoint");
  return {std::floor(animation.clipWidth() / 2), std::floor(animation.clipHeight() / 2)};
}

void QXShootLine::lineTo(Point from, Point to) {
  setPosition(from.x, from.y);
  const double dx = to.x - from.x, dy = to.y - from.y;
  const double distance = std::sqrt(dx * dx + dy * dy);
  if (distance == 0) return;
  // The strip runs downwards when unturned. A target straight below gives 90 + 270 = 360, no turn;
  // one to the right gives 0 + 270 = 270, a quarter turn back.
  angle_ = runtime::cutInt32(std::atan2(dy, dx) * 180 / 3.141592653589793 + 270);
  setRotation(angle_);
  drawMask(distance);
  if (endClip_) endClip_->setPosition(end_.x - gravityOf(*endClip_).x, 0);
  if (startClip_) startClip_->setPosition(end_.x - gravityOf(*startClip_).x, distance - startClip_->clipHeight());
}

void QXShootLine::update(int tick) {
  for (auto& tile : tiles_) tile->update(tick);
  if (endClip_) endClip_->update(tick);
  if (startClip_) startClip_->update(tick);
  if (endClip_) endClip_->update(tick);
  if (startClip_) startClip_->update(tick);
}

void QXShootLine::dispose() {
  for (auto& tile : tiles_) tile->dispose();
  tiles_.clear();
  if (endClip_) endClip_->dispose();
  if (startClip_) startClip_->dispose();
  endClip_.reset();
  startClip_.reset();
  QXSprite::dispose();
}

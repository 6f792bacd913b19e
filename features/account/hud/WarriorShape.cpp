/*
 * Loads a figure movie asynchronously and hangs the resulting animation under a display group.
 * start() resolves the address and begins the load, whose callback enters build(). dispose() sets
 * the flag that build() tests, so a late movie is ignored.
 */
#include "features/account/hud/WarriorShape.h"

#include "core/QXContext.h"
#include "runtime/Log.h"

WarriorShape::WarriorShape(std::int32_t assetId, std::string posture) : assetId_(assetId), posture_(std::move(posture)) {
  setMouseEnabled(false);
  setMouseChildren(false);
}

void WarriorShape::start() {
  const auto& source = QXContext::current().slot<QXFigureSourceSlot>().source;
  const auto url = source ? source->warriorUrl(assetId_) : std::nullopt;
  if (!url) {
    runtime::trace(runtime::LogLevel::Warn, "[WarriorShape]no movie of " + std::to_string(assetId_));
    return;
  }
  // The callback holds only a weak reference, so a pending load does not keep the shape alive.
  std::weak_ptr<WarriorShape> self = std::static_pointer_cast<WarriorShape>(shared_from_this());
  source->load(*url, [self](const QXFigureSource::Movie& movie) {
    if (auto shape = self.lock()) shape->build(movie);
  });
}

void WarriorShape::build(const std::shared_ptr<void>& movie) {
  const auto& source = QXContext::current().slot<QXFigureSourceSlot>().source;
  if (disposed_ || !movie || !source) return;
  animation_ = source->warriorFigure(movie, assetId_, posture_);
  if (!animation_) return;
  const runtime::display::Point gravity = animation_->gravityPoint();
  // Negating the gravity point moves it onto the origin: gravity (40, 90) gives position (-40,
  // -90).
  animation_->setPosition(-gravity.x, -gravity.y);
  animation_->setMouseEnabled(false);
  animation_->setMouseChildren(false);
  addChild(animation_);
  animation_->play();
}

void WarriorShape::dispose() {
  disposed_ = true;
  if (animation_) {
    animation_->stop();
    removeChild(*animation_);
  }
  animation_.reset();
}

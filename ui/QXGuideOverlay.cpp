/*
 * Loads the shared skin when the overlay first reaches the stage and gives the derived overlays
 * their arrow and bubble. They call `buildParts` once the skin has loaded, and `pointArrow` only
 * after that has succeeded.
 */
#include "ui/QXGuideOverlay.h"

#include "runtime/Log.h"

QXGuideOverlay::QXGuideOverlay(std::string_view who) : who_(who) {
  setAssetId(SKIN_ID);
  added_ = on(runtime::display::EventType::AddedToStage, [this](Event& e) {
    // Only the overlay's own arrival counts, not that of another target.
    if (e.target() != this) return;
    // Ends the subscription, so a later return to the stage does not load again.
    added_.reset();
    loadAsset();
  });
}

bool QXGuideOverlay::buildParts(std::string_view arrowClass, std::string_view bubbleClass) {
  arrow_ = std::dynamic_pointer_cast<runtime::display::Clip>(getObject(arrowClass));
  auto bubbleClip = std::dynamic_pointer_cast<runtime::display::Group>(getObject(bubbleClass));
  if (!arrow_ || !bubbleClip) {
    // Keeps the parts all or nothing: a lone arrow is not left behind.
    arrow_.reset();
    runtime::trace(runtime::LogLevel::Warn, std::string(who_) + " the skin lacks " + std::string(arrowClass) + " or " +
                                                std::string(bubbleClass) + "; nothing to show");
    return false;
  }
  bubble_.emplace(bubbleClip, who_);
  arrow_->setMouseEnabled(false);
  arrow_->setMouseChildren(false);
  bubbleClip->setMouseEnabled(false);
  addChild(arrow_);
  addChild(bubbleClip);
  return true;
}

void QXGuideOverlay::pointArrow(const std::string& direction) {
  if (!arrow_->gotoAndStop(std::string_view(direction)))
    runtime::trace(runtime::LogLevel::Warn, std::string(who_) + " the arrow has no frame \"" + direction + "\"");
}

void QXGuideOverlay::dropArrow() {
  if (arrow_) removeChild(*arrow_);
  arrow_.reset();
}

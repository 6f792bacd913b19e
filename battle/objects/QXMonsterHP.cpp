/*
 * Draws a bar from two stacked shapes: a frame painted once in the constructor and a fill that
 * setHP repaints from scratch on each call, taking colour and width from the same clamped value.
 */
#include "battle/objects/QXMonsterHP.h"

#include <algorithm>
#include <string>

QXMonsterHP::QXMonsterHP(runtime::display::Point head, bool showHP)
    : background_(std::make_shared<runtime::display::Shape>()), body_(std::make_shared<runtime::display::Shape>()) {
  auto& g = background_->graphics();
  g.beginFill(0x000000);
  g.drawRoundRect(0, 0, HP_WIDTH, DEFAULT_HEIGHT, ELLISPE_WIDTH, ELLISPE_HEIGHT);
  g.beginFill(0xFFFFFF);
  g.drawRoundRect(1, 1, HP_WIDTH - 2, DEFAULT_HEIGHT - 2, ELLISPE_WIDTH, ELLISPE_HEIGHT);
  g.endFill();
  // Both shapes share one origin, so the fill's (1, 1) inset lands exactly on the white area
  // inside the black edge.
  for (auto* s : {background_.get(), body_.get()}) s->setPosition(head.x - HP_WIDTH / 2, head.y - DEFAULT_HEIGHT);
  setMouseEnabled(false);
  setMouseChildren(false);
  addChild(background_);
  addChild(body_);
  for (auto* s : {background_.get(), body_.get()}) s->setMouseEnabled(false);
  if (showHP) {
    txt_ = std::make_shared<runtime::display::TextBox>();
    txt_->setWidth(100);
    txt_->setHeight(20);
    txt_->setPosition(20, -30);
    txt_->setMouseEnabled(false);
    addChild(txt_);
  }
  setHP(100, 100);
}

std::uint32_t QXMonsterHP::colorFor(std::int32_t current, std::int32_t max) {
  current = std::max(current, 0);
  if (current == max) return FULL_HP_COLOR;
  if (max > 0 && static_cast<double>(current) / max > 0.4) return MUCH_HP_COLOR;
  return LITTLE_HP_COLOR;
}

void QXMonsterHP::setHP(std::int32_t current, std::int32_t max) {
  current = std::max(current, 0);
  color_ = colorFor(current, max);
  // A current above the maximum is capped at full width, and a maximum of 0 or less skips the
  // division. 50 of 200 gives 10, drawn 8 wide.
  fill_ = max > 0 ? std::min(HP_WIDTH * current / max, HP_WIDTH) : 0;
  auto& g = body_->graphics();
  g.clear();
  // Fill minus its 2-pixel edge; an empty bar draws nothing (never a negative width).
  if (fill_ - 2 > 0) {
    g.beginFill(color_);
    g.drawRoundRect(1, 1, fill_ - 2, DEFAULT_HEIGHT - 2, ELLISPE_WIDTH, ELLISPE_HEIGHT);
    g.endFill();
  }
  if (txt_)
    txt_->setHtmlText("<font color = '#ff0000'>" + std::to_string(current) + "/" + std::to_string(max) + "</font>");
}

// The shapes leave the group but stay owned, so a later setHP can still draw; it tests for the
// dropped text.
void QXMonsterHP::onRemove() {
  removeChild(*background_);
  removeChild(*body_);
  if (txt_) removeChild(*txt_);
  txt_.reset();
}

/*
 * Draws one step of the battle tutorial: a bubble whose anchor sits on the step's point and, for a
 * step to be clicked, a dark mask with a hole beside that point. The static calls find or open the
 * single screen and pass the step to showGuide(), which builds a fresh arrow each time, places it,
 * slides its box into view and then redraws the mask. The bubble and the mask are independent: if
 * the arrow clip is missing, the mask is still drawn.
 */
#include "battle/module/BattleStrongGuideComponent.h"

#include <algorithm>

#include "battle/objects/BattleClips.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextBox.h"
#include "ui/QXCompomentManager.h"

namespace {

using runtime::display::Clip;
using runtime::display::Node;
using runtime::display::Point;
using runtime::display::Rect;

void warn(const std::string& text) { runtime::trace(runtime::LogLevel::Warn, "[BattleStrongGuideComponent] " + text); }

}  // namespace

BattleStrongGuideComponent::BattleStrongGuideComponent() : mask_(std::make_shared<runtime::display::Shape>()) {
  setName(std::string(ID));
  // The mask goes in first and each arrow is added after it, so the bubble lies above the dark
  // area.
  addChild(mask_);
}

std::shared_ptr<BattleStrongGuideComponent> BattleStrongGuideComponent::current() {
  return std::dynamic_pointer_cast<BattleStrongGuideComponent>(QXCompomentManager::getComponentById(ID));
}

// An open screen is reused, also one that hide() only made invisible; hence the setVisible before
// drawing.
void BattleStrongGuideComponent::show(const RowPtr& row, Point point) {
  auto screen = current();
  if (!screen) screen = QXCompomentManager::open<BattleStrongGuideComponent>(ID, runtime::amf::Value::null(), false);
  if (!screen) return;
  screen->setVisible(true);
  screen->showGuide(row, point);
}

void BattleStrongGuideComponent::hide() {
  if (auto screen = current()) screen->setVisible(false);
}

void BattleStrongGuideComponent::close() { QXCompomentManager::close(ID); }

// The point is the middle of the hole's near edge. For (100, 200) and a size of 60 x 40, "down"
// gives x 70, y 200, and "left" gives x 40, y 180.
std::optional<Rect> BattleStrongGuideComponent::holeAt(Point p, std::string_view direction, double width,
                                                       double height) {
  if (direction == "down") return Rect{p.x - width / 2, p.y, width, height};
  if (direction == "up") return Rect{p.x - width / 2, p.y - height, width, height};
  if (direction == "left") return Rect{p.x - width, p.y - height / 2, width, height};
  if (direction == "right") return Rect{p.x, p.y - height / 2, width, height};
  return std::nullopt;
}

void BattleStrongGuideComponent::showGuide(const RowPtr& row, Point point) {
  if (!row) return;
  // The screen spans the game area: points are game coordinates.
  setPosition(0, 0);
  if (arrow_) removeChild(*arrow_);
  arrow_.reset();
  // Points into the arrow just released, so it must be cleared along with it.
  bubble_ = nullptr;
  arrow_ = BattleClips::vector("common.FightArrowIcon");
  if (arrow_) {
    auto* click = dynamic_cast<Clip*>(arrow_->childByName("mc_clickArrow"));
    auto* description = dynamic_cast<Clip*>(arrow_->childByName("mc_description"));
    if (click) click->stop();
    if (description) description->stop();
    // Only one of the two clips is shown. If the wanted one is missing, `bubble_` stays null and
    // the arrow is not added to the screen.
    bubble_ = row->canClick() ? click : description;
    if (click) click->setVisible(bubble_ == click);
    if (description) description->setVisible(bubble_ == description);
  }
  if (bubble_) {
    const std::string direction = row->arrow_direction.value_or("");
    // With an unknown direction the clip stays on the frame it was stopped at, and the text is
    // still set.
    if (bubble_->frameOfLabel(direction) > 0) {
      bubble_->gotoAndStop(bubble_->frameOfLabel(direction));
    } else {
      warn("step " + std::to_string(row->id) + ": no arrow frame \"" + direction + "\"");
    }
    if (auto* text = dynamic_cast<runtime::display::TextBox*>(bubble_->childByName("txt_content")))
      text->setHtmlText(row->description.value_or(""));
    Point anchor{bubble_->x(), bubble_->y()};
    if (auto* gravity = bubble_->childByName("mc_gravityPoint")) anchor = {anchor.x + gravity->x(), anchor.y + gravity->y()};
    // Moves the whole arrow so that the anchor meets the point: with the bubble at (10, 5) and its
    // gravity point at (30, 40) the anchor is (40, 45), so for the point (400, 240) the arrow goes
    // to (360, 195).
    arrow_->setPosition(point.x - anchor.x, point.y - anchor.y);
    // The arrow takes no mouse input, so where it overlaps the hole it does not catch the click
    // meant for the battle.
    arrow_->setMouseEnabled(false);
    arrow_->setMouseChildren(false);
    addChild(arrow_);
    // Needs the arrow on the screen already, as the box is measured in the screen's coordinates.
    keepBubbleOnScreen();
  } else {
    warn("no common.FightArrowIcon in the battle's movies");
  }
  drawMask(*row, point);
}

// The bubble's box and text slide together, its pointer staying on the
// point, until no edge of the box leaves the game area.
void BattleStrongGuideComponent::keepBubbleOnScreen() {
  Node* box = bubble_->childByName("mc_bg");
  if (!box) return;
  const Rect at = box->bounds(this);
  // Returns the shift along one axis. A box from 700 of size 200 in a limit of 800 moves by -100.
  // One larger than the area, from 50 with size 900, moves by -50 only, which keeps its left or
  // top edge in view.
  const auto inside = [](double from, double size, double limit) {
    if (from < 0) return -from;
    if (from + size > limit) return std::max(-from, limit - from - size);
    return 0.0;
  };
  const double dx = inside(at.x, at.width, runtime::display::kAppWidth);
  const double dy = inside(at.y, at.height, runtime::display::kAppHeight);
  if (dx == 0 && dy == 0) return;
  for (const std::string_view name : {"mc_bg", "txt_content"})
    if (Node* part = bubble_->childByName(name)) part->setPosition(part->x() + dx, part->y() + dy);
}

void BattleStrongGuideComponent::drawMask(const QXBattleGuideInfoTemplate& row, Point point) {
  auto& g = mask_->graphics();
  g.clear();
  hole_.reset();
  mask_->setVisible(row.canClick());
  if (!row.canClick()) return;
  const auto size = row.clickAreaWidthAndHeight();
  hole_ = holeAt(point, row.arrow_direction.value_or(""), size.width, size.height);
  // Written as a negated test so that a size that is not a number also counts as no hole.
  if (!hole_ || !(hole_->width > 0 && hole_->height > 0)) {
    // A mask without its hole would lock the battle: a step with bad data shows none.
    warn("step " + std::to_string(row.id) + ": no hole for direction \"" + row.arrow_direction.value_or("") +
         "\" and size \"" + row.value_d.value_or("") + "\"");
    hole_.reset();
    mask_->setVisible(false);
    return;
  }
  g.beginFill(0x000000, MASK_ALPHA);
  const Rect area{0, 0, runtime::display::kAppWidth, runtime::display::kAppHeight};
  g.drawRectWithRoundHole(area, *hole_, hole_->width / 2, hole_->height / 2);
  g.endFill();
}

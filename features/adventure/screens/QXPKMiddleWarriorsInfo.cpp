/*
 * Shows both warrior lines by changing nodes of the skin. The constructor fills up to three rows a
 * side and hides the effect clips; after that a fight runs through stepIn, exchange and kill, and
 * pkResult clears the fronts and effects. No separate record of the fallen is kept: a row's
 * visibility says whether its warrior is still in line, and stepIn relies on it. Named children
 * that the skin lacks are skipped, but the skin itself must not be null.
 */
#include "features/adventure/screens/QXPKMiddleWarriorsInfo.h"

#include <string>

#include "core/QXGlobalFunctionDisplay.h"
#include "features/warriors/QXWarriorInfo.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextBox.h"
#include "runtime/display/Tween.h"
#include "templates/QXWarriorTemplate.h"
#include "ui/SkinParts.h"

using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;
using SkinParts::field;
using SkinParts::group;

namespace {
// The row number is part of the holder's name, so row 2 looks for "mc_load_2". The result shares
// ownership with the display tree, and is null when the child is absent or is not a Group.
std::shared_ptr<Group> holderOf(Group& row, std::int32_t index) {
  auto* holder = dynamic_cast<Group*>(row.childByName("mc_load_" + std::to_string(index)));
  return holder ? std::static_pointer_cast<Group>(holder->shared_from_this()) : nullptr;
}
}  // namespace

QXPKMiddleWarriorsInfo::QXPKMiddleWarriorsInfo(std::shared_ptr<Group> skin, std::vector<std::shared_ptr<QXWarriorInfo>> left,
                                               std::vector<std::shared_ptr<QXWarriorInfo>> right)
    : skin_(std::move(skin)), left_(std::move(left)), right_(std::move(right)) {
  for (const bool isLeft : {true, false}) {
    const auto& line = isLeft ? left_ : right_;
    for (std::int32_t i = 0; i < ROWS; ++i) {
      Group* r = row(isLeft, i);
      if (r == nullptr) continue;
      SkinParts::quiet(r);
      auto holder = holderOf(*r, i);
      if (auto* name = field(*r, "txt_name")) name->setText("");
      if (holder) holder->setVisible(false);
      // With two warriors rows 0 and 1 show and row 2 is hidden; a fourth warrior would get no
      // row.
      const bool has = static_cast<std::size_t>(i) < line.size();
      r->setVisible(has);
      if (!has) continue;
      const auto& warrior = line[static_cast<std::size_t>(i)];
      const auto kind = warrior->getTemplate();
      if (auto* property = dynamic_cast<Clip*>(r->childByName("mc_property")))
        property->gotoAndStop("frame_" + std::to_string(kind ? kind->property : 1));
      // The warrior's own name wins when it is set and not empty, then the template's name, then
      // an empty text.
      if (auto* name = field(*r, "txt_name"))
        name->setText(warrior->warriorName() && !warrior->warriorName()->empty() ? *warrior->warriorName()
                                                                                 : (kind ? kind->name.value_or("") : ""));
      if (holder) {
        holder->setVisible(true);
        QXGlobalFunction::loadWarriorImageAnimation(holder, warrior->getAssetsID());
        // Scale -1 flips the figure around the holder's own x, so the holder moves right by its
        // width to cover the same place: at x 10 with width 80 it goes to 90 and reaches back to
        // 10.
        if (!isLeft) holder->setScaleX(-1), holder->setX(holder->x() + holder->width());
      }
    }
  }
  for (const char* name : {"mc_left_cloud", "mc_right_cloud", "mc_pk_anim", "mc_die_left_anim", "mc_die_right_anim"}) showClip(name, false);
  for (const char* name : {"mc_left_win_num", "mc_right_win_num"}) showClip(name, false);
}

Group* QXPKMiddleWarriorsInfo::row(bool isLeft, std::int32_t index) const {
  Group* line = group(*skin_, isLeft ? "mc_middle_left" : "mc_middle_right");
  return line ? group(*line, "mc_item_" + std::to_string(index)) : nullptr;
}

Clip* QXPKMiddleWarriorsInfo::clip(const char* name) const { return dynamic_cast<Clip*>(skin_->childByName(name)); }

// Showing rewinds to frame 1, so the same effect can play again in a later fight; hiding also
// stops the clip, so it does not run on unseen.
void QXPKMiddleWarriorsInfo::showClip(const char* name, bool shown) {
  Clip* c = clip(name);
  if (c == nullptr) return;
  c->setVisible(shown);
  SkinParts::quiet(c);
  if (shown) c->gotoAndPlay(1);
  else c->stop();
}

// For index 1 on the left, row 1 moves by +220 and row 2 by +54; on the right both moves are
// negative. Rows before the index stay put and hidden ones are skipped. Moves are relative to the
// x at the time of the call, so a repeated call adds up.
void QXPKMiddleWarriorsInfo::stepIn(bool isLeft, std::int32_t index, std::int32_t ms) {
  showClip("mc_die_left_anim", false);
  showClip("mc_die_right_anim", false);
  showClip(isLeft ? "mc_left_cloud" : "mc_right_cloud", true);
  runtime::display::Stage* stage = skin_->stage();
  const double toward = isLeft ? 1 : -1;
  for (std::int32_t i = index; i < ROWS; ++i) {
    Group* r = row(isLeft, i);
    if (r == nullptr || !r->visible()) continue;
    const double by = (i == index ? STEP_IN_PX : CLOSE_UP_PX) * toward;
    const double x = r->x() + by;
    // Without a stage there is nothing to run the tween on, so the row takes its end position at
    // once.
    if (stage == nullptr) {
      r->setX(x);
      continue;
    }
    runtime::display::Tween::to(*stage, std::static_pointer_cast<Node>(r->shared_from_this()), i == index ? ms : 500, {x, std::nullopt});
  }
}

// Both fronts are hidden while the fight clip plays in their place. The survivor stays hidden
// until kill shows its row again.
void QXPKMiddleWarriorsInfo::exchange(std::int32_t leftFront, std::int32_t rightFront) {
  showClip("mc_pk_anim", true);
  if (Group* r = row(true, leftFront)) r->setVisible(false);
  if (Group* r = row(false, rightFront)) r->setVisible(false);
  showClip("mc_left_cloud", false);
  showClip("mc_right_cloud", false);
}

void QXPKMiddleWarriorsInfo::kill(bool struckLeft, std::int32_t fallen, std::int32_t actorFront, std::int32_t winNum) {
  // `fallen` is a count from the front, not an index: 2 clears rows 0 and 1.
  for (std::int32_t i = 0; i < fallen && i < ROWS; ++i)
    if (Group* r = row(struckLeft, i)) {
      r->setVisible(false);
      if (auto holder = holderOf(*r, i)) QXGlobalFunction::removeAnimation(*holder);
    }
  if (Group* r = row(!struckLeft, actorFront)) r->setVisible(true);
  // The counter belongs to the side that struck: with the left struck and winNum 2,
  // "mc_right_win_num" stops at "frame_2".
  if (Clip* counter = clip(struckLeft ? "mc_right_win_num" : "mc_left_win_num")) {
    counter->setVisible(true);
    counter->gotoAndStop("frame_" + std::to_string(winNum));
  }
  showClip("mc_pk_anim", false);
  // The fall stays up until the next stepIn or pkResult hides it.
  showClip(struckLeft ? "mc_die_left_anim" : "mc_die_right_anim", true);
}

void QXPKMiddleWarriorsInfo::pkResult() {
  for (const bool isLeft : {true, false})
    if (Group* r = row(isLeft, 0)) r->setVisible(false);
  for (const char* name : {"mc_left_cloud", "mc_right_cloud", "mc_die_left_anim", "mc_die_right_anim", "mc_pk_anim"}) showClip(name, false);
}

void QXPKMiddleWarriorsInfo::disponse() {
  for (const bool isLeft : {true, false})
    for (std::int32_t i = 0; i < ROWS; ++i)
      if (Group* r = row(isLeft, i)) {
        r->setVisible(false);
        if (auto holder = holderOf(*r, i)) QXGlobalFunction::removeAnimation(*holder);
      }
}

Group* QXPKMiddleWarriorsInfo::numberLayer() const { return group(*skin_, "mc_number_anim"); }

// The point is in the number layer's own coordinates. A missing layer or marker gives a default
// point.
runtime::display::Point QXPKMiddleWarriorsInfo::numberCentre() const {
  Group* layer = numberLayer();
  const Node* centre = layer ? layer->childByName("mc_center_point") : nullptr;
  return centre ? runtime::display::Point{centre->x(), centre->y()} : runtime::display::Point{};
}

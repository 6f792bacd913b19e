#pragma once
// The battle tutorial's overlay, a non-modal screen under the id "guideTxt"
// with no skin file of its own: the bubble of the step on show with its
// arrow, and, for a step the player must click, a black mask at alpha 0.4
// over the whole 800 x 480 game area with a rounded hole at the target.
// Clicks on the darkened area reach nothing; clicks in the hole, and
// everywhere while no mask is shown, reach the battle beneath.
//
// The bubble is a "common.FightArrowIcon" of the battle's movies: its
// "mc_clickArrow" (a step to click) or "mc_description" (otherwise) goes to
// the frame named by the step's arrow direction, gets the step's text as
// HTML in "txt_content", and is placed so that its "mc_gravityPoint" lies on
// the step's point. The hole (w x h from the step, corner ellipse w/2 x h/2)
// lies below the point for "down", above it for "up", left of it for
// "left" and right of it for "right".
#include <memory>
#include <optional>

#include "runtime/display/Geometry.h"
#include "templates/QXBattleGuideInfoTemplate.h"
#include "ui/QXBaseComponent.h"

namespace runtime::display {
class Clip;
class Shape;
}  // namespace runtime::display

class BattleStrongGuideComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view ID = "guideTxt";
  static constexpr double MASK_ALPHA = 0.4;
  using RowPtr = std::shared_ptr<const QXBattleGuideInfoTemplate>;

  BattleStrongGuideComponent();

  // Takes the open screen or opens it, makes it visible and draws the step.
  static void show(const RowPtr& row, runtime::display::Point point);
  static void hide();
  static void close();
  // The open screen, or null.
  static std::shared_ptr<BattleStrongGuideComponent> current();

  void showGuide(const RowPtr& row, runtime::display::Point point);

  // The hole of the mask in game coordinates, or none while no mask is shown.
  const std::optional<runtime::display::Rect>& hole() const { return hole_; }
  // The bubble clip in use ("mc_clickArrow" or "mc_description"), or null.
  runtime::display::Clip* bubble() const { return bubble_; }

  // Where the hole lies for a point, a direction and a size; none for an unknown direction.
  static std::optional<runtime::display::Rect> holeAt(runtime::display::Point p, std::string_view direction,
                                                      double width, double height);

 private:
  void keepBubbleOnScreen();
  void drawMask(const QXBattleGuideInfoTemplate& row, runtime::display::Point point);

  std::shared_ptr<runtime::display::Shape> mask_;
  std::shared_ptr<runtime::display::Clip> arrow_;
  runtime::display::Clip* bubble_ = nullptr;
  std::optional<runtime::display::Rect> hole_;
};

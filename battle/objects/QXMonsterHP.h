#pragma once
// A monster's health bar: a 40 x 8 black-edged white bar over its head with
// a coloured fill (green at full hit points, orange above 40 %, red at 40 %
// and below). Display only: nothing in the battle reads it. A current below
// 0 counts as 0, so the fill never has a negative width. In the debug mode
// ("showMonsterHP" at 1, read once by the caller) a red "current/max" text
// stands over the bar.
#include <cstdint>
#include <memory>

#include "runtime/display/Geometry.h"
#include "runtime/display/Group.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextBox.h"

class QXMonsterHP : public runtime::display::Group {
 public:
  static constexpr double HP_WIDTH = 40;
  static constexpr double DEFAULT_HEIGHT = 8;
  static constexpr double ELLISPE_WIDTH = 4, ELLISPE_HEIGHT = 4;
  static constexpr std::uint32_t FULL_HP_COLOR = 0x00FF00;
  static constexpr std::uint32_t MUCH_HP_COLOR = 0xFF9900;
  static constexpr std::uint32_t LITTLE_HP_COLOR = 0xFF0000;

  // Built at the head point; starts at 100 of 100.
  explicit QXMonsterHP(runtime::display::Point head, bool showHP = false);

  void setHP(std::int32_t current, std::int32_t max);
  static std::uint32_t colorFor(std::int32_t current, std::int32_t max);
  std::uint32_t color() const { return color_; }
  double fillWidth() const { return fill_; }
  const runtime::display::Shape& body() const { return *body_; }
  // The debug text (null unless the debug mode is on).
  const runtime::display::TextBox* txt() const { return txt_.get(); }
  void onRemove();

 private:
  std::shared_ptr<runtime::display::Shape> background_;
  std::shared_ptr<runtime::display::Shape> body_;
  std::shared_ptr<runtime::display::TextBox> txt_;
  std::uint32_t color_ = FULL_HP_COLOR;
  double fill_ = HP_WIDTH;
};
